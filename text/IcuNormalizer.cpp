/*
 * Wraps ICU's Normalizer2: fetches the four standard instances, throwing std::runtime_error with
 * ICU's error name when one cannot be had, looks up form names, and normalizes UTF-8 into a byte
 * sink. Texts longer than 2^30 bytes go through in pieces, each cut before a character that has a
 * normalization boundary before it, so every piece fits ICU's int32_t lengths.
 */
#include "text/IcuNormalizer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unicode/utf8.h>

namespace UnicodeNormalization {
namespace {

using GetInstance = const icu::Normalizer2* (*)(UErrorCode&);

const icu::Normalizer2& instance(GetInstance get) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = get(status);
    if (U_FAILURE(status) || n == nullptr)
        throw std::runtime_error(std::string("Unicode normalization is unavailable: ") +
                                 u_errorName(status));
    return *n;
}

void appendPiece(const icu::Normalizer2& n, std::string_view text, icu::ByteSink& out) {
    UErrorCode status = U_ZERO_ERROR;
    // Options 0 and no Edits object: only the normalized bytes are produced.
    n.normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), out,
                    nullptr, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode normalization failed: ") +
                                 u_errorName(status));
}

} // namespace

const icu::Normalizer2& icuNormalizer(NormalForm form) {
    switch (form) {
    case NormalForm::NFD:
        return instance(&icu::Normalizer2::getNFDInstance);
    case NormalForm::NFKD:
        return instance(&icu::Normalizer2::getNFKDInstance);
    case NormalForm::NFKC:
        return instance(&icu::Normalizer2::getNFKCInstance);
    case NormalForm::NFC:
        break;
    }
    return instance(&icu::Normalizer2::getNFCInstance);
}

std::optional<NormalForm> normalFormNamed(std::string_view name) {
    for (const NamedForm& named : kNormalForms)
        if (named.name == name)
            return named.form;
    return std::nullopt;
}

void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, icu::ByteSink& out) {
    constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
    // Each pass removes at most 2^30 bytes; whatever is left at the end goes through in one call.
    while (text.size() > kMaxPiece) {
        // Cut before a character with a boundary before it.
        std::size_t cut = kMaxPiece;
        // Steps back from byte 2^30, which exists because the text is longer; ASCII bytes and
        // bytes 0xC0 and above are the only ones tried as character starts.
        for (; cut > 0; --cut) {
            const auto b = static_cast<unsigned char>(text[cut]);
            if (b < 0x80 || b >= 0xC0) { // a code point starts here
                UChar32 c;
                int32_t i = 0;
                const auto* p = reinterpret_cast<const uint8_t*>(text.data() + cut);
                // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's macro
                U8_NEXT(p, i, static_cast<int32_t>(std::min<std::size_t>(4, text.size() - cut)), c);
                // A negative c marks an ill-formed sequence, which is passed over like a character
                // without a boundary.
                if (c >= 0 && n.hasBoundaryBefore(c))
                    break;
            }
        }
        // Without any boundary the cut may split a run that ICU would have reordered or composed
        // across the two pieces.
        if (cut == 0)
            cut = kMaxPiece; // no boundary at all: a gigabyte of marks; cut anyway
        appendPiece(n, text.substr(0, cut), out);
        text.remove_prefix(cut);
    }
    appendPiece(n, text, out);
}

// StringByteSink appends to out, keeping what it already held.
void appendIcuNormalized(const icu::Normalizer2& n, std::string_view text, std::string& out) {
    icu::StringByteSink<std::string> sink(&out);
    appendIcuNormalized(n, text, sink);
}

} // namespace UnicodeNormalization
