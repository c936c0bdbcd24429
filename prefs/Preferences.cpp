#include "prefs/Preferences.h"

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
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Preferences {

namespace {

// A preference file holds a handful of short members. Anything this large is not ours
// (a wrong file, or garbage), and reading it whole would only waste memory or, for a
// multi-gigabyte file, end the program; such a file is treated like invalid JSON.
constexpr qint64 kMaxPrefsFileSize = qint64{16} * 1024 * 1024;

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

    // Opened without blocking and checked before anything is read: opening a named pipe
    // would otherwise wait for a writer, and reading a device never ends.
    const QByteArray path = QFile::encodeName(mPrefsFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false; // no file (or a link to nothing)
        throw PreferenceFileError(PreferenceFileError::Kind::FileUnreadable, mPrefsFile,
                                  QString::fromLocal8Bit(std::strerror(errno)));
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw PreferenceFileError(PreferenceFileError::Kind::FileUnreadable, mPrefsFile,
                                  "it is " + kindOfFile(info.st_mode) + ", not a regular file");
    if (file.size() > kMaxPrefsFileSize)
        return false;
    // Read one byte past the limit: a file that grew since size() is caught here too.
    QByteArray data = file.read(kMaxPrefsFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw PreferenceFileError(PreferenceFileError::Kind::FileUnreadable, mPrefsFile,
                                  file.errorString());
    if (data.size() > kMaxPrefsFileSize)
        return false;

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
