#pragma once
// What the filter makes of a text: protected NFC or one of the plain normalization forms,
// and the places where a text may be cut so that its pieces, normalized one by one, come
// out exactly as the whole text in one call.

#include <cstddef>
#include <string>
#include <string_view>
#include <unicode/normalizer2.h>

class NormalizationForm {
public:
    // A name of UnicodeNormalization::kNormalForms for plain normalization; empty for protected
    // NFC, which can write the CJK compatibility ideographs as their variation sequences. Throws
    // std::runtime_error when ICU cannot provide the form.
    explicit NormalizationForm(std::string name, bool cjkVariationSequences = false);

    const std::string& name() const { return name_; }
    std::string normalize(std::string_view text) const;
    // The same into `out`, whose memory is used again.
    void normalize(std::string_view text, std::string& out) const;

    // True when a text may be cut right before the code point c. For a plain form that is
    // where the form itself has a boundary; protected NFC may also cut before a protected
    // character, since nothing composes with one or is reordered across it.
    bool cutsBefore(char32_t c) const;

    // The last position p with from < p <= to at which a character starts that the text may
    // be cut before, or npos when there is none. A character that the end of the text cuts
    // off does not count.
    std::size_t lastCut(std::string_view text, std::size_t from, std::size_t to) const;

private:
    std::string name_;
    bool cjkVariationSequences_;
    const icu::Normalizer2* boundaries_;
};
