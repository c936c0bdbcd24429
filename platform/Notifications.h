#pragma once
// Desktop notifications: a short summary and a body, shown by the desktop and gone again
// without the user's doing.

#include <functional>
#include <string>

namespace Platform {

class Notifications {
public:
    // Told once whether the notification showed: false when nothing on the desktop shows
    // notifications (no daemon runs and none can be started) or the daemon did not take it.
    using ShownHandler = std::function<void(bool shown)>;

    virtual ~Notifications() = default;
    // Shows a notification; a later one replaces the one before it. Returns at once, never
    // waiting for the desktop: `onShown` (may be empty) is called later, from the event loop,
    // when the desktop has answered, and never after this object is gone.
    virtual void notify(const std::string& summary, const std::string& body,
                        ShownHandler onShown) = 0;
};

} // namespace Platform
