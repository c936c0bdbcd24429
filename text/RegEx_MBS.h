#pragma once
// One-call regular-expression helpers over PCRE2 in UTF mode. Both compile the pattern
// with multiline matching, greedy quantifiers and CR, LF and CR LF as line ends.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace RegEx_MBS {

// True when the pattern matches anywhere in the text. False for an empty text or pattern,
// and for a pattern that does not compile (after reporting it).
bool RegExMBS_Match(std::string_view text, std::string_view pattern, bool caseless);

// The text of the leftmost match that starts at or after `start` code points; the empty
// text when there is none, when the match is empty, or when the pattern does not compile.
std::string RegExMBS_MatchStr(std::string_view text, std::string_view pattern, std::int64_t start,
                              bool caseless);

// Receives "RegEx Error: ", a line break and the engine's message for a pattern that does
// not compile, and returns once the user has seen it. The default writes to stderr.
using ErrorReporter = std::function<void(const std::string& message)>;
void setErrorReporter(ErrorReporter reporter);

} // namespace RegEx_MBS
