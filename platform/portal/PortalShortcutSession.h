#pragma once
// One grab of PortalGlobalShortcuts: a portal session with the "convert" shortcut, taken
// through the portal's request/response steps without ever waiting on the bus.

#include "platform/portal/PortalGlobalShortcuts.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <deque>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace Platform {

class PortalShortcutSession final : public QObject, public HotkeyGrab {
    Q_OBJECT
public:
    PortalShortcutSession(const QDBusConnection& bus, QString trigger,
                          PortalGlobalShortcuts::Options options, std::function<void()> onPress);
    // Closes the portal session (without waiting for an answer).
    ~PortalShortcutSession() override;

    std::string error() const override;

    // Creates the session and binds the shortcut; returns at once.
    void start();

    // Runs before each new portal session is asked for, with the shortcut's id and description;
    // the session is asked for once it calls `done`.
    using Preparation = std::function<void(const QString& shortcutId, const QString& description,
                                           std::function<void()> done)>;
    void setPreparation(Preparation preparation) { m_preparation = std::move(preparation); }

private slots:
    void onResponse(uint response, const QVariantMap& results);
    void onActivated(const QDBusObjectPath& sessionHandle, const QString& shortcutId,
                     qulonglong timestamp, const QVariantMap& options);
    void onShortcutsChanged(const QDBusMessage& signal);
    void onSessionClosed(const QVariantMap& details);
    void onPortalOwnerChanged(const QString& service, const QString& oldOwner,
                              const QString& newOwner);

private:
    // Checking: what the new session holds already; Listing: what an empty bind left.
    enum class Step { Idle, Preparing, CreatingSession, Checking, Binding, Listing, Bound, Failed };

    // Sends one portal method call that answers through a Request object. `arguments` come
    // before the options, which get a fresh handle_token (plus `extraOptions`).
    void request(Step step, const QString& method, QList<QVariant> arguments,
                 QVariantMap extraOptions = {});
    // Subscribe to the signal; false when the bus refused.
    bool listenForResponse(const QString& requestPath);
    void stopListeningForResponse();
    bool listenForSessionClosed(const QString& sessionPath);
    void stopListeningForSessionClosed();
    void createSession();
    void bindShortcut();
    void listShortcuts(Step step);
    void bound(const QString& trigger);
    // Ends the request and the session in flight; `closeOnPortal` also tells the portal.
    void drop(bool closeOnPortal);
    void fail(const QString& why);
    void restartSoon(int delayMs);
    QString nextToken();

    QDBusConnection m_bus;
    const QString m_trigger;
    const PortalGlobalShortcuts::Options m_options;
    const std::function<void()> m_onPress;
    Preparation m_preparation;
    unsigned m_preparations = 0; // tells a preparation that ended after a newer start

    bool m_listening = false; // to the portal's Activated and ShortcutsChanged signals
    Step m_step = Step::Idle;
    QString m_error;
    QString m_requestPath; // the Request whose Response we wait for
    QString m_sessionPath; // the session once created
    QDBusPendingCallWatcher* m_call = nullptr;
    QTimer m_timeout;
    QTimer m_retry;
    QDBusServiceWatcher* m_portalWatcher = nullptr;
    // When the desktop closed the session lately: a desktop that keeps closing it is given up on.
    std::deque<qint64> m_closings;
    // New sessions refused in a row, each after closing what a restarted portal left behind.
    std::size_t m_sessionClashes = 0;
};

} // namespace Platform
