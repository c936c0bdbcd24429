#pragma once
// The new form of one file name, and a description of what changes in it.

#include <string>
#include <string_view>
#include <unicode/normalizer2.h>
#include <vector>

class NameConverter {
public:
    // `form` is a name of UnicodeNormalization::kNormalForms for plain normalization, or empty
    // for protected NFC; `cjkSvs` (with protected NFC only) writes compatibility ideographs as
    // their standardized variation sequences.
    NameConverter(std::string form, bool cjkSvs);

    // The converted name; a name that is not valid UTF-8 must not be passed.
    std::string convert(std::string_view name) const;

    // One stretch of code points that differs between a name and its conversion.
    struct Change {
        std::u32string from, to;
    };
    // The stretches that differ between a name and its conversion, in the name's order.
    std::vector<Change> changes(std::string_view before, std::string_view after) const;

    // The same stretches, each as "U+0065 U+0301 → U+00E9", separated by ", ".
    std::string differences(std::string_view before, std::string_view after) const;

private:
    std::string form_;
    bool cjkSvs_;
    const icu::Normalizer2* boundaries_; // where a name can be cut and converted in pieces
};
