#include "prefs/LiveSettings.h"

#include "prefs/Preferences.h"

#include <QStringList>

namespace Preferences {

namespace {

QString key(const char* name) {
    return QLatin1String(name);
}

} // namespace

void storeDefaults(PrefsClass& prefs) {
    prefs.Set(key(kIsWarningCombiningCharacters), true);
    prefs.Set(key(kIsWarningEmojiModifiers), true);
    prefs.Set(key(kFKey), QStringLiteral("F14"));
    prefs.Set(key(kModifiers), QStringLiteral("command"));
}

void loadLiveSettings(const PrefsClass& prefs, LiveSettings& live) {
    live.IsWarningCombiningCharacters = prefs.Get(key(kIsWarningCombiningCharacters)).toBool();
    live.IsWarningEmojiModifiers = prefs.Get(key(kIsWarningEmojiModifiers)).toBool();
    live.FKey = prefs.Get(key(kFKey)).toString().toStdString();
    live.Modifiers = splitModifiers(prefs.Get(key(kModifiers)).toString());
    try {
        const QVariant on = prefs.Get(key(kIsWritingVariationSequences));
        live.IsWritingVariationSequences = on.typeId() == QMetaType::Bool && on.toBool();
    } catch (const PreferenceNotFoundException&) {
        live.IsWritingVariationSequences = false; // a file from before the option
    }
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

QString joinModifiers(const std::vector<std::string>& names) {
    QStringList joined;
    for (const std::string& name : names)
        joined << QString::fromStdString(name);
    return joined.join(QLatin1Char(','));
}

std::vector<std::string> splitModifiers(const QString& joined) {
    std::vector<std::string> names;
    for (const QString& name : joined.split(QLatin1Char(',')))
        names.push_back(name.toStdString());
    return names;
}

} // namespace Preferences
