/*
 * Produces the --check report for one input that is fed in runs. add advances line, column and
 * previous_ over runs that equal their normal form and hold no leftover mark or skin-tone
 * modifier. Other runs are walked character by character and split into segments that start where
 * the form allows a cut. Each segment is normalized alone: a changed segment gives a "not in"
 * line, and each remaining mark is traced back to an input character for its position. count_
 * counts every finding while printing stops at limit_, and finish reports the rest.
 */
#include "tools/nfc/CheckReport.h"

#include "text/CjkVariationSequences.h"
#include "text/LeftoverMarks.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unicode/uchar.h>
#include <unordered_map>

namespace {

// Runs of about this size are normalized again on their own to find where a finding is;
// only those with one are then walked character by character.
constexpr std::size_t kRun = 8192;

// Linear search over the whole sequence table on each call.
bool isCjkSequenceSelector(char32_t base, char32_t selector) {
    for (const auto& s : UnicodeNormalization::cjkVariationSequences())
        if (s.base == base && s.selector == selector)
            return true;
    return false;
}

// Calls f(codePoint) for each finding; stops when it returns false. With `sequences`, a
// variation selector that makes a standardized sequence with the code point before it (or
// `previous`, the one before the text) belongs to its ideograph and is no finding.
template <typename F>
void forEachFinding(std::string_view text, bool sequences, char32_t previous, F f) {
    // One cursor per scanner; taking the smaller offset merges both into text order. A cursor
    // moves on only once the finding at its offset has been handled, so a code point found by both
    // scanners is reported once.
    std::size_t mark = LeftoverMarks::nextCombiningMark(text, 0);
    std::size_t tone = LeftoverMarks::nextSkinToneModifier(text, 0);
    while (mark < text.size() || tone < text.size()) {
        const std::size_t at = std::min(mark, tone);
        const Utf8::Decoded d = Utf8::decodeAt(text, at);
        // U+FE00 to U+FE0F are the sixteen variation selectors.
        if (sequences && d.codePoint >= 0xFE00 && d.codePoint <= 0xFE0F) {
            char32_t before = previous;
            if (at > 0) {
                // Steps back over continuation bytes to the lead byte of the code point before
                // `at`. At offset 0, `previous`, the character before the text, is used instead.
                std::size_t start = at - 1;
                while (start > 0 && Utf8::isContinuation(static_cast<unsigned char>(text[start])))
                    --start;
                before = Utf8::decodeAt(text, start).codePoint;
            }
            if (isCjkSequenceSelector(before, d.codePoint)) {
                // Only the mark cursor moves, because a variation selector is not a skin-tone
                // modifier, so `tone` cannot be at `at`.
                mark = LeftoverMarks::nextCombiningMark(text, at + d.length);
                continue;
            }
        }
        if (!f(d.codePoint))
            return;
        if (mark == at)
            mark = LeftoverMarks::nextCombiningMark(text, at + d.length);
        if (tone == at)
            tone = LeftoverMarks::nextSkinToneModifier(text, at + d.length);
    }
}

// An empty text returns `otherwise`, so previous_ carries across runs that add nothing.
char32_t lastCodePoint(std::string_view text, char32_t otherwise) {
    if (text.empty())
        return otherwise;
    std::size_t start = text.size() - 1;
    while (start > 0 && Utf8::isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    return Utf8::decodeAt(text, start).codePoint;
}

// "U+0065 U+0301"
std::string codePoints(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        char buffer[16];
        // %04X pads to at least four hex digits: 0xE9 prints as U+00E9, and 0x1F3FB keeps its five
        // digits.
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
    // Gives the empty string when ICU has no name or the name does not fit the 128-byte buffer;
    // report then omits it.
    return U_SUCCESS(status) && n > 0 ? std::string(name, static_cast<std::size_t>(n))
                                      : std::string();
}

} // namespace

CheckReport::CheckReport(std::string fileName, const NormalizationForm& form, std::size_t limit,
                         std::FILE* out, bool cjkSequences)
    : fileName_(std::move(fileName)), form_(form), limit_(limit), out_(out),
      cjkSequences_(cjkSequences) {}

bool CheckReport::hasFinding(std::string_view text) const {
    bool found = false;
    // The callback sets `found` and returns false, which stops the scan at the first finding.
    forEachFinding(text, cjkSequences_, previous_, [&](char32_t) { return !(found = true); });
    return found;
}

std::size_t CheckReport::countFindings(std::string_view text) const {
    std::size_t n = 0;
    forEachFinding(text, cjkSequences_, previous_, [&](char32_t) { return ++n, true; });
    return n;
}

void CheckReport::add(std::string_view input, std::string_view output) {
    // Fast path: a run unchanged by the conversion and free of leftovers only moves the position.
    // The cheap comparison comes first, so the scan runs only when it holds.
    if (input == output && !hasFinding(output)) {
        advance(input);
        return;
    }
    for (std::size_t start = 0; start < input.size();) {
        // Once the limit is reached, positions no longer matter. If the rest normalizes to itself,
        // its findings are counted in one pass; otherwise run-by-run processing continues.
        if (full()) { // no more positions are needed: count the rest, if nothing changes
            const std::string_view rest = input.substr(start);
            if (const std::string normalized = form_.normalize(rest); normalized == rest) {
                count_ += countFindings(normalized);
                advance(rest);
                return;
            }
        }
        std::size_t end = input.size();
        // A remainder longer than kRun ends at the last cut the form allows before start + kRun.
        // Without such a cut, the whole remainder is one run.
        if (end - start > kRun) {
            const std::size_t cut = form_.lastCut(input, start, start + kRun);
            if (cut != std::string_view::npos)
                end = cut;
        }
        const std::string_view run = input.substr(start, end - start);
        // A run is walked only when normalizing it alone changes it or leaves a finding.
        if (const std::string normalized = form_.normalize(run);
            normalized != run || hasFinding(normalized))
            walk(run);
        else
            advance(run);
        start = end;
    }
}

void CheckReport::advance(std::string_view input) {
    previous_ = lastCodePoint(input, previous_);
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
        // A cut is taken only after the segment's first character, so each segment passed on holds
        // at least one character.
        if (i > segmentStart && form_.cutsBefore(d.codePoint)) {
            segment(run.substr(segmentStart, i - segmentStart), chars);
            chars.clear();
            segmentStart = i;
        }
        // Line and column are recorded before the character moves them. The offset is relative to
        // the segment start so segment can slice its own text.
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
    // A change is reported at the segment's first character.
    if (output != text && !chars.empty())
        reportChange(text, output, chars.front());
    // Where the search for each mark goes on: the marks of one code point come out in the
    // order they went in (reordering is stable), so each stretch is searched once.
    std::unordered_map<char32_t, std::size_t> searchFrom;
    // previous_ still holds the last code point before this segment here; it is updated only after
    // the scan.
    forEachFinding(output, cjkSequences_, previous_, [&](char32_t c) {
        // The same mark in the input, else the character whose own normal form holds it
        // (a decomposed letter), else the start of the segment.
        std::size_t& from = searchFrom[c];
        // Only unclaimed input characters after the last match of the same code point are
        // searched, so repeated marks pair with input marks in order.
        auto at = std::find_if(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.end(),
                               [&](const Char& in) { return !in.taken && in.codePoint == c; });
        if (at != chars.end()) {
            at->taken = true;
            from = static_cast<std::size_t>(at - chars.begin()) + 1;
        } else {
            // Later searches for this code point start at the end and go straight to the fallback.
            from = chars.size();
            std::string own;
            Utf8::append(own, c);
            // Fallback: the first input character whose own normal form holds the mark, such as é,
            // whose NFD is e followed by U+0301.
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
    // The segment's last normalized code point becomes the predecessor for the next segment's
    // selector check.
    previous_ = lastCodePoint(output, previous_);
}

void CheckReport::reportChange(std::string_view before, std::string_view after, const Char& at) {
    ++count_;
    // count_ keeps rising past the limit, so finish can tell how many lines were not printed.
    if (limit_ != 0 && count_ > limit_)
        return;
    // An empty form name is printed as "NFC".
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
                 LeftoverMarks::isSkinToneModifier(c) ? "skin-tone modifier" : "combining mark",
                 static_cast<unsigned>(c), name.empty() ? "" : " ", name.c_str());
}

void CheckReport::finish() {
    // Example: a limit of 10 and 13 findings prints "3 more findings not shown". With a limit of
    // 0, nothing is printed here.
    if (limit_ != 0 && count_ > limit_) {
        const std::size_t rest = count_ - limit_;
        std::fprintf(out_, "%s: %zu more finding%s not shown\n", fileName_.c_str(), rest,
                     rest == 1 ? "" : "s");
    }
}
