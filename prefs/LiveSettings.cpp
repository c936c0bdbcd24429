/*
 * Moves the settings between the preference store and LiveSettings. There are two read paths:
 * loadLiveSettings reads the four keys strictly and lets a missing key throw, while usable()
 * checks each stored value with a validator. With it, unusableSettings lists the bad keys from
 * kChecks and usableSettingsOrDefaults falls back one setting at a time. The extra members count
 * as off unless stored as a boolean true, and every store function changes memory only.
 */
#include "prefs/LiveSettings.h"

#include "keys/KeyCombination.h"
#include "prefs/Preferences.h"

#include <QStringList>
#include <QVariant>
#include <optional>

namespace Preferences {

namespace {

QString key(const char* name) {
    return QLatin1String(name);
}

// The hot key's defaults, as the store holds them.
const QString kDefaultFKey = QStringLiteral("F14");
const QString kDefaultModifiers = QStringLiteral("command");

// An extra member: on only when the store holds JSON true; a file from before the option
// lacks it.
bool switchedOn(const PrefsClass& prefs, const char* name) {
    try {
        const QVariant on = prefs.Get(key(name));
        // Only the exact boolean type passes: a stored string "true" or the number 1 reads as off.
        return on.typeId() == QMetaType::Bool && on.toBool();
    } catch (const PreferenceNotFoundException&) {
        return false;
    }
}

} // namespace

// These defaults match the fallbacks in usableSettingsOrDefaults; changing one without the other
// makes the two read paths disagree.
void storeDefaults(PrefsClass& prefs) {
    prefs.Set(key(kIsWarningCombiningCharacters), true);
    prefs.Set(key(kIsWarningEmojiModifiers), true);
    prefs.Set(key(kFKey), kDefaultFKey);
    prefs.Set(key(kModifiers), kDefaultModifiers);
}

void loadLiveSettings(const PrefsClass& prefs, LiveSettings& live) {
    live.IsWarningCombiningCharacters = prefs.Get(key(kIsWarningCombiningCharacters)).toBool();
    live.IsWarningEmojiModifiers = prefs.Get(key(kIsWarningEmojiModifiers)).toBool();
    live.FKey = prefs.Get(key(kFKey)).toString().toStdString();
    live.Modifiers = splitModifiers(prefs.Get(key(kModifiers)).toString());
    // The extra members never throw, so a file from before them still loads; NotifyAfterConversion
    // is not read here but by loadNotifyAfterConversion.
    live.IsWritingVariationSequences = switchedOn(prefs, kIsWritingVariationSequences);
    live.IsComposingEveryCopy = switchedOn(prefs, kIsComposingEveryCopy);
}

namespace {

bool isBool(const QVariant& v) {
    return v.metaType().id() == QMetaType::Bool;
}
bool isText(const QVariant& v) {
    return v.metaType().id() == QMetaType::QString;
}
bool isFunctionKeyName(const QVariant& v) {
    return isText(v) && Keys::parseFunctionKeyName(v.toString().toStdString()).has_value();
}
// A text of modifier names joined by ",", each one the program knows; the empty text is none.
// Anything else would leave out a modifier the user meant and grab a key more widely.
bool isModifierList(const QVariant& v) {
    return isText(v) && Keys::parseModifierNames(splitModifiers(v.toString())).has_value();
}

// The stored value of `name` when it is usable.
std::optional<QVariant> usable(const PrefsClass& prefs, const char* name,
                               bool (*check)(const QVariant&)) {
    try {
        QVariant value = prefs.Get(key(name));
        return check(value) ? std::optional(std::move(value)) : std::nullopt;
    } catch (const PreferenceNotFoundException&) {
        return std::nullopt;
    }
}

struct Check {
    const char* name;
    bool (*check)(const QVariant&);
};
// The order here, that of the struct, is the order of the keys unusableSettings returns.
constexpr Check kChecks[] = {{kIsWarningCombiningCharacters, isBool},
                             {kIsWarningEmojiModifiers, isBool},
                             {kFKey, isFunctionKeyName},
                             {kModifiers, isModifierList}};

} // namespace

QStringList unusableSettings(const PrefsClass& prefs) {
    QStringList keys;
    // Example: a store lacking FKey and Modifiers gives ["FKey", "Modifiers"]; an empty store
    // gives all four keys.
    for (const Check& c : kChecks)
        if (!usable(prefs, c.name, c.check))
            keys << key(c.name);
    return keys;
}

LiveSettings usableSettingsOrDefaults(const PrefsClass& prefs) {
    // Each setting falls back on its own: a usable stored FKey beside a numeric Modifiers keeps
    // that FKey and takes "command". The extra members keep their struct defaults, off.
    LiveSettings s;
    s.IsWarningCombiningCharacters =
        usable(prefs, kIsWarningCombiningCharacters, isBool).value_or(true).toBool();
    s.IsWarningEmojiModifiers =
        usable(prefs, kIsWarningEmojiModifiers, isBool).value_or(true).toBool();
    s.FKey =
        usable(prefs, kFKey, isFunctionKeyName).value_or(kDefaultFKey).toString().toStdString();
    s.Modifiers = splitModifiers(
        usable(prefs, kModifiers, isModifierList).value_or(kDefaultModifiers).toString());
    return s;
}

bool loadNotifyAfterConversion(const PrefsClass& prefs, bool otherwise) {
    // A stored non-boolean, such as the text "true", counts as none and gives `otherwise`.
    return usable(prefs, kNotifyAfterConversion, isBool).value_or(otherwise).toBool();
}

void storeLiveSettings(PrefsClass& prefs, const LiveSettings& live) {
    prefs.Set(key(kModifiers), joinModifiers(live.Modifiers));
    prefs.Set(key(kFKey), QString::fromStdString(live.FKey));
    prefs.Set(key(kIsWarningCombiningCharacters), live.IsWarningCombiningCharacters);
    prefs.Set(key(kIsWarningEmojiModifiers), live.IsWarningEmojiModifiers);
}

void storeWritingVariationSequences(PrefsClass& prefs, bool on) {
    prefs.Set(key(kIsWritingVariationSequences), on);
}

void storeComposingEveryCopy(PrefsClass& prefs, bool on) {
    prefs.Set(key(kIsComposingEveryCopy), on);
}

QString joinModifiers(const std::vector<std::string>& names) {
    QStringList joined;
    for (const std::string& name : names)
        joined << QString::fromStdString(name);
    // Example: {"command", "shift"} gives "command,shift"; an empty list gives the empty text.
    return joined.join(QLatin1Char(','));
}

std::vector<std::string> splitModifiers(const QString& joined) {
    std::vector<std::string> names;
    // QString::split keeps empty parts: the empty text gives one empty name, and "a,,b" gives
    // three names with an empty one between.
    for (const QString& name : joined.split(QLatin1Char(',')))
        names.push_back(name.toStdString());
    return names;
}

} // namespace Preferences
