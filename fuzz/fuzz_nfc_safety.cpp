// Protected NFC, NFC and NFKC on any bytes: never crash, and give what ICU gives: protected
// NFC what the plain algorithm gives (ICU on each run between protected characters) and, on
// UTF-8, what ICU's filtered normalizer gives; NFC and NFKC what ICU's normalizers give. On
// UTF-8, protected NFC is also idempotent and keeps the protected characters in their order.

#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"
#include "text/reference/FilteredReference.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace {

std::u32string protectedSequence(std::string_view s) {
    std::u32string found;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(s, i);
        if (UnicodeNormalization::isProtected(d.codePoint) && d.valid)
            found += d.codePoint;
        i += d.length;
    }
    return found;
}

std::string icuNormalized(const icu::Normalizer2* (*instance)(UErrorCode&), std::string_view s) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    instance(status)->normalizeUTF8(0, icu::StringPiece(s.data(), static_cast<int32_t>(s.size())),
                                    sink, nullptr, status);
    return out;
}

// ICU's NFC on every run between protected characters, the runs found one character at a
// time.
std::string plainProtectedNfc(std::string_view s) {
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(s, i);
        if (d.valid && UnicodeNormalization::isProtected(d.codePoint)) {
            out += icuNormalized(&icu::Normalizer2::getNFCInstance, s.substr(run, i - run));
            out += s.substr(i, d.length);
            run = i + d.length;
        }
        i += d.length;
    }
    return out + icuNormalized(&icu::Normalizer2::getNFCInstance, s.substr(run));
}

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string output = UnicodeNormalization::NFC_Safety(input);
    require(output == plainProtectedNfc(input));
    require(UnicodeNormalization::Form("NFC", input) ==
            icuNormalized(&icu::Normalizer2::getNFCInstance, input));
    require(UnicodeNormalization::Form("NFKC", input) ==
            icuNormalized(&icu::Normalizer2::getNFKCInstance, input));
    if (Utf8::firstInvalid(input))
        return 0;
    require(output == UnicodeNormalization::reference::filteredProtectedNfc(input));
    require(UnicodeNormalization::NFC_Safety(output) == output);
    require(protectedSequence(output) == protectedSequence(input));
    return 0;
}
