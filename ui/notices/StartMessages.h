#pragma once
// The messages of a start, in one order: the first start's notification says what the hot
// key does on this desktop once that is known (a Wayland desktop answers later, and an offer
// to add a shortcut waits for the user), and never while a start-up dialog (the desktop
// shortcut hint or offer) is open; the hint for desktops without a tray waits behind both and
// behind the desktop's answer, and is left out when the first start's notification said the
// same.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace Platform {
class Notifications;
}

namespace StartNotices {

// Where the hot key converts, as far as the first start's notification tells it.
enum class HotkeyReach {
    Unknown,          // the desktop has not answered yet, or an offer waits for the user
    Everywhere,       // grabbed on X11, or bound by the desktop (portal, GNOME shortcut, sway)
    OnlyInX11Windows, // the desktop binds nothing: XWayland's grabs see it in X11 windows only
    Unavailable,      // not registered at all
};

class StartMessages {
public:
    struct Services {
        Platform::Notifications* notifications = nullptr;
        std::function<bool()> trayShown;
        // Each left empty: StartNotices' own. The hint for desktops without a tray, when its
        // marker allows (showNoTrayHintOnce); the markers' state and writing.
        std::function<void()> showNoTrayHint;
        std::function<bool()> firstRunDone;
        std::function<void()> markFirstRunDone;
        std::function<void()> markNoTrayHintShown;
    };
    explicit StartMessages(Services services);

    // The open step registered the hot key `combination` ("Super+F14") of `functionKey`.
    void opened(bool preferenceFileExisted, const QString& combination, const QString& functionKey);
    // What the desktop does with the key now; the latest before the notification counts.
    // `trigger`: the desktop's own name for it, when it gives one.
    void reach(HotkeyReach reach, const QString& trigger = {});
    // A start-up dialog: the notification and the no-tray hint wait until it is gone.
    void waitFor(QObject* dialog);
    // The panel had its time to bring a tray and brought none.
    void noTrayGraceOver();

    // The first start's body for `reach` (not Unknown), naming `combination` and `functionKey`.
    static QString firstRunBody(HotkeyReach reach, const QString& combination,
                                const QString& functionKey, bool trayShown);

private:
    bool dialogOpen();
    void sayWhenReady();
    void sayFromEventLoop();
    void showNoTrayHintWhenFree();

    Services m_services;
    bool m_opened = false;
    bool m_firstRunDue = false;
    bool m_firstRunPending = false; // asked the daemon, no answer yet
    bool m_noTrayDue = false;
    HotkeyReach m_reach = HotkeyReach::Unknown;
    QString m_combination;
    QString m_trigger;
    QString m_functionKey;
    QList<QPointer<QObject>> m_dialogs;
    // What the event loop's calls run on: they are dropped with this object.
    QObject m_context;
};

} // namespace StartNotices
