#include "UnicodeNormalization.h"

#include "ProtectedScan.h"

#include <algorithm>
#include <stdexcept>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/utf8.h>
#include <uuid/uuid.h>

namespace UnicodeNormalization {
namespace {

using GetInstance = const icu::Normalizer2* (*)(UErrorCode&);

const icu::Normalizer2& normalizer(GetInstance get) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = get(status);
    if (U_FAILURE(status) || n == nullptr)
        throw std::runtime_error(std::string("Unicode normalization is unavailable: ") +
                                 u_errorName(status));
    return *n;
}

void appendNormalized(const icu::Normalizer2& n, std::string_view text, std::string& out) {
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    n.normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                    nullptr, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode normalization failed: ") +
                                 u_errorName(status));
}

// ICU takes lengths as int32_t; longer texts go through in pieces cut where no
// normalization can reach across (before a character with a boundary before it).
void appendNormalizedAnyLength(const icu::Normalizer2& n, std::string_view text,
                               std::string& out) {
    constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
    while (text.size() > kMaxPiece) {
        std::size_t cut = kMaxPiece;
        for (; cut > 0; --cut) {
            const auto b = static_cast<unsigned char>(text[cut]);
            if (b < 0x80 || b >= 0xC0) { // a code point starts here
                UChar32 c;
                int32_t i = 0;
                const auto* p = reinterpret_cast<const uint8_t*>(text.data() + cut);
                U8_NEXT(p, i, static_cast<int32_t>(std::min<std::size_t>(4, text.size() - cut)),
                        c);
                if (c >= 0 && n.hasBoundaryBefore(c))
                    break;
            }
        }
        if (cut == 0)
            cut = kMaxPiece; // no boundary at all: a gigabyte of marks; cut anyway
        appendNormalized(n, text.substr(0, cut), out);
        text.remove_prefix(cut);
    }
    appendNormalized(n, text, out);
}

void appendNfcRun(const icu::Normalizer2& nfc, std::string_view run, std::string& out) {
    if (mayNeedNormalization(run))
        appendNormalizedAnyLength(nfc, run, out);
    else
        out.append(run);
}

} // namespace

std::string NFC_Safety(std::string_view text) {
    if (text.empty())
        return {};
    // Each protected character is a barrier: the runs between them are normalized on their
    // own and the protected characters are copied through untouched.
    const icu::Normalizer2& nfc = normalizer(&icu::Normalizer2::getNFCInstance);
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 16);
    std::size_t runStart = 0;
    for (ProtectedHit hit = findProtected(text, 0); hit.position != std::string_view::npos;
         hit = findProtected(text, runStart)) {
        appendNfcRun(nfc, text.substr(runStart, hit.position - runStart), out);
        out.append(text.substr(hit.position, hit.length));
        runStart = hit.position + hit.length;
    }
    appendNfcRun(nfc, text.substr(runStart), out);
    return out;
}

std::string NFC(std::string_view text) {
    if (text.empty())
        return {};
    return Form("NFC", text);
}

std::string Form(std::string_view form, std::string_view text) {
    if (text.empty())
        return {};
    GetInstance get = nullptr;
    if (form == "NFD")
        get = &icu::Normalizer2::getNFDInstance;
    else if (form == "NFKD")
        get = &icu::Normalizer2::getNFKDInstance;
    else if (form == "NFC")
        get = &icu::Normalizer2::getNFCInstance;
    else if (form == "NFKC")
        get = &icu::Normalizer2::getNFKCInstance;
    else
        return {};
    std::string out;
    out.reserve(text.size());
    appendNormalizedAnyLength(normalizer(get), text, out);
    return out;
}

std::string GetUUID() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return std::string(text, 36);
}

} // namespace UnicodeNormalization
