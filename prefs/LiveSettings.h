#pragma once
// The four settings as the running program holds them, and the one place that knows their
// keys in the preference store, their defaults and how each is converted to and from it.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace Preferences {
class PrefsClass;
}

struct LiveSettings {
    bool IsWarningCombiningCharacters = false;
    bool IsWarningEmojiModifiers = false;
    std::string FKey;                   // "F1" .. "F20" (keys/KeyCombination.h reads it)
    std::vector<std::string> Modifiers; // "command", "shift", "option", "control"

    // Not one of the four: an extra member of the preference file, switched in the tray menu.
    // When on, the conversion writes CJK compatibility ideographs as their standardized
    // variation sequences. Off when the file does not hold it.
    bool IsWritingVariationSequences = false;
    // The tray's "Notify after each conversion", outside the four: stored only once the user
    // has chosen, otherwise on where the display cannot show the fade.
    bool NotifyAfterConversion = false;
    // "Compose Every Copy", an extra member like the variation sequences: each plain text
    // copied is converted right away. Off when the file does not hold it.
    bool IsComposingEveryCopy = false;
};

namespace Preferences {

// The keys of the four settings in the store.
inline constexpr const char* kIsWarningCombiningCharacters = "IsWarningCombiningCharacters";
inline constexpr const char* kIsWarningEmojiModifiers = "IsWarningEmojiModifiers";
inline constexpr const char* kFKey = "FKey";
inline constexpr const char* kModifiers = "Modifiers";
// The key of the extra member.
inline constexpr const char* kIsWritingVariationSequences = "IsWritingVariationSequences";
inline constexpr const char* kNotifyAfterConversion = "NotifyAfterConversion";
inline constexpr const char* kIsComposingEveryCopy = "IsComposingEveryCopy";

// Puts the four defaults into the store (memory only): both warnings on, "F14", "command".
void storeDefaults(PrefsClass& prefs);

// Copies the four settings from the store into `live`, one after the other in the order of
// the struct, then the extra member (off unless the store holds JSON true). Throws
// PreferenceNotFoundException at the first of the four keys the store lacks; the settings
// before it have been copied by then.
void loadLiveSettings(const PrefsClass& prefs, LiveSettings& live);

// The keys of all of the four settings the store lacks or holds in a form the program cannot
// use (a boolean that is not true or false, a text that is not a text, an "FKey" that names no
// key from F1 to F20, a "Modifiers" with a name other than "command", "shift", "option" and
// "control"), in the order of the struct.
QStringList unusableSettings(const PrefsClass& prefs);
// The four settings as far as the store has them usable, the defaults for the others.
LiveSettings usableSettingsOrDefaults(const PrefsClass& prefs);

// The stored "NotifyAfterConversion", or `otherwise` when none is stored.
bool loadNotifyAfterConversion(const PrefsClass& prefs, bool otherwise);

// Writes the four settings of `live` into the store (memory only; Save writes the file).
// The extra member is left as the store holds it.
void storeLiveSettings(PrefsClass& prefs, const LiveSettings& live);

// Writes an extra member into the store (memory only).
void storeWritingVariationSequences(PrefsClass& prefs, bool on);
void storeComposingEveryCopy(PrefsClass& prefs, bool on);

// The store's form of the modifier list: the names joined by "," without spaces, and back
// (split at every ",", no trimming: " shift" is not "shift").
QString joinModifiers(const std::vector<std::string>& names);
std::vector<std::string> splitModifiers(const QString& joined);

} // namespace Preferences
