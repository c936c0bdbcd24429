#include "text/CjkVariationSequences.h"

#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace UnicodeNormalization {
namespace {

constexpr CjkVariationSequence kTable[] = {
#include "text/CjkVariationTable.inc"
};

static_assert(std::is_sorted(std::begin(kTable), std::end(kTable),
                             [](const CjkVariationSequence& a, const CjkVariationSequence& b) {
                                 return a.compatibility < b.compatibility;
                             }),
              "the generated table must be ordered by the compatibility ideograph");

// Compatibility ideographs lie in U+F900…U+FAFF (UTF-8 EF A4 80 … EF AB BF) and
// U+2F800…U+2FA1F (F0 AF A0 80 … F0 AF A8 9F); only these lead bytes need a closer look.
constexpr unsigned char kLeadBmp = 0xEF;
constexpr unsigned char kLeadSupplementary = 0xF0;

// The entries ordered by their sequences, for reading sequences back.
const std::vector<const CjkVariationSequence*>& bySequence() {
    static const std::vector<const CjkVariationSequence*> index = [] {
        std::vector<const CjkVariationSequence*> entries;
        for (const CjkVariationSequence& e : kTable)
            entries.push_back(&e);
        std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
            return std::pair(a->base, a->selector) < std::pair(b->base, b->selector);
        });
        return entries;
    }();
    return index;
}

const CjkVariationSequence* findBySequence(char32_t base, char32_t selector) {
    const auto& index = bySequence();
    const auto it =
        std::lower_bound(index.begin(), index.end(), std::pair(base, selector),
                         [](const CjkVariationSequence* e, std::pair<char32_t, char32_t> v) {
                             return std::pair(e->base, e->selector) < v;
                         });
    return it != index.end() && (*it)->base == base && (*it)->selector == selector ? *it : nullptr;
}

std::size_t findByte(std::string_view s, std::size_t from, unsigned char byte) {
    if (from >= s.size())
        return s.size();
    const void* hit = std::memchr(s.data() + from, byte, s.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - s.data()) : s.size();
}

} // namespace

std::span<const CjkVariationSequence> cjkVariationSequences() {
    return kTable;
}

const CjkVariationSequence* findCjkVariationSequence(char32_t c) {
    const auto* it = std::lower_bound(
        std::begin(kTable), std::end(kTable), c,
        [](const CjkVariationSequence& e, char32_t value) { return e.compatibility < value; });
    return it != std::end(kTable) && it->compatibility == c ? it : nullptr;
}

std::string WriteCjkVariationSequences(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    std::size_t nextBmp = findByte(text, 0, kLeadBmp);
    std::size_t nextSupplementary = findByte(text, 0, kLeadSupplementary);
    while (true) {
        const std::size_t at = std::min(nextBmp, nextSupplementary);
        if (at == text.size())
            break;
        const Utf8::Decoded d = Utf8::decodeAt(text, at);
        if (const CjkVariationSequence* e =
                d.valid ? findCjkVariationSequence(d.codePoint) : nullptr) {
            if (out.empty())
                out.reserve(text.size() + text.size() / 8);
            out.append(text, copied, at - copied);
            Utf8::append(out, e->base);
            Utf8::append(out, e->selector);
            copied = at + d.length;
        }
        if (at == nextBmp)
            nextBmp = findByte(text, at + 1, kLeadBmp);
        if (at == nextSupplementary)
            nextSupplementary = findByte(text, at + 1, kLeadSupplementary);
    }
    if (copied == 0)
        return std::string(text);
    out.append(text, copied);
    return out;
}

std::string ReadCjkVariationSequences(std::string_view text) {
    // The selectors are variation selectors U+FE00…U+FE0F (UTF-8 EF B8 80 … EF B8 8F); each
    // one found is looked up with the code point before it.
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = findByte(text, 0, kLeadBmp); at < text.size();
         at = findByte(text, at + 1, kLeadBmp)) {
        const Utf8::Decoded selector = Utf8::decodeAt(text, at);
        if (!selector.valid || selector.codePoint < 0xFE00 || selector.codePoint > 0xFE0F ||
            at == copied)
            continue;
        std::size_t start = at - 1;
        while (start > copied && at - start < 4 &&
               Utf8::isContinuation(static_cast<unsigned char>(text[start])))
            --start;
        const Utf8::Decoded base = Utf8::decodeAt(text, start);
        if (!base.valid || start + base.length != at)
            continue;
        if (const CjkVariationSequence* e = findBySequence(base.codePoint, selector.codePoint)) {
            out.append(text, copied, start - copied);
            Utf8::append(out, e->compatibility);
            copied = at + selector.length;
        }
    }
    if (copied == 0)
        return std::string(text);
    out.append(text, copied);
    return out;
}

std::string NFC_Safety_SVS(std::string_view text) {
    // A compatibility ideograph is protected: nothing composes with it and nothing is
    // reordered across it. Its sequence starts with a unified ideograph, which composes with
    // nothing, and the selector is a starter. So replacing after protected NFC gives the
    // same text as replacing first and normalizing the sequences along.
    return WriteCjkVariationSequences(NFC_Safety(text));
}

} // namespace UnicodeNormalization
