#include "ui/notices/WaylandShortcutHintDialog.h"

#include "hotkey/Hotkey.h"
#include "platform/HotkeyCodes.h"
#include "platform/gnome/GnomeCustomShortcut.h"
#include "platform/portal/WaylandShortcutHint.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdio>

QString waylandShortcutHint(const QString& why, const QString& advice) {
    const QString reason =
        why.isEmpty() ? QStringLiteral("This Wayland desktop offers no global shortcuts.") : why;
    const QString how = !advice.isEmpty()
                            ? advice
                            : QStringLiteral("To convert the clipboard from anywhere, add a custom "
                                             "shortcut in your desktop's keyboard settings that "
                                             "runs this command:\n\n"
                                             "    tovalin-dove --convert");
    return reason +
           QStringLiteral(" So Tovalin Dove sees its hot key only while one of its own windows "
                          "or another X11 window is active.\n\n") +
           how + QStringLiteral("\n\nThis message is shown only once.");
}

QString waylandShortcutHintLine() {
    return QStringLiteral("On this Wayland desktop, bind the command “tovalin-dove --convert” to "
                          "a key in the desktop's keyboard settings to convert from anywhere.");
}

namespace {

// A message that does not wait for the user, in front.
QMessageBox* showMessage(QMessageBox::Icon icon, const QString& text, const QString& name) {
    auto* box =
        new QMessageBox(icon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void present(QMessageBox* box) {
    if (box->buttons().isEmpty())
        box->addButton(QMessageBox::Ok);
    box->show();
    box->raise();
    box->activateWindow();
}

void rememberShown() {
    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
}

} // namespace

bool showWaylandShortcutHintOnce(const QString& why, const QString& advice) {
    if (!Platform::waylandShortcutHintDue())
        return false;

    const QString hint = waylandShortcutHint(why, advice);
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(hint));
    present(showMessage(QMessageBox::Information, hint, QStringLiteral("WaylandShortcutHint")));
    rememberShown();
    return true;
}

namespace {

const QString kCommand = QStringLiteral("tovalin-dove --convert");

QString combination(const std::string& fkey, const std::vector<std::string>& modifiers) {
    return QString::fromStdString(Hotkey::describeCombination(fkey, modifiers));
}

} // namespace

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
    // An unknown key name registers the A key, as the hot key itself does.
    keys += Hotkey::Fkey(fkey) != kKeyCodeA ? QString::fromStdString(fkey) : QStringLiteral("a");
    return QStringLiteral("bindsym %1 exec %2").arg(keys, convertCommand());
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
    // An unknown key name registers the A key, as the hot key itself does.
    return accelerator +
           (Hotkey::Fkey(fkey) != kKeyCodeA ? QString::fromStdString(fkey) : QStringLiteral("a"));
}

QString convertCommand() {
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QString inPath = QStandardPaths::findExecutable(self.fileName());
    if (!inPath.isEmpty() && QFileInfo(inPath).canonicalFilePath() == self.canonicalFilePath())
        return kCommand;
    // Not the program the PATH finds: its own path, quoted for a shell-like command line.
    QString path = self.absoluteFilePath();
    path.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + path + QStringLiteral("' --convert");
}

bool adviseDesktopShortcutOnce(Platform::WaylandDesktop desktop, const QString& why,
                               const std::string& fkey, const std::vector<std::string>& modifiers) {
    if (desktop != Platform::WaylandDesktop::Gnome || !Platform::Gnome::customShortcutsAvailable())
        return showWaylandShortcutHintOnce(why, shortcutAdvice(desktop, fkey, modifiers));
    if (!Platform::waylandShortcutHintDue())
        return false;

    // GNOME: offer to add the custom shortcut; nothing is written unless the user asks.
    const QString keys = combination(fkey, modifiers);
    const QString command = convertCommand();
    const QString offer =
        QStringLiteral(
            "Tovalin Dove can add a custom shortcut to GNOME's keyboard settings for you: %1 "
            "will then run this command from anywhere:\n\n"
            "    %2\n\n"
            "You can change or remove it any time in Settings, Keyboard, View and Customize "
            "Shortcuts, Custom Shortcuts (\"%3\").")
            .arg(keys, command, QString::fromLatin1(Platform::Gnome::kShortcutName));
    const QString reason =
        why.isEmpty() ? QStringLiteral("This Wayland desktop offers no global shortcuts.") : why;
    const QString text = reason +
                         QStringLiteral(" So Tovalin Dove sees its hot key only while one of its "
                                        "own windows or another X11 window is active.\n\n") +
                         offer;
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(text));
    QMessageBox* box =
        showMessage(QMessageBox::Question, text, QStringLiteral("WaylandShortcutHint"));
    QPushButton* add = box->addButton(QStringLiteral("&Add Shortcut"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("&Not Now"), QMessageBox::RejectRole);
    box->setDefaultButton(add);
    const QString accelerator = gnomeAccelerator(fkey, modifiers);
    QObject::connect(
        box, &QMessageBox::buttonClicked, box,
        [add, accelerator, command, keys](QAbstractButton* clicked) {
            if (clicked != add)
                return;
            QString why;
            if (Platform::Gnome::addCustomShortcut(accelerator, command, &why)) {
                std::fprintf(stderr, "tovalin-dove: Added the GNOME shortcut %s.\n",
                             qPrintable(accelerator));
                present(showMessage(
                    QMessageBox::Information,
                    QStringLiteral("%1 now converts the clipboard from anywhere.").arg(keys),
                    QStringLiteral("GnomeShortcutAdded")));
            } else {
                std::fprintf(stderr, "tovalin-dove: Could not add the GNOME shortcut: %s\n",
                             qPrintable(why));
                present(showMessage(QMessageBox::Warning,
                                    QStringLiteral("The shortcut could not be added: %1").arg(why),
                                    QStringLiteral("GnomeShortcutFailed")));
            }
        });
    present(box);
    rememberShown();
    return true;
}

QString shortcutAdvice(Platform::WaylandDesktop desktop, const std::string& fkey,
                       const std::vector<std::string>& modifiers) {
    const QString keys = combination(fkey, modifiers);
    switch (desktop) {
    case Platform::WaylandDesktop::Sway:
        return QStringLiteral(
                   "To convert the clipboard from anywhere with %1, add this line to your sway "
                   "configuration (~/.config/sway/config) and reload it (swaymsg reload):\n\n"
                   "    %2\n\n"
                   "If the key types another key name on your keyboard layout (Debian's default "
                   "layout names F13 to F20 XF86Tools, XF86Launch5 and so on), write that name "
                   "instead.")
            .arg(keys, swayBindsymLine(fkey, modifiers));
    case Platform::WaylandDesktop::Kde:
        return QStringLiteral("To convert the clipboard from anywhere, open System Settings, "
                              "Shortcuts, choose Add New, Command or Script, enter this "
                              "command and give it the key %1:\n\n"
                              "    %2")
            .arg(QString(keys).replace(QStringLiteral("Super"), QStringLiteral("Meta")), kCommand);
    case Platform::WaylandDesktop::Gnome:
        return QStringLiteral("To convert the clipboard from anywhere, open Settings, Keyboard, "
                              "View and Customize Shortcuts, Custom Shortcuts, and add one with "
                              "this command and the key %1:\n\n"
                              "    %2")
            .arg(keys, kCommand);
    case Platform::WaylandDesktop::Other:
        break;
    }
    return QStringLiteral("To convert the clipboard from anywhere, add a custom shortcut in your "
                          "desktop's keyboard settings that runs this command, with the key "
                          "%1:\n\n"
                          "    %2")
        .arg(keys, kCommand);
}
