#define PCRE2_CODE_UNIT_WIDTH 8
#include "RegEx_MBS.h"

#include "Utf8.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <pcre2.h>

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

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

// Builds and compiles the expression; reports a pattern that does not compile. Each call
// works on its own object: nothing outside a call needs the compiled pattern.
Code makeRegExMBS(std::string_view pattern, bool caseless) {
    std::unique_ptr<pcre2_compile_context, ContextDeleter> context(
        pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    const uint32_t options = PCRE2_UTF | PCRE2_MULTILINE | (caseless ? PCRE2_CASELESS : 0u);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                            options, &error, &errorOffset, context.get()));
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        reporter()(std::string("RegEx Error: ") + "\n" + reinterpret_cast<char*>(message));
        return code;
    }
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE); // falls back to the interpreter
    return code;
}

struct Match {
    std::size_t begin;
    std::size_t end;
};

// Byte offsets of the first match at or after the byte offset `from`, if any. An engine
// error (ill-formed UTF-8, an exhausted match limit) counts as no match.
std::optional<Match> execute(const Code& code, std::string_view text, std::size_t from) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()),
                               text.size(), from, 0, data.get(), nullptr);
    if (rc <= 0)
        return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    return Match{ovector[0], ovector[1]};
}

} // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

bool RegExMBS_Match(std::string_view text, std::string_view pattern, bool caseless) {
    if (text.empty() || pattern.empty())
        return false;
    const Code code = makeRegExMBS(pattern, caseless);
    return code && execute(code, text, 0).has_value();
}

std::string RegExMBS_MatchStr(std::string_view text, std::string_view pattern,
                              std::int64_t start, bool caseless) {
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
