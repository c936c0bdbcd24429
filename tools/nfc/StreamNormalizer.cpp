#include "tools/nfc/StreamNormalizer.h"

#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"

namespace {

const icu::Normalizer2* boundaryNormalizer(const std::string& form) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = form == "NFD"    ? icu::Normalizer2::getNFDInstance(status)
                                : form == "NFKD" ? icu::Normalizer2::getNFKDInstance(status)
                                : form == "NFKC" ? icu::Normalizer2::getNFKCInstance(status)
                                                 : icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

} // namespace

StreamNormalizer::StreamNormalizer(const std::string& form, const FilterSizes& sizes, Sink sink)
    : boundaries_(boundaryNormalizer(form)), sink_(std::move(sink)), minimumRun_(sizes.minimumRun) {
    if (form.empty())
        transform_ = [](std::string_view t) { return UnicodeNormalization::NFC_Safety(t); };
    else
        transform_ = [form](std::string_view t) { return UnicodeNormalization::Form(form, t); };
}

std::size_t StreamNormalizer::lastCut(std::string_view text) const {
    // Walk back over at most a few kilobytes: a boundary is almost always close by. Text
    // without one (a long run of combining marks) waits for more input.
    const std::size_t stop = text.size() > 4096 ? text.size() - 4096 : 0;
    for (std::size_t i = text.size(); i-- > stop && i > 0;) {
        if (Utf8::isContinuation(static_cast<unsigned char>(text[i])))
            continue;
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (!d.valid)
            continue; // a character cut by the end of the piece
        if (UnicodeNormalization::isProtected(d.codePoint) ||
            boundaries_->hasBoundaryBefore(static_cast<UChar32>(d.codePoint)))
            return i;
    }
    return 0;
}

void StreamNormalizer::push(std::string_view piece) {
    pending_.append(piece);
    if (pending_.size() < minimumRun_)
        return;
    const std::size_t cut = lastCut(pending_);
    if (cut == 0)
        return;
    sink_(transform_(std::string_view(pending_).substr(0, cut)));
    pending_.erase(0, cut);
}

void StreamNormalizer::finish() {
    if (!pending_.empty())
        sink_(transform_(pending_));
    pending_.clear();
}
