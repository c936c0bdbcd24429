/*
 * Builds the manual's terminal command and man: address from the program name and opens the
 * address, falling back to a message with the command when no viewer handles man: links.
 */
#include "ui/menus/HelpItems.h"

#include "ProductInfo.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedMessage.h"
#include "platform/qt/QtAlerts.h"

#include <QDesktopServices>
#include <QUrl>

QString manualCommand() {
    return QStringLiteral("man %1").arg(QLatin1String(ProductInfo::kProgramName));
}

QUrl manualPage() {
    return QUrl(QStringLiteral("man:%1(1)").arg(QLatin1String(ProductInfo::kProgramName)));
}

bool openManual() {
    if (!QDesktopServices::openUrl(manualPage()))
        Platform::showMessage(
            QMessageBox::Information, QStringLiteral("ManualHint"),
            LocalizedMessage::kReadManual(Localization::literal(manualCommand())));
    return true;
}
