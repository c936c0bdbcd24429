/*
 * Hands each grab to the portal first and moves it to the fallback service when the portal reports
 * failure, then lets the fallback go once the portal binds. A FallbackGrab holds both inner grabs;
 * the owner tracks only the newest one through m_current, which its constructor sets and its
 * destructor clears if still current, so the portal's failure and bound callbacks act on that grab
 * alone. The fallback service is made on first need.
 */
#include "platform/portal/PortalWithFallback.h"

namespace Platform {

class FallbackGrab final : public HotkeyGrab {
public:
    FallbackGrab(PortalWithFallback& owner, const Keys::KeyCombination& keys,
                 std::function<void()> onPress)
        : m_owner(owner), m_keys(keys), m_onPress(std::move(onPress)) {
        m_owner.m_current = this;
    }
    ~FallbackGrab() override {
        if (m_owner.m_current == this)
            m_owner.m_current = nullptr;
    }

    std::string error() const override {
        if (m_fallback)
            return m_fallback->error();
        // Once the fallback has taken over, its error is the one reported; with neither grab the
        // error is empty.
        return m_portal ? m_portal->error() : std::string();
    }

    void setPortal(std::unique_ptr<HotkeyGrab> portal) { m_portal = std::move(portal); }
    bool portalFailed() const { return m_portal && !m_portal->error().empty(); }
    bool tookOver() const { return m_fallback != nullptr; }
    void takeOver() {
        if (!m_fallback)
            m_fallback = m_owner.fallback().grab(m_keys, m_onPress);
    }
    void letGo() { m_fallback.reset(); }

private:
    PortalWithFallback& m_owner;
    const Keys::KeyCombination m_keys;
    const std::function<void()> m_onPress;
    std::unique_ptr<HotkeyGrab> m_portal;
    std::unique_ptr<HotkeyGrab> m_fallback;
};

PortalWithFallback::PortalWithFallback(Handlers handlers, PortalGlobalShortcuts::Options options,
                                       const QDBusConnection& bus)
    : m_handlers(std::move(handlers)) {
    // These replace any onFailure or onBound the caller put in `options`.
    options.onFailure = [this](const std::string& why) { portalFailed(why); };
    options.onBound = [this](const std::string& trigger) { portalBound(trigger); };
    m_portal = std::make_unique<PortalGlobalShortcuts>(std::move(options), bus);
}

PortalWithFallback::~PortalWithFallback() = default;

GlobalHotkeys& PortalWithFallback::fallback() {
    if (!m_fallback)
        m_fallback = m_handlers.makeFallback();
    return *m_fallback;
}

std::unique_ptr<HotkeyGrab> PortalWithFallback::grab(const Keys::KeyCombination& keys,
                                                     std::function<void()> onPress) {
    // Constructing the FallbackGrab makes it current before the portal grab starts, so a failure
    // the portal reports during that call already reaches it through portalFailed.
    auto grab = std::make_unique<FallbackGrab>(*this, keys, onPress);
    grab->setPortal(m_portal->grab(keys, std::move(onPress)));
    // tookOver() stops a second takeover and a second onFallback when portalFailed already handled
    // this failure during the grab call.
    if (grab->portalFailed() && !grab->tookOver()) {
        const std::string why = grab->error();
        grab->takeOver();
        if (m_handlers.onFallback)
            m_handlers.onFallback(why);
    }
    return grab;
}

void PortalWithFallback::portalFailed(const std::string& why) {
    if (!m_current)
        return;
    // takeOver does nothing when the fallback already holds the keys, but onFallback still runs on
    // every failure.
    m_current->takeOver();
    if (m_handlers.onFallback)
        m_handlers.onFallback(why);
}

void PortalWithFallback::portalBound(const std::string& trigger) {
    if (m_current)
        m_current->letGo();
    if (m_handlers.onBound)
        m_handlers.onBound(trigger);
}

} // namespace Platform
