#pragma once
// Modal messages to the user. Each call returns once the user has dismissed the message.

#include <string>

namespace Platform {

class Alerts {
public:
    virtual ~Alerts() = default;
    // Makes the program the active application, ahead of whatever the user works in.
    virtual void bringFrontmost() = 0;
    // A caution alert with one "OK" button and no title.
    virtual void showCaution(const std::string& message, const std::string& explanation) = 0;
    // An error the user should know about (a hot key that cannot be taken, a file that
    // cannot be written...), with one "OK" button.
    virtual void showError(const std::string& message) = 0;
};

} // namespace Platform
