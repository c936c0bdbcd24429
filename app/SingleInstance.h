#pragma once
// One running copy per user, found through a name on the session bus. The running copy
// answers Convert, ShowPreferences and Quit; a second start forwards its request there.

#include <QObject>
#include <QString>
#include <functional>

inline constexpr const char* kDBusService = "org.tovalin.Dove";
inline constexpr const char* kDBusPath = "/org/tovalin/Dove";
inline constexpr const char* kDBusInterface = "org.tovalin.Dove";

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tovalin.Dove")
public:
    struct Handlers {
        std::function<void()> convert;
        std::function<void()> showPreferences;
        std::function<void()> quit;
    };

    enum class Claim { Claimed, AlreadyRunning, NoSessionBus };
    // Takes the name on the session bus and serves the interface.
    Claim claim(Handlers handlers);

    // Calls a method of the running copy; false with `error` set when there is none.
    static bool callRunning(const QString& method, QString* error);

public slots:
    // Each returns at once; the work runs from the event loop, so a caller never waits on
    // a fade or an alert.
    Q_SCRIPTABLE void Convert();
    Q_SCRIPTABLE void ShowPreferences();
    Q_SCRIPTABLE void Quit();

private:
    Handlers handlers_;
};
