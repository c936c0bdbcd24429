#pragma once
// KDE Plasma 6's portal backend opens System Settings at every BindShortcuts, and takes a
// shortcut it has not seen only from there (xdg-desktop-portal 1.20 no longer hands it the
// shortcuts of CreateSession). What kglobalaccel already holds for the session's component when
// the session is created, it binds at once. So a shortcut kglobalaccel has never had is given
// to it beforehand, with its key: the portal session then finds it bound and nothing opens.
// A shortcut kglobalaccel has (with the key the user gave it, or none) is left as it is.

#include <QDBusConnection>
#include <QString>
#include <functional>

namespace Platform {

// One action of a kglobalaccel component, with its key (Qt key code and modifiers).
struct PlasmaShortcut {
    QString component;
    QString componentLabel;
    QString action;
    QString actionLabel;
    int key = 0;
};

// A Plasma 6 session (or later): XDG_CURRENT_DESKTOP names KDE and KDE_SESSION_VERSION >= 6.
bool isPlasma6Session();

// The component Plasma 6's portal backend keeps a session's shortcuts under: the application
// id the portal knows the program by, else "token_" and the session's token. Empty when the
// id is not certain (the program runs in a desktop launcher's unit, from which the portal may
// have taken another application's id).
QString plasmaComponentName(bool registeredAs, const QString& appId, const QString& token);

// Gives kglobalaccel `shortcut` unless the component already has the action; `then` runs on the
// main thread when that is done, also when kglobalaccel could not be asked, and says whether
// kglobalaccel now holds the action.
void seedPlasmaShortcut(const QDBusConnection& bus, const PlasmaShortcut& shortcut,
                        std::function<void(bool held)> then);

} // namespace Platform
