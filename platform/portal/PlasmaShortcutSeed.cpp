#include "platform/portal/PlasmaShortcutSeed.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <mutex>

namespace Platform {

namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");

// kglobalaccel's setShortcut flags: the keys are the defaults; the keys are set as given,
// not loaded from what the daemon stored.
constexpr uint kIsDefault = 8;
constexpr uint kNoAutoloading = 4;

QDBusMessage call(const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false); // kglobalaccel runs inside KWin: never start another
    return message;
}

// The systemd unit the program runs in, named by the desktop's launcher after the application
// it started ("app-org.kde.konsole-1234.scope"), where the portal may take its id from.
bool runsInLauncherUnit() {
    QFile cgroup(QStringLiteral("/proc/self/cgroup"));
    if (!cgroup.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : cgroup.readAll().split('\n'))
        if (line.mid(line.lastIndexOf('/') + 1).startsWith("app-"))
            return true;
    return false;
}

} // namespace

bool isPlasma6Session() {
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    bool isNumber = false;
    const int version = qEnvironmentVariable("KDE_SESSION_VERSION").toInt(&isNumber);
    return desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive) && isNumber &&
           version >= 6;
}

QString plasmaComponentName(bool registeredAs, const QString& appId, const QString& token) {
    if (registeredAs)
        return appId;
    return runsInLauncherUnit() ? QString() : QStringLiteral("token_") + token;
}

void seedPlasmaShortcut(const QDBusConnection& bus, const PlasmaShortcut& shortcut,
                        std::function<void(bool held)> then) {
    static std::once_flag once;
    std::call_once(once, [] { qDBusRegisterMetaType<QList<QStringList>>(); });
    const QStringList actionId = {shortcut.component, shortcut.action, shortcut.componentLabel,
                                  shortcut.actionLabel};
    auto* listing = new QDBusPendingCallWatcher(
        bus.asyncCall(call(QStringLiteral("allActionsForComponent"),
                           {QStringList{shortcut.component, QString(), QString(), QString()}})));
    QObject::connect(listing, &QDBusPendingCallWatcher::finished, listing, [=]() mutable {
        listing->deleteLater();
        const QDBusPendingReply<QList<QStringList>> actions = *listing;
        const bool known =
            !actions.isError() &&
            std::any_of(actions.value().cbegin(), actions.value().cend(),
                        [&](const QStringList& id) { return id.value(1) == shortcut.action; });
        if (actions.isError() || known) {
            then(known);
            return;
        }
        // One connection keeps its calls in order: the action exists before its keys are set,
        // and the last answer comes after the others.
        QDBusConnection connection = bus;
        connection.send(call(QStringLiteral("doRegister"), {actionId}));
        const QVariant keys = QVariant::fromValue(QList<int>{shortcut.key});
        connection.send(call(QStringLiteral("setShortcut"), {actionId, keys, kIsDefault}));
        auto* setting = new QDBusPendingCallWatcher(connection.asyncCall(
            call(QStringLiteral("setShortcut"), {actionId, keys, kNoAutoloading})));
        QObject::connect(setting, &QDBusPendingCallWatcher::finished, setting, [setting, then] {
            setting->deleteLater();
            then(!setting->isError());
        });
    });
}

} // namespace Platform
