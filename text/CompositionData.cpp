/*
 * Builds, once per form, the tables the composer reads: a 16-bit entry for each code point below
 * U+10000 from ICU's combining class, boundary and decomposition data, a kana table, an
 * ASCII-and-mark table, and an open-addressing table for the other canonical pairs. Supplementary
 * code points are classified on demand through ICU. The constructor sets usable_ only after
 * checking that no composite takes more UTF-8 bytes than its two parts and that the vector scan's
 * fixed stops cover every unsettled character. appendNormalized hands the stretches the composer
 * leaves to ICU, writing into the output string through TailSink, and compositionData keeps one
 * instance per form.
 */
#include "text/CompositionData.h"

#include "text/IcuNormalizer.h"
#include "text/TextScan.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unorm2.h>

namespace UnicodeNormalization::compose {
namespace {

// NFKC reads the NFKC quick-check property, protected NFC and NFC both read NFC's; only a definite
// yes counts, so "maybe" is false.
bool quickCheckYes(Form form, UChar32 c) {
    const UProperty property = form == Form::kNfkc ? UCHAR_NFKC_QUICK_CHECK : UCHAR_NFC_QUICK_CHECK;
    return u_getIntPropertyValue(c, property) == UNORM_YES;
}

} // namespace

// entries_ start as kOther, so the surrogates the loop skips keep that kind; pairs_ gets 4096
// slots.
CompositionData::CompositionData(Form form)
    : form_(form),
      normalizer_(&icuNormalizer(form == Form::kNfkc ? NormalForm::NFKC : NormalForm::NFC)),
      entries_(0x10000, kOther), pairs_(std::size_t{1} << kPairBits, 0) {
    const icu::Normalizer2& composing = *normalizer_;
    // For NFKC this is NFKD, so "has a decomposition" below includes compatibility decompositions.
    const icu::Normalizer2& decomposing =
        icuNormalizer(form == Form::kNfkc ? NormalForm::NFKD : NormalForm::NFD);
    icu::UnicodeString decomposition;
    for (UChar32 c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // never decoded as a character
        // Worked out once and ORed into every entry at the end, whatever its kind, protected and
        // kOther included.
        const Entry boundary = composing.hasBoundaryBefore(c) ? kBoundaryBefore : 0;
        Entry e = kOther;
        const unsigned ccc = composing.getCombiningClass(c);
        // Protected characters are tested first, so none is classified as a mark or a settled
        // character.
        if (form == Form::kProtectedNfc && isProtected(static_cast<char32_t>(c))) {
            e = kProtected;
        } else if (!decomposing.getDecomposition(c, decomposition)) {
            if (ccc != 0)
                e = static_cast<Entry>(kMark | ccc);
            else
                e = boundary != 0 ? kSettled : kJoining;
        } else if (ccc == 0 && boundary != 0 && quickCheckYes(form, c)) {
            // A composite that stays: its marks may be followed by more.
            e = static_cast<Entry>(kSettled |
                                   u_getIntPropertyValue(c, UCHAR_TRAIL_CANONICAL_COMBINING_CLASS));
        }
        // Characters that decompose but fail the branch above stay kOther and go to ICU.
        entries_[static_cast<std::size_t>(c)] = static_cast<Entry>(e | boundary);
    }

    // Every canonical composition is the decomposition mapping of its composite, two code
    // points; Hangul syllables compose by arithmetic instead.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet canonical;
    canonical.applyIntPropertyValue(UCHAR_DECOMPOSITION_TYPE, U_DT_CANONICAL, status);
    // On failure the constructor returns with usable_ still false, so the composer is never used
    // for this form.
    if (U_FAILURE(status))
        return;
    for (int32_t r = 0; r < canonical.getRangeCount(); ++r) {
        for (UChar32 c = canonical.getRangeStart(r); c <= canonical.getRangeEnd(r); ++c) {
            // Hangul syllables are left out because compose() works them out by arithmetic.
            if (c >= 0xAC00 && c <= 0xD7A3)
                continue;
            // The raw decomposition is the one-level mapping; singletons and longer mappings give
            // no pair.
            if (!composing.getRawDecomposition(c, decomposition) ||
                decomposition.countChar32() != 2)
                continue;
            const UChar32 a = decomposition.char32At(0);
            const UChar32 b = decomposition.char32At(decomposition.moveIndex32(0, 1));
            // composePair returns something else for composition exclusions, which must never be
            // recomposed.
            if (composing.composePair(a, b) != c)
                continue; // excluded from composition
            // Kana pairs go only to kana_, because compose() reads kana_ for every such pair and
            // never reaches the pair table.
            if (b >= 0x3099 && b <= 0x309A && a >= 0x3040 && a < 0x3100 && c < 0x10000) {
                kana_[b - 0x3099][a - 0x3040] = static_cast<std::uint16_t>(c);
                continue;
            }
            // ASCII-letter pairs also go into pairs_, since compose() itself never reads latin_.
            if (a < 0x80 && b >= 0x300 && b < 0x370 && c < 0x10000)
                latin_[a][b - 0x300] = static_cast<std::uint16_t>(c);
            addPair(static_cast<char32_t>(a), static_cast<char32_t>(b), static_cast<char32_t>(c));
        }
    }

    // The composer writes a composite over its parts: it must never take more bytes than
    // they did. And the vector scan must stop at every character that is not settled.
    for (int32_t r = 0; r < canonical.getRangeCount(); ++r)
        for (UChar32 c = canonical.getRangeStart(r); c <= canonical.getRangeEnd(r); ++c)
            if (composing.getRawDecomposition(c, decomposition) &&
                decomposition.countChar32() == 2 &&
                Utf8::encode(static_cast<char32_t>(c)).length >
                    Utf8::encode(static_cast<char32_t>(decomposition.char32At(0))).length +
                        Utf8::encode(static_cast<char32_t>(
                                         decomposition.char32At(decomposition.moveIndex32(0, 1))))
                            .length)
                return;
    // kSettled is 0, so a settled composite carrying a trailing class in its low bits also passes,
    // provided it has the boundary bit.
    const auto settled = [this](char32_t c) {
        return kindOf(entries_[c]) == kSettled && (entries_[c] & kBoundaryBefore) != 0;
    };
    usable_ = scan::stopsAtEveryUnsettled(
        form == Form::kNfkc ? scan::Stops::kNfkc : scan::Stops::kNfc, settled);
}

// The key holds a above bit 21 and b below it; shifting it by 21 more leaves room for the
// composite. For a = 0x41 and b = 0x301 the key is 0x8200301. Collisions probe the next slot,
// wrapping at 4096; 0 marks an empty slot, and a stored value is never 0 because the composite is
// not 0.
void CompositionData::addPair(char32_t a, char32_t b, char32_t composite) {
    const std::uint64_t key = std::uint64_t{a} << 21 | b;
    std::size_t slot = pairSlot(key);
    while (pairs_[slot] != 0)
        slot = (slot + 1) & ((1u << kPairBits) - 1);
    pairs_[slot] = key << 21 | composite;
}

// Protected comes first, as for the table entries; the other cases never yield kMark or kJoining,
// so any supplementary character ICU does not report as inert is left to ICU.
Entry CompositionData::supplementaryEntry(char32_t c) const {
    if (form_ == Form::kProtectedNfc && isProtected(c))
        return kProtected;
    const auto u = static_cast<UChar32>(c);
    if (normalizer_->isInert(u))
        return kSettled | kBoundaryBefore;
    return static_cast<Entry>(kOther | (normalizer_->hasBoundaryBefore(u) ? kBoundaryBefore : 0));
}

namespace {

// Writes ICU's output straight into the string, past the part in use.
class TailSink : public icu::ByteSink {
public:
    // Bytes of out past used_ are scratch room: only out[0..used()) holds output.
    TailSink(std::string& out, std::size_t used) : out_(out), used_(used) {}
    // ICU may write straight into the buffer from GetAppendBuffer and pass it back, so the copy is
    // made only when the bytes are elsewhere.
    void Append(const char* bytes, int32_t n) override {
        const auto count = static_cast<std::size_t>(n);
        char* to = room(count);
        if (to != bytes)
            std::memcpy(to, bytes, count);
        used_ += count;
    }
    // Reports all the free room after used_, capped to int32_t, which may exceed what was asked
    // for.
    char* GetAppendBuffer(int32_t minCapacity, int32_t desiredCapacityHint, char*, int32_t,
                          int32_t* resultCapacity) override {
        const auto want = static_cast<std::size_t>(std::max(minCapacity, desiredCapacityHint));
        char* to = room(want);
        *resultCapacity = static_cast<int32_t>(
            std::min<std::size_t>(out_.size() - used_, std::numeric_limits<int32_t>::max()));
        return to;
    }
    std::size_t used() const { return used_; }

private:
    // Growth is at least half the current size: size 100, used 90 and n 20 resize to max(110, 150)
    // = 150. A resize may move the data, so earlier pointers are stale.
    char* room(std::size_t n) {
        if (out_.size() - used_ < n)
            out_.resize(std::max(used_ + n, out_.size() + out_.size() / 2));
        return out_.data() + used_;
    }

    std::string& out_;
    std::size_t used_;
};

} // namespace

std::size_t appendNormalized(const CompositionData& data, std::string_view piece, std::string& out,
                             std::size_t used) {
    TailSink sink(out, used);
    appendIcuNormalized(data.normalizer(), piece, sink);
    // out.size() may exceed this length; the caller must use only out[0..returned).
    return sink.used();
}

// Each form's data is a function-local static, built on its first call and built once even when
// first calls run concurrently.
const CompositionData& compositionData(Form form) {
    switch (form) {
    case Form::kProtectedNfc: {
        static const CompositionData data(Form::kProtectedNfc);
        return data;
    }
    case Form::kNfc: {
        static const CompositionData data(Form::kNfc);
        return data;
    }
    case Form::kNfkc:
        break;
    }
    // NFKC, and any value outside the enum, lands here after the switch.
    static const CompositionData data(Form::kNfkc);
    return data;
}

} // namespace UnicodeNormalization::compose
