#include "ui/notices/StartNotices.h"

#include "i18n/Localization.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Notifications.h"
#include "platform/qt/QtAlerts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace StartNotices {
namespace {

QString marker(const char* name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovalin-dove/") + QLatin1String(name);
}

// Without the marker the notice comes again at the next start, which is all that is lost.
void writeMarker(const QString& path, const char* what) {
    QSaveFile file(path);
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
        file.write(what) > 0 && file.commit())
        return;
    std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
}

} // namespace

QString firstRunMarker() {
    return marker("first-run-done");
}

QString noTrayHintMarker() {
    return marker("no-tray-hint-shown");
}

bool notifyOnFirstRun(bool preferenceFileExists, Platform::Notifications& notifications,
                      const QString& combination, bool trayShown) {
    if (preferenceFileExists || QFileInfo::exists(firstRunMarker()))
        return false;
    const QString body = trayShown ? LocalizedNotice::kFirstRunBody(combination)
                                   : LocalizedNotice::kFirstRunBodyNoTray(combination);
    // Without a notification daemon the notice waits for a start that has one.
    notifications.notify(LocalizedNotice::kFirstRunSummary().toStdString(),
                         Localization::plainText(body).toStdString(), [](bool shown) {
                             if (shown)
                                 writeMarker(firstRunMarker(),
                                             "Tovalin Dove has started before.\n");
                         });
    return true;
}

bool showNoTrayHintOnce() {
    if (QFileInfo::exists(noTrayHintMarker()))
        return false;
    Platform::showMessage(QMessageBox::Information, QStringLiteral("NoTrayHint"),
                          LocalizedNotice::kNoTrayHint());
    writeMarker(noTrayHintMarker(), "The hint for desktops without a tray was shown.\n");
    return true;
}

} // namespace StartNotices
