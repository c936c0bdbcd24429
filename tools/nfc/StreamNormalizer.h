#pragma once
// Normalizes a text that arrives in pieces. Each piece is cut where no normalization can
// reach across (before a protected character or a character with a normalization boundary
// before it), so the output equals that of the whole text in one call.

#include "tools/nfc/FilterSizes.h"

#include <functional>
#include <string>
#include <string_view>
#include <unicode/normalizer2.h>

class StreamNormalizer {
public:
    using Transform = std::function<std::string(std::string_view)>;
    using Sink = std::function<void(const std::string&)>;

    // `form` is "NFC", "NFD", "NFKC" or "NFKD" for plain normalization, or empty for
    // protected NFC.
    StreamNormalizer(const std::string& form, const FilterSizes& sizes, Sink sink);

    void push(std::string_view piece);
    void finish();

private:
    std::size_t lastCut(std::string_view text) const;

    Transform transform_;
    const icu::Normalizer2* boundaries_; // decides where a cut is safe
    Sink sink_;
    std::size_t minimumRun_;
    std::string pending_;
};
