/*
 * Picks the composition data of a form and runs the scan's composer on it, returning false and
 * leaving out as it was when the data is not usable; NFD and NFKD are never composed here.
 */
#include "text/NfcComposer.h"

#include "text/CompositionData.h"
#include "text/TextScan.h"

namespace UnicodeNormalization {
namespace {

bool composeInto(compose::Form form, std::string_view text, std::string& out) {
    // The first call for a form builds its tables, so that call pays for them.
    const compose::CompositionData& data = compose::compositionData(form);
    if (!data.usable())
        return false;
    scan::composeText(data, text, out);
    return true;
}

} // namespace

bool composeProtectedNfc(std::string_view text, std::string& out) {
    return composeInto(compose::Form::kProtectedNfc, text, out);
}

bool composeForm(NormalForm form, std::string_view text, std::string& out) {
    switch (form) {
    case NormalForm::NFC:
        return composeInto(compose::Form::kNfc, text, out);
    case NormalForm::NFKC:
        return composeInto(compose::Form::kNfkc, text, out);
    case NormalForm::NFD:
    case NormalForm::NFKD:
        break;
    }
    return false;
}

} // namespace UnicodeNormalization
