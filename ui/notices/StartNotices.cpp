#include "ui/notices/StartNotices.h"

#include "ProductInfo.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Notifications.h"
#include "platform/qt/QtAlerts.h"
#include "platform/xdg/ShownOnceMarker.h"

#include <cstdio>

namespace StartNotices {
namespace {

const Platform::ShownOnceMarker kFirstRun("first-run-done");
const Platform::ShownOnceMarker kNoTrayHint("no-tray-hint-shown");

void writeMarker(const Platform::ShownOnceMarker& marker, const char* note) {
    if (QString error; !marker.write(note, &error))
        std::fprintf(stderr, "%s: could not write %s: %s\n", ProductInfo::kProgramName,
                     qPrintable(marker.path()), qPrintable(error));
}

} // namespace

QString firstRunMarker() {
    return kFirstRun.path();
}

QString noTrayHintMarker() {
    return kNoTrayHint.path();
}

bool notifyOnFirstRun(bool preferenceFileExists, Platform::Notifications& notifications,
                      const QString& combination, bool trayShown) {
    if (preferenceFileExists || kFirstRun.exists())
        return false;
    const QString body = trayShown ? LocalizedNotice::kFirstRunBody(combination)
                                   : LocalizedNotice::kFirstRunBodyNoTray(combination);
    // Without a notification daemon the notice waits for a start that has one.
    notifications.notify(LocalizedNotice::kFirstRunSummary().toStdString(),
                         Localization::plainText(body).toStdString(), [](bool shown) {
                             if (shown)
                                 writeMarker(kFirstRun, "Tovalin Dove has started before.\n");
                         });
    return true;
}

bool showNoTrayHintOnce() {
    if (kNoTrayHint.exists())
        return false;
    Platform::showMessage(QMessageBox::Information, QStringLiteral("NoTrayHint"),
                          LocalizedNotice::kNoTrayHint());
    writeMarker(kNoTrayHint, "The hint for desktops without a tray was shown.\n");
    return true;
}

} // namespace StartNotices
