#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/RegEx_MBS.h"

#include "text/ConversionWarnings.h"
#include "text/TextScan.h"
#include "text/Utf8.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pcre2.h>
#include <string>

namespace RegEx_MBS {
namespace {

ErrorReporter& reporter() {
    static ErrorReporter r = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
    };
    return r;
}

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct ContextDeleter {
    void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};

using Code = std::shared_ptr<const pcre2_code>;

// Compiles the expression; reports a pattern that does not compile.
Code compile(std::string_view pattern, bool caseless) {
    std::unique_ptr<pcre2_compile_context, ContextDeleter> context(
        pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    const uint32_t options = PCRE2_UTF | PCRE2_MULTILINE | (caseless ? PCRE2_CASELESS : 0u);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &error, &errorOffset, context.get());
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        reporter()(std::string("RegEx Error: ") + "\n" + reinterpret_cast<char*>(message));
        return nullptr;
    }
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // falls back to the interpreter
    return Code(code, CodeDeleter());
}

// Compiled expressions by pattern text and case option. A compiled expression never changes,
// so one may serve any number of calls (each with its own match data); a pattern that does
// not compile is compiled, and reported, again on every call.
Code makeRegExMBS(std::string_view pattern, bool caseless) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, Code, std::less<>> cache;
    constexpr std::size_t kMaximumCached = 64;
    std::pair<std::string, bool> key(pattern, caseless);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const auto found = cache.find(key); found != cache.end())
            return found->second;
    }
    Code code = compile(pattern, caseless);
    if (code) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (cache.size() >= kMaximumCached)
            cache.clear();
        cache.emplace(std::move(key), code);
    }
    return code;
}

struct Match {
    std::size_t begin;
    std::size_t end;
};

// Byte offsets of the first match at or after the byte offset `from`, if any. An engine
// error (ill-formed UTF-8, an exhausted match limit) counts as no match. `options` may be
// PCRE2_NO_UTF_CHECK for a text already known to be UTF-8.
std::optional<Match> execute(const Code& code, std::string_view text, std::size_t from,
                             uint32_t options = 0) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                               from, options, data.get(), nullptr);
    if (rc <= 0)
        return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    return Match{ovector[0], ovector[1]};
}

// Patterns whose every match is one code point from a known set, decided by that code point
// alone (no anchors, no look-around). For them a cheap scan finds the only places where a
// match can start, and the engine runs on those characters and nowhere else. The scan only
// ever rules places out; the engine decides every place it leaves.
struct SingleCharacterPattern {
    // Offset of the first character at or after `from` that may match, or text.size().
    std::size_t (*next)(std::string_view text, std::size_t from, const void* context);
    const void* context;
    std::size_t nextCandidate(std::string_view text, std::size_t from) const {
        return next(text, from, context);
    }
};

// Every code point below U+10000 that the expression matches, found by the engine itself.
std::bitset<0x10000> matchedBelow10000(const Code& code) {
    std::string all;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            Utf8::append(all, c);
    }
    std::bitset<0x10000> matched;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(all.data());
    for (std::size_t from = 0; from < all.size();) {
        // The text is UTF-8 by construction: checking it again at each start would cost more
        // than the whole search.
        if (pcre2_match(code.get(), subject, all.size(), from, PCRE2_NO_UTF_CHECK, data.get(),
                        nullptr) <= 0)
            break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        if (ovector[1] <= ovector[0])
            break;
        matched.set(Utf8::decodeAt(all, ovector[0]).codePoint);
        from = ovector[1];
    }
    return matched;
}

// Combining marks: none lies in the settled set that the engine's own answers allow, so
// the first character outside that set is the first candidate.
// `code` is the compiled combining-mark pattern.
const UnicodeNormalization::scan::SettledSet* markFreeSet(const Code& code) {
    static const std::unique_ptr<UnicodeNormalization::scan::SettledSet> set = [&code] {
        const std::bitset<0x10000> marks = matchedBelow10000(code);
        auto s = std::make_unique<UnicodeNormalization::scan::SettledSet>(
            [&marks](char32_t c) { return !marks.test(c); });
        return s->usable() ? std::move(s) : nullptr;
    }();
    return set.get();
}

std::size_t nextPossibleMark(std::string_view text, std::size_t from, const void* markFree) {
    return static_cast<const UnicodeNormalization::scan::SettledSet*>(markFree)->firstUnsettled(
        text, from);
}

// U+1F3FB..U+1F3FF are F0 9F 8F BB..BF in UTF-8, and nothing else is.
std::size_t nextPossibleSkinTone(std::string_view text, std::size_t from, const void*) {
    const char* const data = text.data();
    for (std::size_t at = from; at + 4 <= text.size(); ++at) {
        const void* lead = std::memchr(data + at, 0xF0, text.size() - 3 - at);
        if (!lead)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(lead) - data);
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
        if (b(1) == 0x9F && b(2) == 0x8F && b(3) >= 0xBB && b(3) <= 0xBF)
            return at;
    }
    return text.size();
}

std::optional<SingleCharacterPattern>
singleCharacterPattern(const Code& code, std::string_view pattern, bool caseless) {
    if (caseless)
        return std::nullopt;
    if (pattern == ConversionWarnings::kCombiningPattern) {
        if (const auto* markFree = markFreeSet(code))
            return SingleCharacterPattern{&nextPossibleMark, markFree};
    } else if (pattern == ConversionWarnings::kEmojiModifierPattern) {
        return SingleCharacterPattern{&nextPossibleSkinTone, nullptr};
    }
    return std::nullopt;
}

// RegExMBS_Match for a single-character pattern: the engine decides each candidate
// character on its own (those patterns look at nothing else), and a character already
// decided in this call is not asked about again. A text that is not UTF-8 never matches (the
// engine rejects it as a whole), which is checked once a match is found.
bool matchSingleCharacter(const Code& code, const SingleCharacterPattern& pattern,
                          std::string_view text) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    // Code points the engine has rejected in this call, by a hash of the code point.
    std::array<char32_t, 256> rejected;
    rejected.fill(0xFFFFFFFF);
    for (std::size_t at = pattern.nextCandidate(text, 0); at < text.size();) {
        std::size_t end = at + 1;
        while (end < text.size() && Utf8::isContinuation(static_cast<unsigned char>(text[end])))
            ++end;
        const Utf8::Decoded d = Utf8::decodeAt(text, at);
        char32_t& slot = rejected[(d.codePoint * 0x9E3779B1u) >> 24];
        if (!d.valid || d.length != end - at || slot != d.codePoint) {
            const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data() + at),
                                       end - at, 0, 0, data.get(), nullptr);
            if (rc > 0)
                return !Utf8::firstInvalid(text);
            if (d.valid && d.length == end - at)
                slot = d.codePoint;
        }
        at = pattern.nextCandidate(text, end);
    }
    return false;
}

} // namespace

void setErrorReporter(ErrorReporter r) {
    reporter() = std::move(r);
}

bool RegExMBS_Match(std::string_view text, std::string_view pattern, bool caseless) {
    if (text.empty() || pattern.empty())
        return false;
    const Code code = makeRegExMBS(pattern, caseless);
    if (!code)
        return false;
    if (const auto single = singleCharacterPattern(code, pattern, caseless))
        return matchSingleCharacter(code, *single, text);
    // The engine would reject a text that is not UTF-8 as a whole; the vector check of our
    // own is faster than its one.
    if (Utf8::firstInvalid(text))
        return false;
    return execute(code, text, 0, PCRE2_NO_UTF_CHECK).has_value();
}

std::string RegExMBS_MatchStr(std::string_view text, std::string_view pattern, std::int64_t start,
                              bool caseless) {
    if (text.empty() || pattern.empty())
        return {};
    const Code code = makeRegExMBS(pattern, caseless);
    if (!code)
        return {};
    const std::size_t from =
        Utf8::byteOffsetOfCodePoint(text, start < 0 ? 0 : static_cast<std::size_t>(start));
    const auto match = execute(code, text, from);
    if (!match || match->end <= match->begin)
        return {};
    return std::string(text.substr(match->begin, match->end - match->begin));
}

} // namespace RegEx_MBS
