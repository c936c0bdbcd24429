#pragma once
// Where a conversion warning's pattern matches, for the caution alert to show the user each
// character it found: the character, the one before it and its place in the text.

#include <cstddef>
#include <string_view>
#include <vector>

namespace ConversionWarnings {

struct Finding {
    char32_t codePoint = 0;   // the character the pattern matched
    char32_t before = 0;      // the character before it; 0 at the start of the text
    std::size_t position = 0; // its place in the text, counted in characters from 1
};

struct Findings {
    std::vector<Finding> first; // the first `keep` matches, in the order of the text
    std::size_t count = 0;      // every match
};

// Each character of a well-formed UTF-8 `text` that `pattern` (one of ConversionWarnings.h)
// matches on its own, as RegEx_MBS decides it, case-sensitively.
Findings findMatches(std::string_view text, std::string_view pattern, std::size_t keep);

} // namespace ConversionWarnings
