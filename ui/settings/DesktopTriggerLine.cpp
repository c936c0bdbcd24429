/*
 * Builds a plain-text label that names the key the desktop holds for the hot key, and keeps it
 * current. make shows the registration's trigger at once, subscribes to its changes, and drops the
 * subscription when the label is destroyed; show hides the label while the trigger is empty.
 */
#include "ui/settings/DesktopTriggerLine.h"

#include "hotkey/Registration.h"
#include "i18n/Localization.h"
#include "i18n/Localized.h"
#include "platform/Session.h"

#include <QLabel>
#include <QPointer>

namespace DesktopTriggerLine {

namespace {

void show(QLabel* line, const std::string& trigger) {
    line->setVisible(!trigger.empty());
    if (trigger.empty())
        return;
    const QString text = Platform::currentWaylandDesktop() == Platform::WaylandDesktop::Kde
                             ? Localized::kSet_By_KDE()
                             : Localized::kSet_By_Desktop();
    line->setText(text.arg(Localization::literal(QString::fromStdString(trigger))));
}

} // namespace

QLabel* make(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("DesktopTrigger"));
    line->setWordWrap(true);
    // Plain text, so the trigger string is never read as markup.
    line->setTextFormat(Qt::PlainText);
    line->setContentsMargins(20, 12, 20, 0);
    Hotkey::Registration* registration = Hotkey::Registration::current();
    show(line, registration ? registration->desktopTrigger() : std::string());
    // Without a registration the label stays as first shown and nothing is watched.
    if (!registration)
        return line;
    // The callback checks the QPointer, so a change that arrives after the label is gone touches
    // nothing.
    QPointer<QLabel> alive(line);
    const int id = registration->watchDesktopTrigger([alive](const std::string& trigger) {
        if (alive)
            show(alive, trigger);
    });
    QObject::connect(line, &QObject::destroyed, [id] {
        // Unwatches through the registration that is current when the label goes; if there is
        // none, there is nothing to do.
        if (Hotkey::Registration* current = Hotkey::Registration::current())
            current->unwatchDesktopTrigger(id);
    });
    return line;
}

} // namespace DesktopTriggerLine
