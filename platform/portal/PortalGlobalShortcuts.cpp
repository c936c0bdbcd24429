#include "platform/portal/PortalGlobalShortcuts.h"

#include "platform/HotkeyCodes.h"
#include "platform/portal/PortalShortcutSession.h"

#include <QCoreApplication>
#include <array>

namespace Platform {

namespace {

using namespace HotkeyCodes;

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
    if (const int number = functionKeyNumber(keyCode); number != 0)
        key = std::string("F").append(std::to_string(number));
    if (key.empty() && keyCode == kKeyCodeA)
        key.assign(1, 'a'); // the keysym name, as the X11 grab takes the key that types "a"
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
        return std::make_unique<FailedPortalGrab>(
            QCoreApplication::translate("Platform::PortalGlobalShortcuts",
                                        "This key cannot be used as a hot key.")
                .toStdString());
    if (!m_bus.isConnected())
        return std::make_unique<FailedPortalGrab>(
            QCoreApplication::translate("Platform::PortalGlobalShortcuts",
                                        "There is no session bus on which to reach the desktop "
                                        "portal.")
                .toStdString());
    auto session = std::make_unique<PortalShortcutSession>(m_bus, QString::fromStdString(trigger),
                                                           m_options, std::move(onPress));
    session->start();
    return session;
}

} // namespace Platform
