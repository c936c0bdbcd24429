#pragma once
// What --check says about one input: each stretch that the conversion would change, then each
// combining mark and emoji skin-tone modifier that remains in the normalized text, one line
// each, as a linter does:
//   FILE:LINE:COLUMN: not in NFC: U+0065 U+0301 → U+00E9
//   FILE:LINE:COLUMN: combining mark U+0301 COMBINING ACUTE ACCENT remains
// A stretch starts where the form allows a cut and reaches to the next such place.
// LINE and COLUMN count from 1, COLUMN in characters, and point at the input character
// that the finding stands for (for a mark that a decomposition produced, the character it
// came from). After `limit` lines (0: no limit) only a count of the rest is written.

#include "tools/nfc/NormalizationForm.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CheckReport {
public:
    // With `cjkSequences`, a variation selector that the variation sequences of the CJK
    // compatibility ideographs use, after its ideograph, is no finding: it belongs to it.
    CheckReport(std::string fileName, const NormalizationForm& form, std::size_t limit,
                std::FILE* out, bool cjkSequences = false);

    // The next run of the input, cut where the form allows a cut, and its normalized form.
    void add(std::string_view input, std::string_view output);
    // Writes how many findings went beyond the limit.
    void finish();

    std::size_t findings() const { return count_; }

private:
    struct Char {
        char32_t codePoint;
        std::size_t line;
        std::size_t column;
        std::size_t offset; // in its segment
        std::size_t length;
        bool taken;
    };

    bool hasFinding(std::string_view text) const;
    std::size_t countFindings(std::string_view text) const;
    bool full() const { return limit_ != 0 && count_ >= limit_; }
    void advance(std::string_view input);
    void walk(std::string_view run);
    void segment(std::string_view text, std::vector<Char>& chars);
    void reportChange(std::string_view before, std::string_view after, const Char& at);
    void report(char32_t c, const Char& at);

    std::string fileName_;
    const NormalizationForm& form_;
    std::size_t limit_;
    std::FILE* out_;
    std::size_t line_ = 1;
    std::size_t column_ = 1; // of the next character
    std::size_t count_ = 0;
    bool cjkSequences_;
    char32_t previous_ = 0; // the last code point of the text so far
};
