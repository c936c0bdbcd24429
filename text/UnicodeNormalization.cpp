#include "text/UnicodeNormalization.h"

#include "text/IcuNormalizer.h"
#include "text/NfcComposer.h"
#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace UnicodeNormalization {
namespace {

// Offset of the first character at or after `from` that is protected, or text.size().
std::size_t nextProtected(std::string_view text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size()) {
        if (i + 8 <= text.size()) { // ASCII holds no protected character: eight bytes at once
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (d.valid && isProtected(d.codePoint))
            return i;
        i += d.length;
    }
    return text.size();
}

void normalizeInto(NormalForm f, std::string_view text, std::string& out) {
    if (text.empty())
        return out.clear();
    if (composeForm(f, text, out))
        return;
    out.clear();
    out.reserve(text.size());
    appendIcuNormalized(icuNormalizer(f), text, out);
}

} // namespace

std::string NFC_Safety(std::string_view text) {
    std::string out;
    NFC_Safety(text, out);
    return out;
}

void NFC_Safety(std::string_view text, std::string& out) {
    if (text.empty())
        return out.clear();
    if (composeProtectedNfc(text, out))
        return;
    // The plain way: each protected character is a barrier, the runs between them are
    // normalized on their own and the protected characters are copied through untouched.
    const icu::Normalizer2& nfc = icuNormalizer(NormalForm::NFC);
    out.clear();
    out.reserve(text.size() + text.size() / 16 + 16);
    for (std::size_t runStart = 0;;) {
        const std::size_t hit = nextProtected(text, runStart);
        appendIcuNormalized(nfc, text.substr(runStart, hit - runStart), out);
        if (hit == text.size())
            break;
        const std::size_t length = Utf8::decodeAt(text, hit).length;
        out.append(text.substr(hit, length));
        runStart = hit + length;
    }
}

std::string NFC(std::string_view text) {
    std::string out;
    normalizeInto(NormalForm::NFC, text, out);
    return out;
}

std::string Form(std::string_view form, std::string_view text) {
    std::string out;
    Form(form, text, out);
    return out;
}

void Form(std::string_view form, std::string_view text, std::string& out) {
    const std::optional<NormalForm> named = normalFormNamed(form);
    if (!named)
        return out.clear();
    normalizeInto(*named, text, out);
}

} // namespace UnicodeNormalization
