#pragma once
// One-call regular-expression helpers over PCRE2 in UTF mode. Both compile the pattern
// with multiline matching, greedy quantifiers and CR, LF and CR LF as line ends.

#include <bitset>
#include <cstddef>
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

// Fast paths for RegExMBS_Match, registered by the callers that know their patterns. A
// candidate scan serves one pattern, matched case-sensitively, whose every match is one code
// point decided by that code point alone (no anchors, no look-around): `scan(text, from)`
// gives the offset of the first character at or after `from` that may match, or text.size().
// It only ever rules places out; the engine decides each character it leaves, on that
// character alone. Registering a pattern again replaces its scan.
using CandidateScan = std::function<std::size_t(std::string_view text, std::size_t from)>;
void registerCandidateScan(std::string_view pattern, CandidateScan scan);

// A pattern that the caller answers itself, for a text that is UTF-8 and a case-sensitive
// match: `decide(text)` says whether the pattern matches anywhere. For the patterns whose
// meaning the caller's Unicode data decides (the engine's may be older). It takes the place of
// the pattern's candidate scan; registering a pattern again replaces its decider.
using Decider = std::function<bool(std::string_view text)>;
void registerDecider(std::string_view pattern, Decider decide);

// Every code point below U+10000 (surrogates aside) that the pattern matches on its own,
// case-sensitively, as the engine decides; none when the pattern does not compile.
std::bitset<0x10000> matchedBelow10000(std::string_view pattern);

} // namespace RegEx_MBS
