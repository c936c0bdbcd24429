/*
 * Walks a UTF-8 text one code point at a time and asks RegEx_MBS whether the pattern matches each
 * character alone. It keeps the first `keep` matches, each with the code point before it and its
 * 1-based position, and counts every match.
 */
#include "text/WarningFindings.h"

#include "text/RegEx_MBS.h"
#include "text/Utf8.h"

#include <string>
#include <unordered_map>

namespace ConversionWarnings {

Findings findMatches(std::string_view text, std::string_view pattern, std::size_t keep) {
    Findings findings;
    // A text holds few distinct characters: the engine decides each of them once.
    std::unordered_map<char32_t, bool> decided;
    // The answer is stored under the code point, so the bytes of its first occurrence decide it
    // and later occurrences reuse that answer.
    const auto matches = [&](char32_t c, std::string_view bytes) {
        const auto [at, inserted] = decided.try_emplace(c, false);
        if (inserted)
            at->second = RegEx_MBS::RegExMBS_Match(bytes, pattern, false);
        return at->second;
    };
    char32_t before = 0;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        // The position is raised before the test, so the first character is 1.
        ++position;
        if (matches(d.codePoint, text.substr(i, d.length))) {
            if (findings.first.size() < keep)
                findings.first.push_back({d.codePoint, before, position});
            ++findings.count;
        }
        before = d.codePoint;
        i += d.length;
    }
    return findings;
}

} // namespace ConversionWarnings
