#include "ui/notices/WaylandShortcutHintDialog.h"

#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "platform/HotkeyCodes.h"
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

namespace {

void rememberShown() {
    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
}

QString reasonOrDefault(const QString& why) {
    return why.isEmpty() ? LocalizedMessage::kWaylandNoShortcuts() : why;
}

QString combination(const std::string& fkey, const std::vector<std::string>& modifiers) {
    return QString::fromStdString(Hotkey::describeCombination(fkey, modifiers));
}

// An unknown key name registers the A key, as the hot key itself does.
QString keyName(const std::string& fkey) {
    return Hotkey::Fkey(fkey) != Platform::HotkeyCodes::kKeyCodeA ? QString::fromStdString(fkey)
                                                                  : QStringLiteral("a");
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

QString swayBindsymLine(const std::string& fkey, const std::vector<std::string>& modifiers) {
    using namespace Platform::HotkeyCodes;
    const std::int64_t mask = Hotkey::Modifiers(&modifiers);
    QString keys;
    if (mask & kCommandBit)
        keys += QStringLiteral("Mod4+");
    if (mask & kShiftBit)
        keys += QStringLiteral("Shift+");
    if (mask & kOptionBit)
        keys += QStringLiteral("Mod1+");
    if (mask & kControlBit)
        keys += QStringLiteral("Ctrl+");
    return QStringLiteral("bindsym %1 exec %2")
        .arg(keys + keyName(fkey), Platform::XdgLaunch::convertCommand());
}

QString gnomeAccelerator(const std::string& fkey, const std::vector<std::string>& modifiers) {
    using namespace Platform::HotkeyCodes;
    const std::int64_t mask = Hotkey::Modifiers(&modifiers);
    QString accelerator;
    if (mask & kControlBit)
        accelerator += QStringLiteral("<Control>");
    if (mask & kOptionBit)
        accelerator += QStringLiteral("<Alt>");
    if (mask & kShiftBit)
        accelerator += QStringLiteral("<Shift>");
    if (mask & kCommandBit)
        accelerator += QStringLiteral("<Super>");
    return accelerator + keyName(fkey);
}

bool adviseDesktopShortcutOnce(Platform::WaylandDesktop desktop, const QString& why,
                               const std::string& fkey, const std::vector<std::string>& modifiers) {
    if (desktop != Platform::WaylandDesktop::Gnome || !Platform::Gnome::customShortcutsAvailable())
        return showWaylandShortcutHintOnce(why, shortcutAdvice(desktop, fkey, modifiers),
                                           desktop == Platform::WaylandDesktop::Sway
                                               ? swayBindsymLine(fkey, modifiers)
                                               : Platform::XdgLaunch::convertCommand());
    if (!Platform::waylandShortcutHintDue())
        return false;

    // GNOME: offer to add the custom shortcut; nothing is written unless the user asks.
    const QString keys = combination(fkey, modifiers);
    const QString command = Platform::XdgLaunch::convertCommand();
    QMessageBox* box = Platform::makeMessage(
        QMessageBox::Question, QStringLiteral("WaylandShortcutHint"),
        LocalizedMessage::kGnomeShortcutOffer(reasonOrDefault(why), keys, command,
                                              QString::fromLatin1(Platform::Gnome::kShortcutName)),
        QMessageBox::NoButton);
    QPushButton* add = box->addButton(LocalizedMessage::kAddShortcut(), QMessageBox::AcceptRole);
    QPushButton* notNow = box->addButton(LocalizedMessage::kNotNow(), QMessageBox::RejectRole);
    box->setDefaultButton(add);
    box->setEscapeButton(notNow);
    const QString accelerator = gnomeAccelerator(fkey, modifiers);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [add, accelerator, command, keys](QAbstractButton* clicked) {
                         if (clicked != add)
                             return;
                         QString failure;
                         if (Platform::Gnome::addCustomShortcut(accelerator, command, &failure)) {
                             std::fprintf(stderr, "tovalin-dove: Added the GNOME shortcut %s.\n",
                                          qPrintable(accelerator));
                             Platform::showMessage(QMessageBox::Information,
                                                   QStringLiteral("GnomeShortcutAdded"),
                                                   LocalizedMessage::kGnomeShortcutAdded(keys));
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

QString shortcutAdvice(Platform::WaylandDesktop desktop, const std::string& fkey,
                       const std::vector<std::string>& modifiers) {
    const QString keys = combination(fkey, modifiers);
    const QString command = Platform::XdgLaunch::convertCommand();
    switch (desktop) {
    case Platform::WaylandDesktop::Sway:
        return LocalizedMessage::kShortcutAdviceSway(keys, swayBindsymLine(fkey, modifiers));
    case Platform::WaylandDesktop::Kde:
        return LocalizedMessage::kShortcutAdviceKde(
            QString(keys).replace(QStringLiteral("Super"), QStringLiteral("Meta")), command);
    case Platform::WaylandDesktop::Gnome:
        return LocalizedMessage::kShortcutAdviceGnome(keys, command);
    case Platform::WaylandDesktop::Other:
        break;
    }
    return LocalizedMessage::kShortcutAdviceGeneric(keys, command);
}
