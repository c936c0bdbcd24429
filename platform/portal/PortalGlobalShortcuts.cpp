#include "platform/portal/PortalGlobalShortcuts.h"

#include "ProductInfo.h"
#include "platform/keymap/SessionKeymap.h"
#include "platform/portal/KdeShortcutKey.h"
#include "platform/portal/PlasmaShortcutSeed.h"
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

// Plasma 6 binds at once what kglobalaccel holds when the session is made, and opens System
// Settings for anything bound later: a shortcut it has never seen is given to it first.
// Once kglobalaccel holds it, it keeps it (with the user's key) for the rest of the run: the
// sessions made again later are not preceded by another look, which, made while the portal
// still closes the previous session, may miss the action and give it the program's key anew.
PortalShortcutSession::Preparation plasmaPreparation(const QDBusConnection& bus, int key,
                                                     const std::string& token,
                                                     const std::shared_ptr<bool>& held) {
    return [bus, key, token = QString::fromStdString(token), held](
               const QString& shortcutId, const QString& description, std::function<void()> done) {
        if (*held) {
            done();
            return;
        }
        const QString appId = QString::fromLatin1(ProductInfo::kApplicationId);
        afterHostRegistration(bus, [=](bool registered) {
            const QString component = plasmaComponentName(registered, appId, token);
            if (component.isEmpty()) {
                done();
                return;
            }
            seedPlasmaShortcut(bus,
                               {component, QString::fromLatin1(ProductInfo::kProductName),
                                shortcutId, description, key},
                               [held, done](bool nowHeld) {
                                   *held = *held || nowHeld;
                                   done();
                               });
        });
    };
}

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
    const Keys::PhysicalKey physicalKey = sessionPhysicalKey(keys);
    const std::string trigger = keys.portalTrigger(physicalKey);
    auto session = std::make_unique<PortalShortcutSession>(m_bus, QString::fromStdString(trigger),
                                                           m_options, std::move(onPress));
    if (const std::optional<int> key = kdeShortcutKey(keys, physicalKey); key && isPlasma6Session())
        session->setPreparation(
            plasmaPreparation(m_bus, *key, m_options.sessionToken, m_plasmaActionHeld));
    session->start();
    return session;
}

} // namespace Platform
