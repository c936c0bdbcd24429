#include "text/NfcComposer.h"

#include "text/IcuNormalizer.h"
#include "text/TextScan.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <vector>

namespace UnicodeNormalization {
namespace {

// What protected NFC knows of each code point below U+10000, from ICU's own data, once.
class NfcData {
public:
    // How a character takes part in canonical composition, for the short stretches that
    // are composed here without ICU (see NfcBuilder::compose).
    enum Kind : unsigned char {
        kOther,     // anything else: ICU handles the stretch
        kStarter,   // combining class 0 and no decomposition
        kComposite, // combining class 0 with a decomposition, in NFC, a boundary before it
        kMark,      // combining class above 0 and no decomposition
    };

    explicit NfcData(const icu::Normalizer2& nfc)
        : nfc_(nfc), kinds_(0x10000, kOther), settled_(classify(nfc, kinds_)) {}

    // Settled code points: NFC leaves each as it is, and there is a normalization boundary
    // before each, so nothing before it combines with it or anything after it.
    const scan::SettledSet& settled() const { return settled_; }
    // For each code point below U+10000: its Kind, plus kSettledBit when it is settled.
    static constexpr unsigned char kSettledBit = 4;
    const unsigned char* table() const { return kinds_.data(); }

    // The primary composite of a and b, or a negative value when there is none.
    UChar32 compose(char32_t a, char32_t b) const {
        // Hangul syllables compose by arithmetic (The Unicode Standard, section 3.12).
        if (a >= 0x1100 && a < 0x1113 && b >= 0x1161 && b < 0x1176)
            return static_cast<UChar32>(0xAC00 + ((a - 0x1100) * 21 + (b - 0x1161)) * 28);
        if (a >= 0xAC00 && a < 0xD7A4 && (a - 0xAC00) % 28 == 0 && b > 0x11A7 && b < 0x11C3)
            return static_cast<UChar32>(a + (b - 0x11A7));
        return nfc_.composePair(static_cast<UChar32>(a), static_cast<UChar32>(b));
    }

private:
    static scan::SettledSet classify(const icu::Normalizer2& nfc,
                                     std::vector<unsigned char>& kinds) {
        const icu::Normalizer2& nfd = icuNormalizer(NormalForm::NFD);
        for (UChar32 c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const bool boundary = nfc.hasBoundaryBefore(c);
            if (nfc.getCombiningClass(c) != 0) {
                icu::UnicodeString decomposition;
                kinds[c] = nfd.getDecomposition(c, decomposition) ? kOther : kMark;
            } else if (nfd.isInert(c)) { // combining class 0, no decomposition
                kinds[c] = boundary ? kStarter | kSettledBit : kStarter;
            } else if (boundary && u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) == UNORM_YES) {
                // The property look-up is slow, so only the few with a decomposition ask.
                kinds[c] = kComposite | kSettledBit;
            }
        }
        return scan::SettledSet([&kinds](char32_t c) { return (kinds[c] & kSettledBit) != 0; });
    }

    const icu::Normalizer2& nfc_;
    std::vector<unsigned char> kinds_;
    scan::SettledSet settled_;
};

const NfcData& nfcData(const icu::Normalizer2& nfc) {
    static const NfcData data(nfc);
    return data;
}

// The result of protected NFC as it grows. ICU hands its output over in pieces of a few
// bytes; those go into room made ahead in the string instead of one append call each.
class Output : public icu::ByteSink {
public:
    explicit Output(std::size_t expected) { text_.reserve(expected); }

    void Append(const char* bytes, int32_t n) override {
        append(bytes, static_cast<std::size_t>(n));
    }
    void append(std::string_view piece) { append(piece.data(), piece.size()); }
    // Room for n bytes at the end, to be written and then kept with commit().
    char* room(std::size_t n) {
        if (text_.size() - used_ < n)
            text_.resize(used_ + std::max(n, kRoom));
        return text_.data() + used_;
    }
    void commit(std::size_t n) { used_ += n; }
    std::size_t size() const { return used_; }
    void truncate(std::size_t size) { used_ = size; }
    std::string take() {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    static constexpr std::size_t kSmall = 64;
    static constexpr std::size_t kRoom = 4096;

    void append(const char* bytes, std::size_t n) {
        if (n == 0)
            return;
        if (n <= kSmall) {
            if (text_.size() - used_ < n)
                text_.resize(used_ + kRoom);
            char* to = text_.data() + used_;
            if (n <= 4) { // one character, the usual piece: no call for it
                to[0] = bytes[0];
                for (std::size_t i = 1; i < n; ++i)
                    to[i] = bytes[i];
            } else {
                std::memcpy(to, bytes, n);
            }
        } else {
            text_.resize(used_);
            text_.append(bytes, n);
        }
        used_ += n;
    }

    std::string text_;
    std::size_t used_ = 0; // bytes of text_ in use; the rest is room
};

class NfcBuilder : public scan::ProtectedNfcSink {
public:
    NfcBuilder(const icu::Normalizer2& nfc, const NfcData& data, Output& out)
        : nfc_(nfc), data_(data), out_(out) {}
    void copy(std::string_view piece) override { out_.append(piece); }
    void normalize(std::string_view piece) override {
        piece.remove_prefix(compose(piece));
        if (piece.empty())
            return;
        appendIcuNormalized(nfc_, piece, out_);
    }

private:
    // Canonical composition, without ICU, of a stretch whose decomposition is the stretch
    // itself but for composites that compose back to themselves: kana and voiced marks,
    // conjoining jamo, letters with one accent. Starters and single marks only, no two marks
    // in a row and no mark after a composite, so nothing is reordered and a character can
    // only combine with the starter right before it. The stretch starts and ends at
    // normalization boundaries. Returns how much of it is done: all, or up to the last
    // boundary before something else, which is left to ICU.
    std::size_t compose(std::string_view piece) {
        const auto* in = reinterpret_cast<const unsigned char*>(piece.data());
        const std::size_t size = piece.size();
        const unsigned char* const table = data_.table();
        std::size_t doneIn = 0;            // the stretch before this is written out,
        std::size_t doneOut = out_.size(); // and the output was this long then
        char32_t starter = 0;
        bool haveStarter = false; // later characters may combine with `starter`
        unsigned char previous = NfcData::kOther;
        for (std::size_t i = 0; i < size;) {
            // Composition never lengthens such a stretch (a composite takes at most three
            // bytes, its parts at least three), so the room for a window of input is that
            // window and the starter held over from the one before.
            const std::size_t limit = i + std::min<std::size_t>(size - i, kWindow);
            char* const begin = out_.room(limit - i + 8);
            char* to = begin;
            while (i < limit) {
                char32_t c = in[i];
                std::size_t length = 1;
                if (c >= 0x80) {
                    const std::size_t left = size - i;
                    if (c >= 0xC2 && c <= 0xDF && left >= 2 && (in[i + 1] & 0xC0) == 0x80) {
                        c = (c & 0x1F) << 6 | (in[i + 1] & 0x3Fu);
                        length = 2;
                    } else if ((c & 0xF0) == 0xE0 && left >= 3 && (in[i + 1] & 0xC0) == 0x80 &&
                               (in[i + 2] & 0xC0) == 0x80) {
                        c = (c & 0x0F) << 12 | (in[i + 1] & 0x3Fu) << 6 | (in[i + 2] & 0x3Fu);
                        length = 3;
                        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                            c = 0x10000; // ill-formed: ICU's
                    } else {
                        c = 0x10000; // four bytes or ill-formed: ICU's
                    }
                }
                const unsigned char entry =
                    c < 0x10000 ? table[c] : static_cast<unsigned char>(NfcData::kOther);
                const unsigned char kind = entry & 3;
                if (kind == NfcData::kOther ||
                    (kind == NfcData::kMark &&
                     (previous == NfcData::kMark || previous == NfcData::kComposite))) {
                    out_.truncate(doneOut);
                    return doneIn;
                }
                if (entry & NfcData::kSettledBit) {
                    // Nothing combines across the boundary before a settled character.
                    if (haveStarter)
                        to = Utf8::write(starter, to);
                    haveStarter = false;
                    doneIn = i;
                    doneOut = out_.size() + static_cast<std::size_t>(to - begin);
                }
                i += length;
                previous = kind;
                if (haveStarter) {
                    const UChar32 composite = data_.compose(starter, c);
                    if (composite >= 0x10000) { // none from such pairs; ICU's if one appears
                        out_.truncate(doneOut);
                        return doneIn;
                    }
                    if (composite >= 0) {
                        starter = static_cast<char32_t>(composite);
                        continue;
                    }
                    to = Utf8::write(starter, to);
                    haveStarter = false;
                }
                if (kind == NfcData::kMark) { // a mark that did not combine blocks the starter
                    to = Utf8::write(c, to);
                } else {
                    starter = c;
                    haveStarter = true;
                }
            }
            out_.commit(static_cast<std::size_t>(to - begin));
        }
        if (haveStarter) {
            char* const at = out_.room(4);
            out_.commit(static_cast<std::size_t>(Utf8::write(starter, at) - at));
        }
        return size;
    }

    static constexpr std::size_t kWindow = 16384;

    const icu::Normalizer2& nfc_;
    const NfcData& data_;
    Output& out_;
};

} // namespace

std::optional<std::string> composedProtectedNfc(std::string_view text) {
    const icu::Normalizer2& nfc = icuNormalizer(NormalForm::NFC);
    const NfcData& data = nfcData(nfc);
    if (!data.settled().usable())
        return std::nullopt;
    Output output(text.size() + text.size() / 16 + 16);
    NfcBuilder builder(nfc, data, output);
    scan::planProtectedNfc(text, data.settled(), builder);
    return output.take();
}

} // namespace UnicodeNormalization
