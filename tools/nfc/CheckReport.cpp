#include "tools/nfc/CheckReport.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unicode/uchar.h>
#include <unicode/uniset.h>

namespace {

// Runs of about this size are normalized again on their own to find where a finding is;
// only those with one are then walked character by character.
constexpr std::size_t kRun = 8192;

bool isSkinToneModifier(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// Combining marks (general category M) and the five skin-tone modifiers, frozen for ICU's
// fast UTF-8 span.
const icu::UnicodeSet& findingSet() {
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet s(icu::UnicodeString(u"[[:M:][\\U0001F3FB-\\U0001F3FF]]"), status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("cannot build the set of findings: ") +
                                     u_errorName(status));
        s.freeze();
        return s;
    }();
    return set;
}

// Calls f(codePoint) for each finding; stops when it returns false.
template <typename F> void forEachFinding(std::string_view text, F f) {
    const icu::UnicodeSet& set = findingSet();
    for (std::size_t i = 0; i < text.size();) {
        i += static_cast<std::size_t>(set.spanUTF8(
            text.data() + i, static_cast<int32_t>(std::min<std::size_t>(text.size() - i, 1 << 30)),
            USET_SPAN_NOT_CONTAINED));
        if (i >= text.size())
            return;
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (!f(d.codePoint))
            return;
        i += d.length;
    }
}

bool hasFinding(std::string_view text) {
    bool found = false;
    forEachFinding(text, [&](char32_t) { return !(found = true); });
    return found;
}

std::size_t countFindings(std::string_view text) {
    std::size_t n = 0;
    forEachFinding(text, [&](char32_t) { return ++n, true; });
    return n;
}

// "U+0065 U+0301"
std::string codePoints(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", i > 0 ? " " : "",
                      static_cast<unsigned>(d.codePoint));
        out += buffer;
        i += d.length;
    }
    return out;
}

std::string characterName(char32_t c) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    return U_SUCCESS(status) && n > 0 ? std::string(name, static_cast<std::size_t>(n))
                                      : std::string();
}

} // namespace

CheckReport::CheckReport(std::string fileName, const NormalizationForm& form, std::size_t limit,
                         std::FILE* out)
    : fileName_(std::move(fileName)), form_(form), limit_(limit), out_(out) {}

void CheckReport::add(std::string_view input, std::string_view output) {
    if (input == output && !hasFinding(output)) {
        advance(input);
        return;
    }
    for (std::size_t start = 0; start < input.size();) {
        if (full()) { // no more positions are needed: count the rest, if nothing changes
            const std::string_view rest = input.substr(start);
            if (const std::string normalized = form_.normalize(rest); normalized == rest) {
                count_ += countFindings(normalized);
                advance(rest);
                return;
            }
        }
        std::size_t end = input.size();
        if (end - start > kRun) {
            const std::size_t cut = form_.lastCut(input, start, start + kRun);
            if (cut != std::string_view::npos)
                end = cut;
        }
        const std::string_view run = input.substr(start, end - start);
        if (const std::string normalized = form_.normalize(run);
            normalized != run || hasFinding(normalized))
            walk(run);
        else
            advance(run);
        start = end;
    }
}

void CheckReport::advance(std::string_view input) {
    const std::size_t lastBreak = input.rfind('\n');
    if (lastBreak == std::string_view::npos) {
        column_ += Utf8::countCodePoints(input);
        return;
    }
    line_ += static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    column_ = 1 + Utf8::countCodePoints(input.substr(lastBreak + 1));
}

void CheckReport::walk(std::string_view run) {
    // Segment by segment: each starts where the form allows a cut, so it normalizes alone
    // exactly as within the whole text.
    std::vector<Char> chars;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i < run.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(run, i);
        if (i > segmentStart && form_.cutsBefore(d.codePoint)) {
            segment(run.substr(segmentStart, i - segmentStart), chars);
            chars.clear();
            segmentStart = i;
        }
        chars.push_back({d.codePoint, line_, column_, i - segmentStart, d.length, false});
        if (d.codePoint == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        i += d.length;
    }
    segment(run.substr(segmentStart), chars);
}

void CheckReport::segment(std::string_view text, std::vector<Char>& chars) {
    const std::string output = form_.normalize(text);
    if (output != text && !chars.empty())
        reportChange(text, output, chars.front());
    forEachFinding(output, [&](char32_t c) {
        // The same mark in the input, else the character whose own normal form holds it
        // (a decomposed letter), else the start of the segment.
        auto at = std::find_if(chars.begin(), chars.end(),
                               [&](const Char& in) { return !in.taken && in.codePoint == c; });
        if (at != chars.end()) {
            at->taken = true;
        } else {
            std::string own;
            Utf8::append(own, c);
            at = std::find_if(chars.begin(), chars.end(), [&](const Char& in) {
                return form_.normalize(text.substr(in.offset, in.length)).find(own) !=
                       std::string::npos;
            });
            if (at == chars.end())
                at = chars.begin();
        }
        report(c, *at);
        return true;
    });
}

void CheckReport::reportChange(std::string_view before, std::string_view after, const Char& at) {
    ++count_;
    if (limit_ != 0 && count_ > limit_)
        return;
    std::fprintf(out_, "%s:%zu:%zu: not in %s: %s \u2192 %s\n", fileName_.c_str(), at.line,
                 at.column, form_.name().empty() ? "NFC" : form_.name().c_str(),
                 codePoints(before).c_str(), codePoints(after).c_str());
}

void CheckReport::report(char32_t c, const Char& at) {
    ++count_;
    if (limit_ != 0 && count_ > limit_)
        return;
    const std::string name = characterName(c);
    std::fprintf(out_, "%s:%zu:%zu: %s U+%04X%s%s remains\n", fileName_.c_str(), at.line, at.column,
                 isSkinToneModifier(c) ? "skin-tone modifier" : "combining mark",
                 static_cast<unsigned>(c), name.empty() ? "" : " ", name.c_str());
}

void CheckReport::finish() {
    if (limit_ != 0 && count_ > limit_) {
        const std::size_t rest = count_ - limit_;
        std::fprintf(out_, "%s: %zu more finding%s not shown\n", fileName_.c_str(), rest,
                     rest == 1 ? "" : "s");
    }
}
