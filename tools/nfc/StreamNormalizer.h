#pragma once
// Normalizes a text that arrives in pieces. The text is held back until a run of it is long
// enough, then cut at the last place where its form allows a cut (see NormalizationForm), so
// the output equals that of the whole text in one call.

#include "tools/nfc/FilterSizes.h"
#include "tools/nfc/NormalizationForm.h"

#include <functional>
#include <string>
#include <string_view>

class StreamNormalizer {
public:
    // Receives each run of the input and its normalized form.
    using Sink = std::function<void(std::string_view input, const std::string& output)>;

    StreamNormalizer(const NormalizationForm& form, const FilterSizes& sizes, Sink sink);

    // False when more than `sizes.segmentLimit` bytes of text came without a place to cut:
    // the input was checked for that, so it has changed since.
    bool push(std::string_view piece);
    void finish();

private:
    const NormalizationForm& form_;
    FilterSizes sizes_;
    Sink sink_;
    std::string pending_;
    std::string out_; // the normalized run; its memory serves every run
};
