#pragma once
// One input of the filter, read twice: a first pass checks all of it (UTF-8 from end to end,
// no stretch without a place to cut that is longer than the limit) before anything is
// written, a second pass hands the same text over in pieces. A pipe or terminal is copied
// to an unlinked temporary file during the first pass; a regular file is read again from
// where the first pass started, and each piece is compared, by a checksum, with what the
// first pass read, so that a file changed in between is an error and never reaches the
// output unchecked.

#include "tools/nfc/FilterSizes.h"
#include "tools/nfc/NormalizationForm.h"
#include "tools/nfc/Utf8Stream.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class InputSource {
public:
    // `path` "-" is standard input, read from where it stands (as cat does). On failure,
    // error() says why.
    InputSource(std::string path, const NormalizationForm& form, const FilterSizes& sizes);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // The path as given ("-" for standard input), and the name for messages.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

    // The first pass; false (with error()) on a read error, ill-formed UTF-8, a stretch
    // without a cut longer than the limit, or a full temporary file system.
    bool check();
    // The second pass, after check(): sets `piece` to the next piece of the text, empty at
    // the end; false (with error()) on a read error or when the input changed since check().
    bool next(std::string_view& piece);

private:
    struct FileState {
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileState& o) const {
            return size == o.size && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec;
        }
    };

    bool fail(const std::string& message);
    bool changed();
    bool createSpool();
    bool fileState(FileState& state);

    std::string path_;
    std::string name_;
    std::string error_;
    const NormalizationForm& form_;
    FilterSizes sizes_;
    int fd_ = -1;
    int spool_ = -1;          // the copy of a pipe, or -1
    std::string spoolFolder_; // where it lives, for messages
    off_t start_ = 0;         // where a regular file's text starts
    FileState state_;         // a regular file after the first pass

    std::vector<std::uint64_t> checksums_; // one for each chunk the first pass read
    // The second pass, which checks the UTF-8 again: what it hands over is well-formed
    // whatever happened to the file.
    std::vector<char> buffer_;
    Utf8Stream utf8_;
    std::size_t chunksRead_ = 0;
    off_t position_ = 0; // bytes of the text read so far
    bool ended_ = false;
};
