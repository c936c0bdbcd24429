#include "text/NfcComposer.h"

#include "text/CompositionData.h"
#include "text/TextScan.h"

namespace UnicodeNormalization {
namespace {

std::optional<std::string> composed(compose::Form form, std::string_view text) {
    const compose::CompositionData& data = compose::compositionData(form);
    if (!data.usable())
        return std::nullopt;
    std::string out;
    scan::composeText(data, text, out);
    return out;
}

} // namespace

std::optional<std::string> composedProtectedNfc(std::string_view text) {
    return composed(compose::Form::kProtectedNfc, text);
}

std::optional<std::string> composedForm(NormalForm form, std::string_view text) {
    switch (form) {
    case NormalForm::NFC:
        return composed(compose::Form::kNfc, text);
    case NormalForm::NFKC:
        return composed(compose::Form::kNfkc, text);
    case NormalForm::NFD:
    case NormalForm::NFKD:
        break;
    }
    return std::nullopt;
}

} // namespace UnicodeNormalization
