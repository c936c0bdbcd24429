#include "Localized.h"

#include "ConversionWarnings.h"
#include "Localization.h"

#define TOVALIN_LOCALIZED(name, english)                                                   \
    QString name(const QString& language) {                                                \
        return Localization::lookup("Localized", #name, english, language);                \
    }

namespace Localized {

TOVALIN_LOCALIZED(kFound_in_clipboard_text, ConversionWarnings::kFoundInClipboardText)
TOVALIN_LOCALIZED(kExp_Combining_Character, ConversionWarnings::kCombiningCharacterDetected)
TOVALIN_LOCALIZED(kExp_Emoji_Modifier, ConversionWarnings::kEmojiModifierDetected)
TOVALIN_LOCALIZED(kSave, "Save")
TOVALIN_LOCALIZED(kCancel, "Cancel")
TOVALIN_LOCALIZED(kWarning_Combining_Characters, "Warning Combining Characters")
TOVALIN_LOCALIZED(kTovalin_Dove_Preferences, "Tovalin Dove - Preferences")
TOVALIN_LOCALIZED(kWarning_Emoji_Modifiers, "Warning Emoji Modifiers")

} // namespace Localized
