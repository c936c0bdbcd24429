// Holds the program's bus name on the session bus, with an object at its path, and
// never answers: its main thread blocks on standard input, so the calls queued for the
// object stay unanswered. Prints "holding" once it has the name; ends at end of input.

#include "ProductInfo.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <cstdio>
#include <iostream>
#include <string>

class Silent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", TOVALIN_DBUS_INTERFACE)
public slots:
    Q_SCRIPTABLE void ShowPreferences() {}
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Silent silent;
    if (!bus.registerService(QString::fromUtf8(ProductInfo::kDBusName)) ||
        !bus.registerObject(QString::fromUtf8(ProductInfo::kDBusPath), &silent,
                            QDBusConnection::ExportScriptableSlots)) {
        std::fprintf(stderr, "bus_name_holder: cannot take the name\n");
        return 2;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}

#include "bus_name_holder.moc"
