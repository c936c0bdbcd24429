#include "ui/notices/WaylandShortcutHintDialog.h"

#include "i18n/LocalizedMessage.h"
#include "platform/portal/WaylandShortcutHint.h"
#include "platform/qt/QtAlerts.h"

#include <QString>
#include <cstdio>

bool showWaylandShortcutHintOnce() {
    if (!Platform::waylandShortcutHintDue())
        return false;

    Platform::showMessage(QMessageBox::Information, QStringLiteral("WaylandShortcutHint"),
                          LocalizedMessage::kWaylandShortcutHint());

    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
    return true;
}
