#include "prefs/Preferences.h"

#include "fileio/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace Preferences {

namespace {

// A preference file holds a handful of short members. Anything this large is not ours
// (a wrong file, or garbage), and reading it whole would only waste memory or, for a
// multi-gigabyte file, end the program; such a file is treated like invalid JSON.
constexpr std::size_t kMaxPrefsFileSize = std::size_t{16} * 1024 * 1024;

std::string message(const QString& text) {
    return text.toStdString();
}

QString kindOfFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something";
}

QString translated(const char* english) {
    return QCoreApplication::translate("Preferences::PrefsClass", english);
}

} // namespace

PreferenceNotFoundException::PreferenceNotFoundException(const QString& key)
    : std::runtime_error(message("Preference value '" + key + "' does not exist.")), mKey(key) {}

PreferenceFileError::PreferenceFileError(Kind kind, const QString& path, const QString& reason)
    : std::runtime_error(message((kind == Kind::FolderUncreatable
                                      ? QStringLiteral("Cannot create the preference folder '")
                                      : QStringLiteral("Cannot read the preference file '")) +
                                 path + "': " + reason)),
      mKind(kind), mPath(path), mReason(reason) {}

std::unique_ptr<PrefsClass> Prefs;

void Initialize(const QString& appName) {
    Prefs = std::make_unique<PrefsClass>(appName);
}

PrefsClass::PrefsClass(const QString& appName) : mAppName(appName) {}

QString PrefsClass::appFolder() const {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return {};
    return config + '/' + mAppName;
}

QVariant PrefsClass::Get(const QString& key) const {
    const auto it = mPrefs.constFind(key);
    if (it == mPrefs.constEnd())
        throw PreferenceNotFoundException(key);
    return it->toVariant();
}

void PrefsClass::Set(const QString& key, const QVariant& value) {
    mPrefs.insert(key, QJsonValue::fromVariant(value));
}

bool PrefsClass::Load() {
    const QString folder = appFolder();
    if (folder.isEmpty())
        throw PreferenceFileError(
            PreferenceFileError::Kind::FolderUncreatable, "<config>/" + mAppName,
            translated(QT_TRANSLATE_NOOP("Preferences::PrefsClass",
                                         "the configuration folder is unknown (HOME is not set)")));
    std::error_code ec;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), ec);
    if (ec)
        throw PreferenceFileError(PreferenceFileError::Kind::FolderUncreatable, folder,
                                  QString::fromStdString(ec.message()));
    mPrefsFile = folder + '/' + mAppName + ".pref";

    // Read without blocking: a named pipe would wait for a writer, a device never end.
    const FileIo::SmallFile file = FileIo::readSmallFile(
        QFile::encodeName(mPrefsFile).toStdString(), kMaxPrefsFileSize, FileIo::Links::Follow);
    using Status = FileIo::SmallFile::Status;
    switch (file.status) {
    case Status::Read:
        break;
    case Status::Missing:
    case Status::TooLarge:
        return false;
    case Status::NotRegular:
        throw PreferenceFileError(PreferenceFileError::Kind::FileUnreadable, mPrefsFile,
                                  "it is " + kindOfFile(file.mode) + ", not a regular file");
    case Status::Failed:
        throw PreferenceFileError(PreferenceFileError::Kind::FileUnreadable, mPrefsFile,
                                  QString::fromLocal8Bit(std::strerror(file.error)));
    }
    QByteArray data(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));

    data = data.trimmed();
    if (data.isEmpty())
        data = "{}";
    // QJsonDocument only takes an object or an array at the top, so the text is parsed as
    // the single element of an array: that accepts every JSON value, scalars included, and
    // still rejects anything that is not exactly one value.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson('[' + data + ']', &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        return false;
    // Valid JSON that is not an object (an array, a number, a string...) holds no settings
    // we could use; it counts as an object with no members.
    mPrefs = doc.array().first().toObject();
    return true;
}

bool PrefsClass::Save() {
    mLastSaveError.clear();
    mLastSaveReason.clear();
    try {
        if (mPrefsFile.isEmpty()) {
            mLastSaveReason = translated(
                QT_TRANSLATE_NOOP("Preferences::PrefsClass",
                                  "The preferences have no file yet (they were never loaded)."));
            mLastSaveError = mLastSaveReason;
            return false;
        }
        const auto fail = [this](const QString& reason) {
            mLastSaveReason = reason;
            mLastSaveError = "Cannot save the preferences to '" + mPrefsFile + "': " + reason;
            return false;
        };
        // QSaveFile writes a temporary file next to the target and renames it over the
        // target on commit, so a crash or a full disk never leaves half a file behind.
        QSaveFile file(mPrefsFile);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly))
            return fail(file.errorString());
        const QByteArray data = QJsonDocument(mPrefs).toJson(QJsonDocument::Indented);
        // commit() ignores an error that only shows when it flushes the write buffer (a
        // short write on a full disk), so the buffer is flushed and checked here first.
        if (file.write(data) != data.size() || !file.flush()) {
            // A short write leaves Qt without an error code ("Unknown error"), hence the hint.
            const QString reason =
                translated(QT_TRANSLATE_NOOP("Preferences::PrefsClass",
                                             "writing failed, the disk may be full (%1)"))
                    .arg(file.errorString());
            file.cancelWriting();
            return fail(reason);
        }
        if (!file.commit())
            return fail(file.errorString());
        return true;
    } catch (const std::exception& e) {
        mLastSaveReason = QString::fromUtf8(e.what());
        mLastSaveError = QString("Cannot save the preferences: ") + e.what();
    } catch (...) {
        mLastSaveReason =
            translated(QT_TRANSLATE_NOOP("Preferences::PrefsClass", "unexpected error"));
        mLastSaveError = "Cannot save the preferences: unexpected error.";
    }
    return false;
}

void PrefsClass::Remove() {
    const QString folder = appFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    mPrefsFile = folder + '/' + mAppName + ".pref";
    QFile::remove(mPrefsFile);
}

} // namespace Preferences
