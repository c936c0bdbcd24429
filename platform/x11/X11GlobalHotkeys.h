#pragma once
// Global hot keys on X11: passive key grabs on the root windows, made on Qt's own xcb
// connection and caught by a native event filter.

#include "platform/GlobalHotkeys.h"

#include <memory>
#include <xcb/xcb.h>

namespace Platform {

class X11HotkeyBackend;

class X11GlobalHotkeys final : public GlobalHotkeys {
public:
    // `connection` must be Qt's xcb connection (X11::qtConnection()); the object lives on the
    // main thread. Grabs may outlive this object, not the QGuiApplication.
    explicit X11GlobalHotkeys(xcb_connection_t* connection);
    ~X11GlobalHotkeys() override;

    // Grabs every keycode of the key with the modifiers, in each combination of CapsLock and
    // NumLock, and grabs again when the keyboard mapping changes. Key-down only: one call per
    // press, none for the key-downs the key repeats while held.
    std::unique_ptr<HotkeyGrab> grab(const Keys::KeyCombination& keys,
                                     std::function<void()> onPress) override;

private:
    std::shared_ptr<X11HotkeyBackend> m_backend;
};

// The X11 hot keys when the application runs on Qt's xcb platform plugin; null otherwise.
std::unique_ptr<GlobalHotkeys> makeX11GlobalHotkeys();

} // namespace Platform
