#include "platform/x11/X11GlobalHotkeys.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDebug>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace Platform {

namespace {

static_assert(Keys::kX11Shift == XCB_MOD_MASK_SHIFT && Keys::kX11Control == XCB_MOD_MASK_CONTROL &&
                  Keys::kX11Mod1 == XCB_MOD_MASK_1 && Keys::kX11Mod4 == XCB_MOD_MASK_4,
              "the key model's X11 bits are the protocol's");

// Modifier state bits of a key event (the higher bits are buttons and the XKB group).
constexpr std::uint16_t kModifierStateBits = 0xff;

// XKB event types, in byte 1 of every XKB event (xcb/xkb.h does not compile as C++).
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;

// How long to wait for a burst of mapping changes (a new layout arrives as several) to end.
constexpr int kMappingSettleMs = 250;

// Auto-repeat sends key-downs a few dozen milliseconds apart, the first one after a delay of
// well under a second; a key-down that comes later than this after the previous one is a
// new press even without a key-up in between.
constexpr xcb_timestamp_t kRepeatPauseMs = 2000;

// One passive grab on the server: a keycode with an exact modifier state on one root window.
struct PassiveGrab {
    xcb_window_t root;
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
    friend auto operator<=>(const PassiveGrab&, const PassiveGrab&) = default;
};

// The reasons are sentences in the user's language; the messages that show them add the rest.
std::string text(const char* english) {
    return QCoreApplication::translate("Platform::X11GlobalHotkeys", english).toStdString();
}

std::string grabErrorMessage(const xcb_generic_error_t& error) {
    if (error.error_code == XCB_ACCESS)
        return text(QT_TRANSLATE_NOOP("Platform::X11GlobalHotkeys",
                                      "The key combination is already taken by another program."));
    return QCoreApplication::translate("Platform::X11GlobalHotkeys",
                                       "The X server refused the key combination (X error %1).")
        .arg(error.error_code)
        .toStdString();
}

std::vector<xcb_window_t> rootWindows(xcb_connection_t* connection) {
    std::vector<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0;
         xcb_screen_next(&it))
        roots.push_back(it.data->root);
    return roots;
}

} // namespace

class X11HotkeyGrab;

class X11HotkeyBackend final : public QAbstractNativeEventFilter {
public:
    explicit X11HotkeyBackend(xcb_connection_t* connection);
    ~X11HotkeyBackend() override;
    X11HotkeyBackend(const X11HotkeyBackend&) = delete;
    X11HotkeyBackend& operator=(const X11HotkeyBackend&) = delete;

    void attach(X11HotkeyGrab& grab);
    void detach(X11HotkeyGrab& grab);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const X11::KeyboardMapping& mapping();
    // The passive grabs a combination needs under the present keyboard mapping, sorted.
    std::vector<PassiveGrab> passiveGrabsFor(const Keys::KeyCombination& keys, std::string& error);
    // Takes all of `wanted` or nothing; returns why not.
    std::string take(const std::vector<PassiveGrab>& wanted);
    void release(const std::vector<PassiveGrab>& held);
    bool heldByAnother(const X11HotkeyGrab& grab, const std::vector<PassiveGrab>& wanted) const;
    void regrabAll();

    xcb_connection_t* m_connection;
    std::vector<xcb_window_t> m_roots;
    std::uint8_t m_xkbFirstEvent = 0;
    std::unique_ptr<X11::KeyboardMapping> m_mapping;
    std::vector<X11HotkeyGrab*> m_grabs;
    QTimer m_mappingSettle;
};

class X11HotkeyGrab final : public HotkeyGrab {
public:
    X11HotkeyGrab(std::shared_ptr<X11HotkeyBackend> backend,
                  const Keys::KeyCombination& combination, std::function<void()> whenPressed)
        : keys(combination), onPress(std::move(whenPressed)), m_backend(std::move(backend)) {}
    ~X11HotkeyGrab() override { m_backend->detach(*this); }
    X11HotkeyGrab(const X11HotkeyGrab&) = delete;
    X11HotkeyGrab& operator=(const X11HotkeyGrab&) = delete;

    std::string error() const override { return lastError; }

    const Keys::KeyCombination keys;
    const std::function<void()> onPress;
    std::vector<PassiveGrab> held; // sorted
    std::string lastError;
    // The key of the last press (0: none), the time of its latest key-down, and whether and
    // when a key-up followed.
    xcb_keycode_t down = 0;
    xcb_timestamp_t downTime = 0;
    bool released = false;
    xcb_timestamp_t upTime = 0;
    QObject receiver; // presses are queued to it; they die with the grab

private:
    std::shared_ptr<X11HotkeyBackend> m_backend;
};

X11HotkeyBackend::X11HotkeyBackend(xcb_connection_t* connection)
    : m_connection(connection), m_roots(rootWindows(connection)) {
    static constexpr char kXkbName[] = "XKEYBOARD";
    auto xkb = X11::takeReply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof kXkbName - 1, kXkbName), nullptr));
    if (xkb && xkb->present)
        m_xkbFirstEvent = xkb->first_event;
    m_mappingSettle.setSingleShot(true);
    m_mappingSettle.setInterval(kMappingSettleMs);
    QObject::connect(&m_mappingSettle, &QTimer::timeout, &m_mappingSettle, [this] { regrabAll(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyBackend::~X11HotkeyBackend() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

const X11::KeyboardMapping& X11HotkeyBackend::mapping() {
    if (!m_mapping)
        m_mapping = std::make_unique<X11::KeyboardMapping>(m_connection);
    return *m_mapping;
}

std::vector<PassiveGrab> X11HotkeyBackend::passiveGrabsFor(const Keys::KeyCombination& keys,
                                                           std::string& error) {
    const X11::KeyboardMapping& keyboard = mapping();
    if (!keyboard.valid()) {
        error =
            text(QT_TRANSLATE_NOOP("Platform::X11GlobalHotkeys",
                                   "The keyboard mapping could not be read from the X server."));
        return {};
    }
    const std::vector<xcb_keycode_t> keycodes = keyboard.functionKeyCodes(keys.functionKey());
    if (keycodes.empty()) {
        error = text(QT_TRANSLATE_NOOP("Platform::X11GlobalHotkeys",
                                       "The keyboard has no key for this hot key."));
        return {};
    }

    const X11::ModifierMasks& masks = keyboard.modifierMasks();
    const std::uint16_t wanted = masks.real(keys.x11Modifiers());
    // The combination has to work whatever state CapsLock and NumLock are in.
    const std::uint16_t lockVariants[] = {
        0, XCB_MOD_MASK_LOCK, masks.numLock,
        static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | masks.numLock)};

    std::vector<PassiveGrab> grabs;
    for (const xcb_window_t root : m_roots) {
        for (const xcb_keycode_t keycode : keycodes) {
            for (const std::uint16_t locks : lockVariants)
                grabs.push_back({root, keycode, static_cast<std::uint16_t>(wanted | locks)});
        }
    }
    std::sort(grabs.begin(), grabs.end());
    grabs.erase(std::unique(grabs.begin(), grabs.end()), grabs.end());
    return grabs;
}

std::string X11HotkeyBackend::take(const std::vector<PassiveGrab>& wanted) {
    // The pointer and keyboard stay unfrozen; events go to the root window even when one of
    // our own windows has the focus.
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(wanted.size());
    for (const PassiveGrab& grab : wanted) {
        cookies.push_back(xcb_grab_key_checked(m_connection, 0, grab.root, grab.modifiers,
                                               grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    std::string error;
    std::vector<PassiveGrab> taken;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        auto failure = X11::takeReply(xcb_request_check(m_connection, cookies[i]));
        if (!failure)
            taken.push_back(wanted[i]);
        else if (error.empty())
            error = grabErrorMessage(*failure);
    }
    if (!error.empty())
        release(taken);
    return error;
}

void X11HotkeyBackend::release(const std::vector<PassiveGrab>& held) {
    if (held.empty())
        return;
    for (const PassiveGrab& grab : held)
        xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
    xcb_flush(m_connection);
}

bool X11HotkeyBackend::heldByAnother(const X11HotkeyGrab& grab,
                                     const std::vector<PassiveGrab>& wanted) const {
    // The server lets a client grab what it already holds, so clashes between our own grabs
    // are found here: ungrabbing one would silently end the other.
    for (const X11HotkeyGrab* other : m_grabs) {
        if (other == &grab)
            continue;
        for (const PassiveGrab& pass : wanted) {
            if (std::binary_search(other->held.begin(), other->held.end(), pass))
                return true;
        }
    }
    return false;
}

void X11HotkeyBackend::attach(X11HotkeyGrab& grab) {
    m_grabs.push_back(&grab);
    std::string error;
    std::vector<PassiveGrab> wanted = passiveGrabsFor(grab.keys, error);
    if (error.empty() && heldByAnother(grab, wanted))
        error = text(QT_TRANSLATE_NOOP("Platform::X11GlobalHotkeys",
                                       "The key combination is already in use in this program."));
    if (error.empty())
        error = take(wanted);
    if (error.empty())
        grab.held = std::move(wanted);
    grab.lastError = error;
}

void X11HotkeyBackend::detach(X11HotkeyGrab& grab) {
    // Without the application, Qt's connection is gone, and the server dropped our grabs with it.
    if (QCoreApplication::instance())
        release(grab.held);
    grab.held.clear();
    m_grabs.erase(std::remove(m_grabs.begin(), m_grabs.end(), &grab), m_grabs.end());
}

void X11HotkeyBackend::regrabAll() {
    m_mapping.reset();
    for (X11HotkeyGrab* grab : m_grabs) {
        std::string error;
        std::vector<PassiveGrab> wanted = passiveGrabsFor(grab->keys, error);
        if (error.empty() && wanted == grab->held)
            continue;
        release(grab->held);
        grab->held.clear();
        if (error.empty() && heldByAnother(*grab, wanted))
            error =
                text(QT_TRANSLATE_NOOP("Platform::X11GlobalHotkeys",
                                       "The key combination is already in use in this program."));
        if (error.empty())
            error = take(wanted);
        if (error.empty())
            grab->held = std::move(wanted);
        else if (error != grab->lastError)
            qWarning("Hot key lost after a keyboard mapping change: %s", error.c_str());
        grab->lastError = error;
    }
}

bool X11HotkeyBackend::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;

    if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const PassiveGrab pass{press->event, press->detail,
                               static_cast<std::uint16_t>(press->state & kModifierStateBits)};
        for (X11HotkeyGrab* grab : m_grabs) {
            if (!std::binary_search(grab->held.begin(), grab->held.end(), pass))
                continue;
            // A key held down repeats: the server sends a key-up and a key-down with one
            // timestamp, or (with detectable auto-repeat) key-downs alone. Only a fresh press
            // counts. A key-up that never came is forgiven after a pause in the repeats.
            const bool repeat =
                grab->down == press->detail &&
                (grab->released ? press->time == grab->upTime
                                : xcb_timestamp_t(press->time - grab->downTime) < kRepeatPauseMs);
            grab->down = press->detail;
            grab->downTime = press->time;
            grab->released = false;
            if (repeat)
                return true;
            // Run outside Qt's event dispatch, so that the callback may open dialogs or
            // event loops of its own.
            QMetaObject::invokeMethod(
                &grab->receiver,
                [grab] {
                    const std::function<void()> onPress = grab->onPress;
                    if (onPress)
                        onPress();
                },
                Qt::QueuedConnection);
            return true;
        }
        return false;
    }

    if (type == XCB_KEY_RELEASE) {
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        for (X11HotkeyGrab* grab : m_grabs) {
            if (grab->down == release->detail) {
                grab->released = true;
                grab->upTime = release->time;
            }
        }
        return false;
    }

    if (type == XCB_MAPPING_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        if (notify->request != XCB_MAPPING_POINTER)
            m_mappingSettle.start();
    } else if (m_xkbFirstEvent != 0 && type == m_xkbFirstEvent) {
        const std::uint8_t xkbType = event->pad0;
        if (xkbType == kXkbNewKeyboardNotify || xkbType == kXkbMapNotify)
            m_mappingSettle.start();
    }
    return false; // Qt keeps its own keymap up to date from the same events
}

X11GlobalHotkeys::X11GlobalHotkeys(xcb_connection_t* connection)
    : m_backend(std::make_shared<X11HotkeyBackend>(connection)) {}

X11GlobalHotkeys::~X11GlobalHotkeys() = default;

std::unique_ptr<HotkeyGrab> X11GlobalHotkeys::grab(const Keys::KeyCombination& keys,
                                                   std::function<void()> onPress) {
    auto grab = std::make_unique<X11HotkeyGrab>(m_backend, keys, std::move(onPress));
    m_backend->attach(*grab);
    return grab;
}

std::unique_ptr<GlobalHotkeys> makeX11GlobalHotkeys() {
    xcb_connection_t* connection = X11::qtConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<X11GlobalHotkeys>(connection);
}

} // namespace Platform
