#pragma once
// CJK compatibility ideographs written as standardized variation sequences: the unified
// ideograph followed by a variation selector. Every normalization form changes a
// compatibility ideograph into its unified ideograph and the glyph it chose is lost; the
// sequence keeps that choice and every normalization form leaves it as it is. The table is
// generated at build time from Unicode's StandardizedVariants.txt.

#include <span>
#include <string>
#include <string_view>

namespace UnicodeNormalization {

struct CjkVariationSequence {
    char32_t compatibility; // the compatibility ideograph, U+F900… or U+2F800…
    char32_t base;          // the unified ideograph, its canonical decomposition
    char32_t selector;      // the variation selector, U+FE00…
};

// Every entry, ordered by the compatibility ideograph.
std::span<const CjkVariationSequence> cjkVariationSequences();

// The entry of a compatibility ideograph; null for any other code point.
const CjkVariationSequence* findCjkVariationSequence(char32_t c);

// The text with every compatibility ideograph that has a sequence written as that sequence,
// everything else copied. Each code point is replaced on its own, so a text may go through
// in pieces cut between code points.
std::string WriteCjkVariationSequences(std::string_view text);

// The other way: every standardized variation sequence of a compatibility ideograph written as
// that ideograph, everything else copied. The text must not be cut between code points.
std::string ReadCjkVariationSequences(std::string_view text);

// Protected NFC (NFC_Safety) with the compatibility ideographs written as their sequences.
// The result is in NFC wherever protected NFC's is.
std::string NFC_Safety_SVS(std::string_view text);

} // namespace UnicodeNormalization
