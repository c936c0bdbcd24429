/*
 * Selects what the filter does to text, validates that choice, and finds the places where text may
 * be cut. normalize() dispatches to one of three UnicodeNormalization calls: with variation
 * sequences, protected NFC, or a named form. cutsBefore() asks the ICU normalizer of the named
 * form for its boundaries, using NFC's for protected NFC, and protected NFC also cuts before
 * protected characters. lastCut() uses cutsBefore() to find the cuts that InputSource and
 * StreamNormalizer rely on.
 */
#include "tools/nfc/NormalizationForm.h"

#include "text/CjkVariationSequences.h"
#include "text/IcuNormalizer.h"
#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"

#include <stdexcept>
#include <unicode/normalizer2.h>

// boundaries_ is set before the body runs, so an unknown name briefly falls back to NFC; the body
// then throws, so that object is never used.
NormalizationForm::NormalizationForm(std::string name, bool cjkVariationSequences)
    : name_(std::move(name)), cjkVariationSequences_(cjkVariationSequences),
      // Protected NFC (no name) cuts where NFC does.
      boundaries_(&UnicodeNormalization::icuNormalizer(
          UnicodeNormalization::normalFormNamed(name_).value_or(
              UnicodeNormalization::NormalForm::NFC))) {
    if (!name_.empty() && !UnicodeNormalization::normalFormNamed(name_))
        throw std::invalid_argument("unknown normalization form " + name_);
    if (cjkVariationSequences_ && !name_.empty())
        throw std::invalid_argument("variation sequences go with protected NFC only");
}

std::string NormalizationForm::normalize(std::string_view text) const {
    std::string out;
    normalize(text, out);
    return out;
}

void NormalizationForm::normalize(std::string_view text, std::string& out) const {
    // The sequences are written after protected NFC, one code point at a time: the places
    // where a text may be cut stay those of protected NFC.
    if (cjkVariationSequences_)
        out = UnicodeNormalization::NFC_Safety_SVS(text);
    else if (name_.empty())
        UnicodeNormalization::NFC_Safety(text, out);
    else
        UnicodeNormalization::Form(name_, text, out);
}

bool NormalizationForm::cutsBefore(char32_t c) const {
    return (name_.empty() && UnicodeNormalization::isProtected(c)) ||
           boundaries_->hasBoundaryBefore(static_cast<UChar32>(c));
}

std::size_t NormalizationForm::lastCut(std::string_view text, std::size_t from,
                                       std::size_t to) const {
    if (text.empty())
        return std::string_view::npos;
    // The scan goes backward from min(to, size - 1) to from + 1. from itself is never returned, so
    // a caller passing its last cut always moves forward. Continuation bytes are skipped, and a
    // character cut off by the end decodes as invalid and is passed over. Example: for "ab" with
    // from 0 and to 5, the scan starts at 1 and returns 1 if 'b' has a boundary before it. On an
    // empty text the result is npos.
    for (std::size_t i = std::min(to, text.size() - 1); i > from; --i) {
        if (Utf8::isContinuation(static_cast<unsigned char>(text[i])))
            continue;
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (d.valid && cutsBefore(d.codePoint))
            return i;
    }
    return std::string_view::npos;
}
