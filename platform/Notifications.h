#pragma once
// Desktop notifications: a short summary and a body, shown by the desktop and gone again
// without the user's doing.

#include <string>

namespace Platform {

class Notifications {
public:
    virtual ~Notifications() = default;
    // Shows a notification; a later one replaces the one before it. Does not wait for it to
    // show. False when the desktop has nothing that shows notifications.
    virtual bool notify(const std::string& summary, const std::string& body) = 0;
};

} // namespace Platform
