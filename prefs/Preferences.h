#pragma once
// The preference store: one JSON object kept in memory and, on request, read from and
// written to <config>/<appName>/<appName>.pref (config = $XDG_CONFIG_HOME, ~/.config).

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace Preferences {

// Thrown by Get for a key the settings object does not hold.
class PreferenceNotFoundException : public std::runtime_error {
public:
    explicit PreferenceNotFoundException(const QString& key);
    QString key() const { return mKey; }

private:
    QString mKey;
};

// Thrown by Load when the preference folder cannot be created, or the file exists but is
// not a regular file (a folder, a named pipe, a device) or cannot be read. what() names the
// path and the reason.
class PreferenceFileError : public std::runtime_error {
public:
    enum class Kind { FolderUncreatable, FileUnreadable };
    PreferenceFileError(Kind kind, const QString& path, const QString& reason);
    Kind kind() const { return mKind; }
    QString path() const { return mPath; }
    QString reason() const { return mReason; }

private:
    Kind mKind;
    QString mPath;
    QString mReason;
};

class PrefsClass {
public:
    explicit PrefsClass(const QString& appName);

    // The member's value (JSON true/false -> bool, string -> QString, number -> double).
    // Throws PreferenceNotFoundException when the key is missing.
    QVariant Get(const QString& key) const;
    QVariant operator[](const QString& key) const { return Get(key); }

    // Creates the folder if needed and reads the file. False, settings unchanged, when the
    // file is missing or not valid JSON; throws PreferenceFileError as described above.
    bool Load();
    // Atomically replaces the file with the settings as indented JSON. False (and
    // lastSaveError() set) on any failure; the old file then stays as it was. Never throws.
    bool Save();
    // Stores the value in memory only; Save writes it.
    void Set(const QString& key, const QVariant& value);
    // Deletes the file if the folder exists. The settings in memory stay.
    void Remove();

    QString prefsFile() const { return mPrefsFile; }
    QString lastSaveError() const { return mLastSaveError; }
    // The reason alone, in the user's language where it is the program's own words.
    QString lastSaveReason() const { return mLastSaveReason; }

private:
    QString appFolder() const;

    QJsonObject mPrefs;
    QString mPrefsFile;
    QString mAppName;
    QString mLastSaveError;
    QString mLastSaveReason;
};

// The program-wide store; empty until Initialize.
extern std::unique_ptr<PrefsClass> Prefs;
void Initialize(const QString& appName);

} // namespace Preferences
