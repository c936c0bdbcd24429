#pragma once
// What tovalin-rename tells the user: one line per rename on standard output, problems on
// standard error, a progress line on standard error while it is a terminal, and a summary.

#include "tools/rename/RenameReport.h"

#include <cstdint>
#include <string>
#include <string_view>

// A name as it can be shown on one line: bytes that are not UTF-8 and control characters
// (C0, C1, DEL) are written as \xHH, one for each byte.
std::string displayName(std::string_view name);

class Reporter : public RenameReport {
public:
    explicit Reporter(bool apply);

    void examined() override;
    void renamed(std::string_view oldPath, std::string_view newPath,
                 const std::string& differences) override;
    void skipped(std::string_view path, const std::string& why) override;
    void failed(std::string_view path, const std::string& why) override;
    void folderNotWalked() override { folderNotWalked_ = true; }

    // Clears the progress line and writes the summary. Returns false when standard output
    // could not be written.
    bool finish();

    bool allDone() const { return skipped_ == 0 && failed_ == 0; }

private:
    void problem(std::string_view path, const std::string& why);
    void clearProgress();
    void showProgress();

    bool apply_;
    bool progress_; // standard error is a terminal
    bool progressShown_ = false;
    bool folderNotWalked_ = false;
    std::int64_t lastProgress_ = 0; // milliseconds
    std::uint64_t examined_ = 0;
    std::uint64_t renamed_ = 0;
    std::uint64_t skipped_ = 0;
    std::uint64_t failed_ = 0;
};
