#include "PortalGlobalShortcuts.h"

#include "PortalShortcutSession.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <array>

namespace Platform {

namespace {

// Modifier bits of the hot-key tables.
constexpr std::int64_t kCommandBit = 256;
constexpr std::int64_t kShiftBit = 512;
constexpr std::int64_t kOptionBit = 2048;
constexpr std::int64_t kControlBit = 4096;

// Key code of the A key; also what an unknown key name turns into.
constexpr std::int64_t kKeyCodeA = 0;

// F1..F20 by their key codes in the hot-key tables.
constexpr std::array<std::int64_t, 20> kFunctionKeyCodes = {
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90,
};

// Why a grab failed before it reached the portal.
class FailedPortalGrab final : public HotkeyGrab {
public:
    explicit FailedPortalGrab(std::string why) : m_why(std::move(why)) {}
    std::string error() const override { return m_why; }

private:
    std::string m_why;
};

} // namespace

std::string portalTrigger(std::int64_t keyCode, std::int64_t modifiers) {
    std::string key;
    for (std::size_t i = 0; i < kFunctionKeyCodes.size(); ++i)
        if (kFunctionKeyCodes[i] == keyCode)
            key = "F" + std::to_string(i + 1);
    if (key.empty() && keyCode == kKeyCodeA)
        key = "a"; // the keysym name, as the X11 grab takes the key that types "a"
    if (key.empty())
        return {};

    std::string trigger;
    if (modifiers & kControlBit)
        trigger += "CTRL+";
    if (modifiers & kOptionBit)
        trigger += "ALT+";
    if (modifiers & kShiftBit)
        trigger += "SHIFT+";
    if (modifiers & kCommandBit)
        trigger += "LOGO+";
    return trigger + key;
}

PortalGlobalShortcuts::PortalGlobalShortcuts(Options options, const QDBusConnection& bus)
    : m_options(std::move(options)), m_bus(bus) {}

PortalGlobalShortcuts::~PortalGlobalShortcuts() = default;

std::unique_ptr<HotkeyGrab> PortalGlobalShortcuts::grab(std::int64_t keyCode,
                                                        std::int64_t modifiers,
                                                        std::function<void()> onPress) {
    const std::string trigger = portalTrigger(keyCode, modifiers);
    if (trigger.empty())
        return std::make_unique<FailedPortalGrab>("This key cannot be used as a hot key.");
    if (!m_bus.isConnected())
        return std::make_unique<FailedPortalGrab>(
            "There is no session bus on which to reach the desktop portal.");
    auto session = std::make_unique<PortalShortcutSession>(m_bus, QString::fromStdString(trigger),
                                                           m_options, std::move(onPress));
    session->start();
    return session;
}

unsigned PortalGlobalShortcuts::availableVersion(const QDBusConnection& bus,
                                                 std::chrono::milliseconds timeout) {
    if (!bus.isConnected())
        return 0;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments(
        {QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("version")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    bool ok = false;
    const unsigned value = version.toUInt(&ok);
    return ok ? value : 0;
}

} // namespace Platform
