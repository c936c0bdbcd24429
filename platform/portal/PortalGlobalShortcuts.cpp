#include "platform/portal/PortalGlobalShortcuts.h"

#include "ProductInfo.h"
#include "platform/keymap/SessionKeymap.h"
#include "platform/portal/PortalHostRegistration.h"
#include "platform/portal/PortalShortcutSession.h"

#include <QCoreApplication>

namespace Platform {

namespace {

// Why a grab failed before it reached the portal.
class FailedPortalGrab final : public HotkeyGrab {
public:
    explicit FailedPortalGrab(std::string why) : m_why(std::move(why)) {}
    std::string error() const override { return m_why; }

private:
    std::string m_why;
};

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(Options options, const QDBusConnection& bus)
    : m_options(std::move(options)), m_bus(bus) {}

PortalGlobalShortcuts::~PortalGlobalShortcuts() = default;

std::unique_ptr<HotkeyGrab> PortalGlobalShortcuts::grab(const Keys::KeyCombination& keys,
                                                        std::function<void()> onPress) {
    if (!m_bus.isConnected())
        return std::make_unique<FailedPortalGrab>(
            QCoreApplication::translate("Platform::PortalGlobalShortcuts",
                                        "There is no session bus on which to reach the desktop "
                                        "portal.")
                .toStdString());
    // GNOME (48 and later) binds shortcuts only for a program whose application id it knows.
    registerHostApplication(m_bus, QString::fromLatin1(ProductInfo::kApplicationId));
    // The desktop matches the trigger against what the key sends through the session's
    // keymap: on Debian's default one Super+F14 is LOGO+XF86Launch5.
    const std::string trigger = keys.portalTrigger(sessionPhysicalKey(keys));
    auto session = std::make_unique<PortalShortcutSession>(m_bus, QString::fromStdString(trigger),
                                                           m_options, std::move(onPress));
    session->start();
    return session;
}

} // namespace Platform
