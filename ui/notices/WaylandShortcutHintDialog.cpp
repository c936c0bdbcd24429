/*
 * Tells the user once how to get the hot key on a Wayland desktop whose global shortcuts give
 * none. adviseDesktopShortcutOnce parses the combination and chooses a path by desktop. On sway it
 * binds the key in the running compositor and then hints at the configuration line. On GNOME with
 * writable custom shortcuts it either moves an existing shortcut without a message or offers to
 * add one. Elsewhere it shows shortcutAdvice through showWaylandShortcutHintOnce. Each hint or
 * offer writes the platform's marker right after it is presented, and KeySettled hears how the
 * desktop's part ended, at once or, for the GNOME offer, when the user answers.
 */
#include "ui/notices/WaylandShortcutHintDialog.h"

#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/gnome/GnomeCustomShortcut.h"
#include "platform/keymap/SessionKeymap.h"
#include "platform/portal/WaylandShortcutHint.h"
#include "platform/qt/QtAlerts.h"
#include "platform/sway/SwayBinding.h"
#include "platform/xdg/LaunchCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

namespace {

// A failed marker write is only logged to standard error; the message already on screen stays, and
// the caller still gets it.
void rememberShown() {
    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
}

// An empty reason means the desktop offers no global shortcuts at all, so the stock sentence for
// that case stands in.
QString reasonOrDefault(const QString& why) {
    return why.isEmpty() ? LocalizedMessage::kWaylandNoShortcuts() : why;
}

QString label(const Keys::KeyCombination& keys) {
    return QString::fromStdString(keys.label());
}

// Through the program's own clipboard service: Qt's clipboard would be XWayland's under a
// Wayland compositor, which the compositor's clients do not paste from.
void copyToClipboard(const HintClipboard& copyTo, const QString& text) {
    // A refused write is reported on standard error and, when alerts were given, to the user; the
    // exception never leaves the button's handler.
    try {
        copyTo.clipboard->setPlainText(text.toStdString());
    } catch (const Platform::ClipboardError& e) {
        std::fprintf(stderr, "tovalin-dove: %s\n", e.what());
        if (copyTo.alerts)
            copyTo.alerts->showError(e.what());
    }
}

} // namespace

// Declared ahead of its definition further down, because bindOnSway uses it first.
QString swayBindingLine(const Keys::KeyCombination& keys, const Keys::PhysicalKey& key);

namespace {

// Binds the combination in the running sway, then hints once at the line that keeps it.
QMessageBox* bindOnSway(const QString& why, const Keys::KeyCombination& keys,
                        const HintClipboard& copyTo, const KeySettled& settled) {
    // The key is named as the session's keymap has it, so the live binding and the line shown both
    // match what sway sees.
    const Keys::PhysicalKey key = Platform::sessionPhysicalKey(keys);
    const QString line = swayBindingLine(keys, key);
    QString failure;
    // The binding is made before the due check in showWaylandShortcutHintOnce, so a changed key
    // reaches the running sway even when no hint follows.
    const bool bound = Platform::Sway::bindCommand(QString::fromStdString(keys.swayBinding(key)),
                                                   Platform::XdgLaunch::convertCommand(), &failure);
    if (bound)
        std::fprintf(stderr, "tovalin-dove: sway converts the clipboard on %s now: %s\n",
                     keys.label().c_str(), qPrintable(line));
    else
        std::fprintf(stderr, "tovalin-dove: Could not bind %s in the running sway: %s\n",
                     keys.label().c_str(), qPrintable(failure));
    const QString keyLabel = label(keys);
    // settled hears the result before the hint is built, with a sentence either way: what sway
    // holds now, or its refusal.
    if (settled)
        settled(bound, bound ? LocalizedMessage::kDesktopHoldsSway(keyLabel, line)
                             : LocalizedMessage::kDesktopRefused(keyLabel, failure));
    // The advice wording depends on whether the binding took; the copy button carries the
    // configuration line.
    return showWaylandShortcutHintOnce(
        why,
        bound ? LocalizedMessage::kShortcutAdviceSwayBound(keyLabel, line)
              : LocalizedMessage::kShortcutAdviceSway(keyLabel, line),
        line, copyTo);
}

// The custom shortcut the user let the program add takes the key of the settings; `holds` says
// what GNOME holds then.
bool followGnomeShortcut(const Keys::KeyCombination& keys, QString* holds) {
    // The accelerator uses the keymap's key; `holds` gets a sentence on success and on failure, so
    // the caller can pass it on unchanged.
    const QString accelerator =
        QString::fromStdString(keys.gnomeAccelerator(Platform::sessionPhysicalKey(keys)));
    QString failure;
    if (Platform::Gnome::addCustomShortcut(accelerator, Platform::XdgLaunch::convertCommand(),
                                           &failure)) {
        std::fprintf(stderr, "tovalin-dove: The GNOME shortcut is %s now.\n",
                     qPrintable(accelerator));
        *holds = LocalizedMessage::kDesktopHoldsGnome(
            label(keys), QString::fromLatin1(Platform::Gnome::kShortcutName));
        return true;
    }
    std::fprintf(stderr, "tovalin-dove: The GNOME shortcut could not take %s: %s\n",
                 qPrintable(accelerator), qPrintable(failure));
    *holds = LocalizedMessage::kDesktopRefused(label(keys), failure);
    return false;
}

} // namespace

// When the hint is not due, returns null without building anything; otherwise it builds an
// information box, adds the copy button if it can, shows it without waiting and writes the marker.
QMessageBox* showWaylandShortcutHintOnce(const QString& why, const QString& advice,
                                         const QString& copyText, const HintClipboard& copyTo) {
    if (!Platform::waylandShortcutHintDue())
        return nullptr;
    QMessageBox* box =
        Platform::makeMessage(QMessageBox::Information, QStringLiteral("WaylandShortcutHint"),
                              LocalizedMessage::kWaylandShortcutHint(reasonOrDefault(why), advice));
    // The copy button appears only with both text and a clipboard; the lambda keeps its own copies
    // of the pointers and the text, since the box outlives this call.
    if (!copyText.isEmpty() && copyTo.clipboard) {
        // Text selected in the box is what it shows, where a command's hyphens and spaces do
        // not break lines and are not what a shell or a configuration file reads.
        QPushButton* copy =
            box->addButton(LocalizedMessage::kCopyToClipboard(), QMessageBox::ActionRole);
        copy->setObjectName(QStringLiteral("CopyToClipboard"));
        QObject::connect(copy, &QPushButton::clicked, box,
                         [copyTo, copyText] { copyToClipboard(copyTo, copyText); });
        // With the extra button present, Escape is tied to Ok explicitly, so it closes the box as
        // Ok does.
        box->setEscapeButton(box->button(QMessageBox::Ok));
    }
    Platform::present(box);
    // The marker is written once the box is presented, not when the user closes it.
    rememberShown();
    return box;
}

QString swayBindingLine(const Keys::KeyCombination& keys, const Keys::PhysicalKey& key) {
    return QStringLiteral("%1 exec %2")
        .arg(QString::fromStdString(keys.swayBinding(key)), Platform::XdgLaunch::convertCommand());
}

QMessageBox* adviseDesktopShortcutOnce(Platform::WaylandDesktop desktop, const QString& why,
                                       const std::string& fkey,
                                       const std::vector<std::string>& modifiers,
                                       const HintClipboard& copyTo, const KeySettled& settled) {
    // Settings that parse to no combination return before settled or the marker is touched.
    const std::optional<Keys::KeyCombination> combination =
        Keys::KeyCombination::parse(fkey, modifiers);
    if (!combination)
        return nullptr; // no key was asked for: the settings' own warning said why
    const Keys::KeyCombination& keys = *combination;
    // settle wraps the optional callback; holds defaults to empty, which is what the paths that
    // bind nothing pass.
    const auto settle = [&settled](bool fromAnywhere, const QString& holds = {}) {
        if (settled)
            settled(fromAnywhere, holds);
    };
    // Sway comes before any due check because its binding is made at every call.
    if (desktop == Platform::WaylandDesktop::Sway)
        return bindOnSway(why, keys, copyTo, settled);
    // Non-GNOME desktops, and GNOME without writable custom shortcuts, get the plain hint with the
    // conversion command as copy text; settled hears false at once, even when no hint is shown.
    if (desktop != Platform::WaylandDesktop::Gnome ||
        !Platform::Gnome::customShortcutsAvailable()) {
        settle(false);
        return showWaylandShortcutHintOnce(
            why, shortcutAdvice(desktop, keys, Platform::sessionPhysicalKey(keys)),
            Platform::XdgLaunch::convertCommand(), copyTo);
    }
    // An existing custom shortcut is moved to the current key at every call, with no message and
    // whether or not the hint is due.
    if (Platform::Gnome::hasCustomShortcut()) {
        QString holds;
        const bool followed = followGnomeShortcut(keys, &holds);
        settle(followed, holds);
        return nullptr;
    }
    // Reached only when there is no custom shortcut: settled hears false with no sentence, and
    // nothing is shown.
    if (!Platform::waylandShortcutHintDue()) {
        settle(false); // the user once let the offer go
        return nullptr;
    }

    // GNOME: offer to add the custom shortcut; nothing is written unless the user asks.
    const QString keyLabel = label(keys);
    const QString command = Platform::XdgLaunch::convertCommand();
    QMessageBox* box = Platform::makeMessage(
        QMessageBox::Question, QStringLiteral("WaylandShortcutHint"),
        LocalizedMessage::kGnomeShortcutOffer(reasonOrDefault(why), keyLabel, command,
                                              QString::fromLatin1(Platform::Gnome::kShortcutName)),
        QMessageBox::NoButton);
    // Add is the default, so Return adds the shortcut; Escape answers Not now.
    QPushButton* add = box->addButton(LocalizedMessage::kAddShortcut(), QMessageBox::AcceptRole);
    QPushButton* notNow = box->addButton(LocalizedMessage::kNotNow(), QMessageBox::RejectRole);
    box->setDefaultButton(add);
    box->setEscapeButton(notNow);
    // The accelerator is fixed when the offer is made, so a later answer writes the key the
    // settings had then.
    const QString accelerator =
        QString::fromStdString(keys.gnomeAccelerator(Platform::sessionPhysicalKey(keys)));
    QObject::connect(
        box, &QMessageBox::buttonClicked, box,
        [add, accelerator, command, keyLabel, settled](QAbstractButton* clicked) {
            bool added = false;
            QString holds;
            // Every button ends in settled: Not now or a failed write gives false with an empty
            // sentence; a written shortcut gives true and what GNOME holds.
            if (clicked == add) {
                QString failure;
                added = Platform::Gnome::addCustomShortcut(accelerator, command, &failure);
                if (added) {
                    std::fprintf(stderr, "tovalin-dove: Added the GNOME shortcut %s.\n",
                                 qPrintable(accelerator));
                    Platform::showMessage(QMessageBox::Information,
                                          QStringLiteral("GnomeShortcutAdded"),
                                          LocalizedMessage::kGnomeShortcutAdded(keyLabel));
                    holds = LocalizedMessage::kDesktopHoldsGnome(
                        keyLabel, QString::fromLatin1(Platform::Gnome::kShortcutName));
                } else {
                    Platform::showMessage(QMessageBox::Warning,
                                          QStringLiteral("GnomeShortcutFailed"),
                                          LocalizedMessage::kGnomeShortcutFailed(failure));
                }
            }
            if (settled)
                settled(added, holds);
        });
    Platform::present(box);
    // The marker is written as the offer appears, so it counts as shown whatever the answer.
    rememberShown();
    return box;
}

QString shortcutAdvice(Platform::WaylandDesktop desktop, const Keys::KeyCombination& keys,
                       const Keys::PhysicalKey& key) {
    const QString keyLabel = label(keys);
    const QString command = Platform::XdgLaunch::convertCommand();
    // Each desktop gets its own advice: sway the configuration line, KDE its own label form of the
    // combination, GNOME the command. Other, and any value not listed, falls through to the
    // generic advice.
    switch (desktop) {
    case Platform::WaylandDesktop::Sway:
        return LocalizedMessage::kShortcutAdviceSway(keyLabel, swayBindingLine(keys, key));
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
