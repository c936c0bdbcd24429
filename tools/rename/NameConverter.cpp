/*
 * Converts a file name to a plain normalization form or to protected NFC, and describes what the
 * conversion changes. changes cuts the old name where its form's ICU normalizer has a boundary and
 * around protected characters, and converts each piece on its own. When the joined pieces equal
 * the full conversion, it reports each run of changed neighbouring pieces, trimmed of the code
 * points shared at both ends. differences writes those runs as lists of U+ values.
 */
#include "tools/rename/NameConverter.h"

#include "text/CjkVariationSequences.h"
#include "text/IcuNormalizer.h"
#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unicode/normalizer2.h>
#include <vector>

namespace {

// Protected NFC (no form name) cuts where NFC does.
const icu::Normalizer2* boundariesOf(const std::string& form) {
    using namespace UnicodeNormalization;
    // Any form string that normalFormNamed does not recognise, the empty one included, gets NFC's
    // boundaries.
    return &icuNormalizer(normalFormNamed(form).value_or(NormalForm::NFC));
}

std::u32string codePointsOf(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(s, i);
        out += d.codePoint;
        i += d.length;
    }
    return out;
}

void appendCodePoints(std::string& out, const std::u32string& s) {
    // An empty stretch, left when a conversion removes characters, is written as the word
    // "nothing". The 16-byte buffer holds a space, "U+", up to six hex digits and the NUL.
    if (s.empty())
        out += "nothing";
    for (std::size_t i = 0; i < s.size(); ++i) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", i > 0 ? " " : "",
                      static_cast<unsigned>(s[i]));
        out += buffer;
    }
}

} // namespace

NameConverter::NameConverter(std::string form, bool cjkSvs)
    : form_(std::move(form)), cjkSvs_(cjkSvs), boundaries_(boundariesOf(form_)) {}

std::string NameConverter::convert(std::string_view name) const {
    // A form name selects plain normalization, and cjkSvs is then ignored.
    if (!form_.empty())
        return UnicodeNormalization::Form(form_, name);
    return cjkSvs_ ? UnicodeNormalization::NFC_Safety_SVS(name)
                   : UnicodeNormalization::NFC_Safety(name);
}

std::vector<NameConverter::Change> NameConverter::changes(std::string_view before,
                                                          std::string_view after) const {
    // Cut the old name where no conversion reaches across: before a character with a
    // normalization boundary before it, and around protected characters. Each piece then
    // converts on its own, and the pieces that change give the stretches to show.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    bool afterProtected = false;
    for (std::size_t i = 0; i < before.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(before, i);
        const bool isProtected = form_.empty() && UnicodeNormalization::isProtected(d.codePoint);
        // Requiring i > start keeps the first piece from being empty. A protected character starts
        // a piece, and the character after it starts the next, so each protected character stands
        // alone. Example: in "e U+0301 x", U+0301 has no boundary before it, so the pieces are "e
        // U+0301" and "x".
        if (i > start && (isProtected || afterProtected ||
                          boundaries_->hasBoundaryBefore(static_cast<UChar32>(d.codePoint)))) {
            pieces.push_back(before.substr(start, i - start));
            start = i;
        }
        afterProtected = isProtected;
        i += d.length;
    }
    pieces.push_back(before.substr(start));

    std::vector<std::string> converted;
    std::string joined;
    for (std::string_view piece : pieces) {
        // ASCII stays as it is in every form; most pieces need no conversion.
        const bool ascii = std::all_of(piece.begin(), piece.end(),
                                       [](char b) { return static_cast<unsigned char>(b) < 0x80; });
        converted.push_back(ascii ? std::string(piece) : convert(piece));
        joined += converted.back();
    }
    // If the pieces do not add up to the whole conversion, the whole name is shown as one stretch.
    if (joined != after) { // not expected; show the whole names then
        pieces = {before};
        converted = {std::string(after)};
    }

    std::vector<Change> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == converted[i])
            continue;
        // Neighbouring pieces that change make one stretch.
        std::string from(pieces[i]), to(converted[i]);
        while (i + 1 < pieces.size() && pieces[i + 1] != converted[i + 1]) {
            ++i;
            from += pieces[i];
            to += converted[i];
        }
        const std::u32string a = codePointsOf(from), b = codePointsOf(to);
        // Code points that match at the start and at the end are dropped. The tail is bounded by
        // what the head left, so the two never overlap. Example: for a = x y z and b = x w z, head
        // is 1 and tail is 1, which leaves y → w. For a = x y and b = x, head is 1 and tail is 0,
        // which leaves y → nothing.
        std::size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head])
            ++head;
        std::size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        out.push_back(
            {a.substr(head, a.size() - tail - head), b.substr(head, b.size() - tail - head)});
    }
    return out;
}

std::string NameConverter::differences(std::string_view before, std::string_view after) const {
    std::string out;
    // Stretches are joined with ", " and appear in the order of the name.
    for (const Change& change : changes(before, after)) {
        if (!out.empty())
            out += ", ";
        appendCodePoints(out, change.from);
        out += " \u2192 ";
        appendCodePoints(out, change.to);
    }
    return out;
}
