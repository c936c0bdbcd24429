#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/RegEx_MBS.h"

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

// The registered candidate scans, by pattern text.
struct ScanTable {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const CandidateScan>, std::less<>> scans;
    std::map<std::string, std::shared_ptr<const Decider>, std::less<>> deciders;
};
ScanTable& scanTable() {
    static ScanTable table;
    return table;
}

std::shared_ptr<const CandidateScan> candidateScan(std::string_view pattern, bool caseless) {
    if (caseless)
        return nullptr;
    ScanTable& table = scanTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.scans.find(pattern);
    return found == table.scans.end() ? nullptr : found->second;
}

std::shared_ptr<const Decider> decider(std::string_view pattern, bool caseless) {
    if (caseless)
        return nullptr;
    ScanTable& table = scanTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.deciders.find(pattern);
    return found == table.deciders.end() ? nullptr : found->second;
}

// RegExMBS_Match for a pattern with a candidate scan: the engine decides each candidate
// character on its own (those patterns look at nothing else), and a character already
// decided in this call is not asked about again. A text that is not UTF-8 never matches (the
// engine rejects it as a whole), which is checked once a match is found.
bool matchSingleCharacter(const Code& code, const CandidateScan& next, std::string_view text) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    // Code points the engine has rejected in this call, by a hash of the code point.
    std::array<char32_t, 256> rejected;
    rejected.fill(0xFFFFFFFF);
    for (std::size_t at = next(text, 0); at < text.size();) {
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
        at = next(text, end);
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
    // A text that is not UTF-8 never matches, as with the engine.
    if (const auto decide = decider(pattern, caseless))
        return (*decide)(text) && !Utf8::firstInvalid(text);
    if (const auto scan = candidateScan(pattern, caseless))
        return matchSingleCharacter(code, *scan, text);
    // The engine would reject a text that is not UTF-8 as a whole; the vector check of our
    // own is faster than its one.
    if (Utf8::firstInvalid(text))
        return false;
    return execute(code, text, 0, PCRE2_NO_UTF_CHECK).has_value();
}

void registerCandidateScan(std::string_view pattern, CandidateScan scan) {
    ScanTable& table = scanTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.scans[std::string(pattern)] = std::make_shared<const CandidateScan>(std::move(scan));
}

void registerDecider(std::string_view pattern, Decider decide) {
    ScanTable& table = scanTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.deciders[std::string(pattern)] = std::make_shared<const Decider>(std::move(decide));
}

std::bitset<0x10000> matchedBelow10000(std::string_view pattern) {
    const Code code = makeRegExMBS(pattern, false);
    return code ? matchedBelow10000(code) : std::bitset<0x10000>();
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
