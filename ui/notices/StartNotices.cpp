/*
 * Keeps the once-only state of a start in two Platform::ShownOnceMarker files: whether the first
 * start's notification was shown and whether the no-tray hint was. StartMessages uses these
 * functions as its defaults for any service left empty.
 */
#include "ui/notices/StartNotices.h"

#include "ProductInfo.h"
#include "i18n/LocalizedNotice.h"
#include "platform/qt/QtAlerts.h"
#include "platform/xdg/ShownOnceMarker.h"

#include <cstdio>

namespace StartNotices {
namespace {

const Platform::ShownOnceMarker kFirstRun("first-run-done");
const Platform::ShownOnceMarker kNoTrayHint("no-tray-hint-shown");

// A failed write only prints to stderr; callers go on, and the message may show again next start.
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

bool firstRunDone() {
    return kFirstRun.exists();
}

void markFirstRunDone() {
    writeMarker(kFirstRun, "Tovalin Dove has started before.\n");
}

void markNoTrayHintShown() {
    writeMarker(kNoTrayHint, "The hint for desktops without a tray was shown.\n");
}

// Returns false without showing anything once the marker exists. The marker is written only after
// the message has been shown.
bool showNoTrayHintOnce() {
    if (kNoTrayHint.exists())
        return false;
    Platform::showMessage(QMessageBox::Information, QStringLiteral("NoTrayHint"),
                          LocalizedNotice::kNoTrayHint());
    markNoTrayHintShown();
    return true;
}

} // namespace StartNotices
