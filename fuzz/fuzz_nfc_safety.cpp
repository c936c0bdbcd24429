// Protected NFC on any bytes: never crashes; on UTF-8 it is idempotent, keeps the protected
// characters in their order, and equals plain NFC when there are none.

#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string output = UnicodeNormalization::NFC_Safety(input);
    if (Utf8::firstInvalid(input))
        return 0;
    require(UnicodeNormalization::NFC_Safety(output) == output);
    const std::u32string kept = protectedSequence(input);
    require(protectedSequence(output) == kept);
    if (kept.empty())
        require(output == UnicodeNormalization::NFC(input));
    return 0;
}
