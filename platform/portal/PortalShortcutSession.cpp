#include "platform/portal/PortalShortcutSession.h"

#include "platform/portal/StaleBackendSession.h"
#include "platform/portal/TriggerDescription.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

namespace Platform {

// One element of the a(sa{sv}) shortcut lists of BindShortcuts and its Response.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

} // namespace Platform

Q_DECLARE_METATYPE(Platform::PortalShortcut)

namespace Platform {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    // NOLINTNEXTLINE(bugprone-return-const-ref-from-parameter): QtDBus's operator signature
    return argument;
}

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

const QString kShortcutId = QStringLiteral("convert");
// Shown in the desktop's shortcut settings.
constexpr const char* kShortcutDescription =
    QT_TRANSLATE_NOOP("Platform::PortalShortcutSession", "Convert the clipboard to NFC");

constexpr const char* kCannotListen = QT_TRANSLATE_NOOP(
    "Platform::PortalShortcutSession", "Tovalin Dove could not listen to the desktop portal.");

QString translated(const char* english) {
    return QCoreApplication::translate("Platform::PortalShortcutSession", english);
}

// A desktop that closes the session more often than this within the window is given up on.
constexpr std::size_t kMaxClosings = 3;
constexpr qint64 kClosingWindowMs = 60000;
// How long to wait before asking again after the portal left the bus; the call starts a
// new portal where the bus can activate one.
constexpr int kPortalGoneRetryMs = 1000;

// A new session refused while the desktop's backend may still hold the one of a portal that
// restarted: once that one is closed, the session is asked for again after these waits in turn.
constexpr std::array<int, 3> kSessionClashRetryMs = {0, 1000, 4000};

// Response codes of org.freedesktop.portal.Request.
constexpr uint kResponseSuccess = 0;
constexpr uint kResponseCancelled = 1;

void registerTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Slots that take these are found by the types' names, registered here.
        qRegisterMetaType<QDBusObjectPath>();
        qRegisterMetaType<QVariantMap>();
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcutList>();
    });
}

qint64 nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString secondsText(std::chrono::milliseconds ms) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ms).count();
    return seconds == 1
               ? QCoreApplication::translate("Platform::PortalShortcutSession", "1 second")
               : QCoreApplication::translate("Platform::PortalShortcutSession", "%1 seconds")
                     .arg(seconds);
}

// The session handle of a CreateSession response: a string, or from some portals an object
// path.
QString sessionHandle(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// The one shortcut this program asks for.
PortalShortcutList shortcutsFor(const QString& trigger) {
    return {
        {kShortcutId,
         {{QStringLiteral("description"), translated(kShortcutDescription)},
          {QStringLiteral("preferred_trigger"), trigger}}},
    };
}

// Our shortcut in the "shortcuts" entry of a Response or a ShortcutsChanged signal.
std::optional<PortalShortcut> findOurs(const QVariantMap& results) {
    const auto entry = results.constFind(QStringLiteral("shortcuts"));
    if (entry == results.constEnd())
        return std::nullopt;
    const QVariant& value = entry.value();
    const PortalShortcutList shortcuts = value.canConvert<QDBusArgument>()
                                             ? qdbus_cast<PortalShortcutList>(value)
                                             : value.value<PortalShortcutList>();
    for (const PortalShortcut& shortcut : shortcuts)
        if (shortcut.id == kShortcutId)
            return shortcut;
    return std::nullopt;
}

// xdg-desktop-portal-gnome 48 answers a bind the user approved in its dialog with response 2
// ("other") and the bound shortcuts: shortcuts that come back from a bind are bound, unless
// the user cancelled.
bool boundDespiteTheCode(bool binding, uint response, const QVariantMap& results) {
    return binding && response != kResponseCancelled && findOurs(results).has_value();
}

// The key as the desktop describes it; empty when the shortcut has none.
QString triggerOf(const PortalShortcut& shortcut) {
    return readableTrigger(
        shortcut.properties.value(QStringLiteral("trigger_description")).toString());
}

void closeOnPortal(QDBusConnection& bus, const QString& path, const QString& interface) {
    QDBusMessage close =
        QDBusMessage::createMethodCall(kPortalService, path, interface, QStringLiteral("Close"));
    close.setAutoStartService(false); // never start a portal just to close something
    bus.send(close);
}

} // namespace

PortalShortcutSession::PortalShortcutSession(const QDBusConnection& bus, QString trigger,
                                             PortalGlobalShortcuts::Options options,
                                             std::function<void()> onPress)
    : m_bus(bus), m_trigger(std::move(trigger)), m_options(std::move(options)),
      m_onPress(std::move(onPress)) {
    registerTypes();
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                         "The desktop portal did not answer within %1.")
                 .arg(secondsText(m_options.requestTimeout)));
    });
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PortalShortcutSession::start);

    m_portalWatcher = new QDBusServiceWatcher(kPortalService, m_bus,
                                              QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_portalWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &PortalShortcutSession::onPortalOwnerChanged);
    // Activations of every session come on the portal object; onActivated picks ours.
    m_listening =
        m_bus.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"),
                      this, SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap))) &&
        m_bus.connect(kPortalService, kPortalPath, kShortcutsInterface,
                      QStringLiteral("ShortcutsChanged"), this,
                      SLOT(onShortcutsChanged(QDBusMessage)));
    if (!m_listening) {
        m_step = Step::Failed;
        m_error = kCannotListen;
    }
}

PortalShortcutSession::~PortalShortcutSession() {
    if (m_listening) {
        m_bus.disconnect(kPortalService, kPortalPath, kShortcutsInterface,
                         QStringLiteral("Activated"), this,
                         SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        m_bus.disconnect(kPortalService, kPortalPath, kShortcutsInterface,
                         QStringLiteral("ShortcutsChanged"), this,
                         SLOT(onShortcutsChanged(QDBusMessage)));
    }
    drop(true);
}

std::string PortalShortcutSession::error() const {
    return m_error.toStdString();
}

void PortalShortcutSession::start() {
    if (!m_listening)
        return; // error() already says why
    m_retry.stop();
    drop(true);
    m_error.clear();
    if (!m_preparation) {
        createSession();
        return;
    }
    m_step = Step::Preparing;
    const unsigned preparation = ++m_preparations;
    m_preparation(kShortcutId, translated(kShortcutDescription),
                  [self = QPointer<PortalShortcutSession>(this), preparation] {
                      if (self && self->m_step == Step::Preparing &&
                          self->m_preparations == preparation)
                          self->createSession();
                  });
}

void PortalShortcutSession::createSession() {
    // The shortcut goes along already: some desktops (KDE Plasma 5.27) register shortcuts
    // only from here, and answer BindShortcuts with an empty list.
    request(
        Step::CreatingSession, QStringLiteral("CreateSession"), {},
        {{QStringLiteral("session_handle_token"), QString::fromStdString(m_options.sessionToken)},
         {QStringLiteral("shortcuts"), QVariant::fromValue(shortcutsFor(m_trigger))}});
}

QString PortalShortcutSession::nextToken() {
    static unsigned counter = 0;
    return QStringLiteral("tovalin_dove_%1").arg(++counter);
}

void PortalShortcutSession::request(Step step, const QString& method, QList<QVariant> arguments,
                                    QVariantMap extraOptions) {
    // The portal names the Request object after our unique name and the token, so the
    // Response can be listened for before the call: a quick portal may answer before the
    // call's reply arrives.
    const QString token = nextToken();
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    if (!listenForResponse(QStringLiteral("%1/request/%2/%3").arg(kPortalPath, sender, token))) {
        fail(translated(kCannotListen));
        return;
    }

    extraOptions.insert(QStringLiteral("handle_token"), token);
    arguments << extraOptions;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, method);
    call.setArguments(arguments);

    m_step = step;
    const int timeoutMs = static_cast<int>(m_options.requestTimeout.count());
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, timeoutMs), this);
    m_call = watcher;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher != m_call)
            return; // dropped meanwhile
        m_call = nullptr;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError() && m_step == Step::Checking) {
            // A portal that cannot list the session's shortcuts is asked to bind them.
            bindShortcut();
            return;
        }
        if (reply.isError()) {
            const QDBusError error = reply.error();
            switch (error.type()) {
            case QDBusError::ServiceUnknown:
                fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                                 "The desktop portal is not running."));
                break;
            case QDBusError::NoReply:
            case QDBusError::Timeout:
                fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                                 "The desktop portal did not answer within %1.")
                         .arg(secondsText(m_options.requestTimeout)));
                break;
            case QDBusError::UnknownMethod:
            case QDBusError::UnknownInterface:
            case QDBusError::UnknownObject:
                fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                                 "The desktop portal offers no global shortcuts."));
                break;
            default:
                fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                                 "The desktop portal refused the request: %1")
                         .arg(error.message()));
            }
            return;
        }
        // Portals older than the handle_token option name the Request object themselves.
        if (reply.value().path() != m_requestPath && !listenForResponse(reply.value().path()))
            fail(translated(kCannotListen));
    });
    // A bind may wait on the desktop's dialog (GNOME asks the user first): the user takes
    // the time they need there, and nothing of ours times out over the open dialog.
    if (step != Step::Binding)
        m_timeout.start(m_options.requestTimeout);
}

bool PortalShortcutSession::listenForResponse(const QString& requestPath) {
    stopListeningForResponse();
    m_requestPath = requestPath;
    return m_bus.connect(kPortalService, m_requestPath, kRequestInterface,
                         QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalShortcutSession::stopListeningForResponse() {
    if (m_requestPath.isEmpty())
        return;
    m_bus.disconnect(kPortalService, m_requestPath, kRequestInterface, QStringLiteral("Response"),
                     this, SLOT(onResponse(uint, QVariantMap)));
    m_requestPath.clear();
}

bool PortalShortcutSession::listenForSessionClosed(const QString& sessionPath) {
    stopListeningForSessionClosed();
    m_sessionPath = sessionPath;
    return m_bus.connect(kPortalService, m_sessionPath, kSessionInterface, QStringLiteral("Closed"),
                         this, SLOT(onSessionClosed(QVariantMap)));
}

void PortalShortcutSession::stopListeningForSessionClosed() {
    if (m_sessionPath.isEmpty())
        return;
    m_bus.disconnect(kPortalService, m_sessionPath, kSessionInterface, QStringLiteral("Closed"),
                     this, SLOT(onSessionClosed(QVariantMap)));
    m_sessionPath.clear();
}

void PortalShortcutSession::onResponse(uint response, const QVariantMap& results) {
    if (m_step != Step::CreatingSession && m_step != Step::Checking && m_step != Step::Binding &&
        m_step != Step::Listing)
        return;
    m_timeout.stop();
    stopListeningForResponse();
    if (m_call) { // the Response overtook the call's reply
        m_call->deleteLater();
        m_call = nullptr;
    }
    if (response != kResponseSuccess && m_step == Step::Checking) {
        bindShortcut();
        return;
    }
    if (response != kResponseSuccess && response != kResponseCancelled &&
        m_step == Step::CreatingSession && m_sessionClashes < kSessionClashRetryMs.size()) {
        // The same token keeps the desktop's settings for the shortcut (the key the user gave
        // it), so the session is asked for again under it rather than under a new one.
        m_step = Step::Idle;
        const int delayMs = kSessionClashRetryMs.at(m_sessionClashes++);
        closeStaleBackendSession(
            m_bus, portalSessionPath(m_bus, QString::fromStdString(m_options.sessionToken)),
            [self = QPointer<PortalShortcutSession>(this), delayMs] {
                if (self && self->m_step == Step::Idle)
                    self->restartSoon(delayMs);
            });
        return;
    }
    if (response != kResponseSuccess &&
        !boundDespiteTheCode(m_step == Step::Binding, response, results)) {
        fail(response == kResponseCancelled
                 ? QCoreApplication::translate("Platform::PortalShortcutSession",
                                               "The shortcut was declined in the desktop's dialog.")
                 : QCoreApplication::translate("Platform::PortalShortcutSession",
                                               "The desktop portal ended the request without "
                                               "binding the shortcut."));
        return;
    }
    if (m_step == Step::CreatingSession) {
        const QString session = sessionHandle(results.value(QStringLiteral("session_handle")));
        if (session.isEmpty()) {
            fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                             "The desktop portal created no shortcut session."));
            return;
        }
        if (!listenForSessionClosed(session)) {
            fail(translated(kCannotListen));
            return;
        }
        // A desktop that already holds the shortcut with a key (registered with the session,
        // or kept from an earlier run) is not asked again: KDE Plasma 5.27 answers every
        // BindShortcuts by opening its shortcut settings.
        listShortcuts(Step::Checking);
        return;
    }
    const std::optional<PortalShortcut> ours = findOurs(results);
    if (m_step == Step::Checking) {
        if (ours && !triggerOf(*ours).isEmpty())
            bound(triggerOf(*ours));
        else
            bindShortcut();
        return;
    }
    // Binding and Listing: the portal answers with the session's shortcuts, possibly none of
    // ours. An empty answer to BindShortcuts may still leave the shortcut bound from
    // CreateSession; the list of the session's shortcuts tells.
    if (ours) {
        bound(triggerOf(*ours));
        return;
    }
    if (m_step == Step::Binding) {
        listShortcuts(Step::Listing);
        return;
    }
    fail(translated(QT_TRANSLATE_NOOP("Platform::PortalShortcutSession",
                                      "The desktop did not bind the shortcut.")));
}

void PortalShortcutSession::bound(const QString& trigger) {
    m_step = Step::Bound;
    m_sessionClashes = 0;
    if (m_options.onBound)
        m_options.onBound(trigger.toStdString());
}

void PortalShortcutSession::listShortcuts(Step step) {
    request(step, QStringLiteral("ListShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_sessionPath))});
}

void PortalShortcutSession::onShortcutsChanged(const QDBusMessage& signal) {
    const QList<QVariant> arguments = signal.arguments();
    if (m_step != Step::Bound || arguments.size() < 2 ||
        arguments.at(0).value<QDBusObjectPath>().path() != m_sessionPath)
        return;
    // The user changed the trigger in the desktop's settings: that is the trigger now.
    QVariantMap results{{QStringLiteral("shortcuts"), arguments.at(1)}};
    if (const std::optional<PortalShortcut> ours = findOurs(results))
        bound(triggerOf(*ours));
}

void PortalShortcutSession::bindShortcut() {
    request(Step::Binding, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_sessionPath)),
             QVariant::fromValue(shortcutsFor(m_trigger)), QString() /* no parent window */});
}

void PortalShortcutSession::onActivated(const QDBusObjectPath& sessionHandle,
                                        const QString& shortcutId, qulonglong /*timestamp*/,
                                        const QVariantMap& /*options*/) {
    if (m_step != Step::Bound || sessionHandle.path() != m_sessionPath || shortcutId != kShortcutId)
        return;
    // From the event loop, not from inside the bus's signal delivery: a press may open an
    // alert or lead to this grab being replaced.
    QTimer::singleShot(0, this, [this] { m_onPress(); });
}

void PortalShortcutSession::onSessionClosed(const QVariantMap& /*details*/) {
    if (m_step == Step::Idle || m_step == Step::Failed)
        return;
    // The session is gone on the portal's side; make a new one and bind again.
    stopListeningForSessionClosed();
    const qint64 now = nowMs();
    m_closings.push_back(now);
    while (!m_closings.empty() && now - m_closings.front() > kClosingWindowMs)
        m_closings.pop_front();
    if (m_closings.size() > kMaxClosings) {
        fail(QCoreApplication::translate("Platform::PortalShortcutSession",
                                         "The desktop keeps ending the shortcut session."));
        return;
    }
    drop(true);
    m_step = Step::Idle;
    restartSoon(0);
}

void PortalShortcutSession::onPortalOwnerChanged(const QString& /*service*/,
                                                 const QString& oldOwner, const QString& newOwner) {
    if (!oldOwner.isEmpty()) {
        // The portal we spoke to left the bus, and its sessions with it.
        stopListeningForResponse();
        stopListeningForSessionClosed();
        drop(false);
        if (m_step != Step::Failed) {
            m_step = Step::Idle;
            if (newOwner.isEmpty())
                restartSoon(kPortalGoneRetryMs);
        }
    }
    // A new portal: bind again, also after a failure (it may have been the old portal's).
    if (!newOwner.isEmpty() && (m_step == Step::Idle || m_step == Step::Failed))
        restartSoon(0);
}

void PortalShortcutSession::drop(bool closeOnPortalToo) {
    m_timeout.stop();
    if (m_call) {
        m_call->deleteLater();
        m_call = nullptr;
    }
    if (closeOnPortalToo && !m_requestPath.isEmpty())
        closeOnPortal(m_bus, m_requestPath, kRequestInterface);
    stopListeningForResponse();
    if (closeOnPortalToo && !m_sessionPath.isEmpty())
        closeOnPortal(m_bus, m_sessionPath, kSessionInterface);
    stopListeningForSessionClosed();
}

void PortalShortcutSession::fail(const QString& why) {
    drop(true);
    m_retry.stop();
    const bool wasFailed = m_step == Step::Failed;
    m_step = Step::Failed;
    m_error = why;
    if (!wasFailed && m_options.onFailure)
        m_options.onFailure(why.toStdString());
}

void PortalShortcutSession::restartSoon(int delayMs) {
    m_retry.start(delayMs);
}

} // namespace Platform
