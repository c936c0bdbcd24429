/*
 * On first use, builds an ICU FilteredNormalizer2 that applies NFC only outside kProtectedRanges.
 * It then runs each text through it into a std::string by way of a byte sink.
 */
#include "text/reference/FilteredReference.h"

#include "text/ProtectedCharacters.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>

namespace UnicodeNormalization::reference {

std::string filteredProtectedNfc(std::string_view text) {
    // The static initializer runs once; the set and the normalizer it allocates are kept for the
    // rest of the process and shared by every call.
    static const icu::FilteredNormalizer2* filtered = [] {
        auto* unprotected = new icu::UnicodeSet();
        for (auto r : kProtectedRanges)
            unprotected->add(static_cast<UChar32>(r.first), static_cast<UChar32>(r.last));
        // The complement turns the protected set into the set NFC may touch; freezing makes it
        // immutable.
        unprotected->complement().freeze();
        UErrorCode status = U_ZERO_ERROR;
        return new icu::FilteredNormalizer2(*icu::Normalizer2::getNFCInstance(status),
                                            *unprotected);
    }();
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    filtered->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())),
                            sink, nullptr, status);
    return out;
}

} // namespace UnicodeNormalization::reference
