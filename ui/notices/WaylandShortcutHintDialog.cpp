#include "ui/notices/WaylandShortcutHintDialog.h"

#include "i18n/LocalizedMessage.h"
#include "platform/gnome/GnomeCustomShortcut.h"
#include "platform/portal/WaylandShortcutHint.h"
#include "platform/qt/QtAlerts.h"
#include "platform/xdg/LaunchCommand.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

namespace {

void rememberShown() {
    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
}

QString reasonOrDefault(const QString& why) {
    return why.isEmpty() ? LocalizedMessage::kWaylandNoShortcuts() : why;
}

QString label(const Keys::KeyCombination& keys) {
    return QString::fromStdString(keys.label());
}

} // namespace

bool showWaylandShortcutHintOnce(const QString& why, const QString& advice,
                                 const QString& copyText) {
    if (!Platform::waylandShortcutHintDue())
        return false;
    QMessageBox* box =
        Platform::makeMessage(QMessageBox::Information, QStringLiteral("WaylandShortcutHint"),
                              LocalizedMessage::kWaylandShortcutHint(reasonOrDefault(why), advice));
    if (!copyText.isEmpty()) {
        // Text selected in the box is what it shows, where a command's hyphens and spaces do
        // not break lines and are not what a shell or a configuration file reads.
        QPushButton* copy =
            box->addButton(LocalizedMessage::kCopyToClipboard(), QMessageBox::ActionRole);
        copy->setObjectName(QStringLiteral("CopyToClipboard"));
        QObject::connect(copy, &QPushButton::clicked, box,
                         [copyText] { QGuiApplication::clipboard()->setText(copyText); });
        box->setEscapeButton(box->button(QMessageBox::Ok));
    }
    Platform::present(box);
    rememberShown();
    return true;
}

QString swayBindsymLine(const Keys::KeyCombination& keys) {
    return QStringLiteral("bindsym %1 exec %2")
        .arg(QString::fromStdString(keys.swayKeys()), Platform::XdgLaunch::convertCommand());
}

bool adviseDesktopShortcutOnce(Platform::WaylandDesktop desktop, const QString& why,
                               const std::string& fkey, const std::vector<std::string>& modifiers) {
    const std::optional<Keys::KeyCombination> combination =
        Keys::KeyCombination::parse(fkey, modifiers);
    if (!combination)
        return false; // no key was asked for: the settings' own warning said why
    const Keys::KeyCombination& keys = *combination;
    if (desktop != Platform::WaylandDesktop::Gnome || !Platform::Gnome::customShortcutsAvailable())
        return showWaylandShortcutHintOnce(why, shortcutAdvice(desktop, keys),
                                           desktop == Platform::WaylandDesktop::Sway
                                               ? swayBindsymLine(keys)
                                               : Platform::XdgLaunch::convertCommand());
    if (!Platform::waylandShortcutHintDue())
        return false;

    // GNOME: offer to add the custom shortcut; nothing is written unless the user asks.
    const QString keyLabel = label(keys);
    const QString command = Platform::XdgLaunch::convertCommand();
    QMessageBox* box = Platform::makeMessage(
        QMessageBox::Question, QStringLiteral("WaylandShortcutHint"),
        LocalizedMessage::kGnomeShortcutOffer(reasonOrDefault(why), keyLabel, command,
                                              QString::fromLatin1(Platform::Gnome::kShortcutName)),
        QMessageBox::NoButton);
    QPushButton* add = box->addButton(LocalizedMessage::kAddShortcut(), QMessageBox::AcceptRole);
    QPushButton* notNow = box->addButton(LocalizedMessage::kNotNow(), QMessageBox::RejectRole);
    box->setDefaultButton(add);
    box->setEscapeButton(notNow);
    const QString accelerator = QString::fromStdString(keys.gnomeAccelerator());
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [add, accelerator, command, keyLabel](QAbstractButton* clicked) {
                         if (clicked != add)
                             return;
                         QString failure;
                         if (Platform::Gnome::addCustomShortcut(accelerator, command, &failure)) {
                             std::fprintf(stderr, "tovalin-dove: Added the GNOME shortcut %s.\n",
                                          qPrintable(accelerator));
                             Platform::showMessage(QMessageBox::Information,
                                                   QStringLiteral("GnomeShortcutAdded"),
                                                   LocalizedMessage::kGnomeShortcutAdded(keyLabel));
                         } else {
                             Platform::showMessage(QMessageBox::Warning,
                                                   QStringLiteral("GnomeShortcutFailed"),
                                                   LocalizedMessage::kGnomeShortcutFailed(failure));
                         }
                     });
    Platform::present(box);
    rememberShown();
    return true;
}

QString shortcutAdvice(Platform::WaylandDesktop desktop, const Keys::KeyCombination& keys) {
    const QString keyLabel = label(keys);
    const QString command = Platform::XdgLaunch::convertCommand();
    switch (desktop) {
    case Platform::WaylandDesktop::Sway:
        return LocalizedMessage::kShortcutAdviceSway(keyLabel, swayBindsymLine(keys));
    case Platform::WaylandDesktop::Kde:
        return LocalizedMessage::kShortcutAdviceKde(QString::fromStdString(keys.kdeLabel()),
                                                    command);
    case Platform::WaylandDesktop::Gnome:
        return LocalizedMessage::kShortcutAdviceGnome(keyLabel, command);
    case Platform::WaylandDesktop::Other:
        break;
    }
    return LocalizedMessage::kShortcutAdviceGeneric(keyLabel, command);
}
