#pragma once
// Messages to the user.

#include <functional>
#include <string>

namespace Platform {

class Alerts {
public:
    virtual ~Alerts() = default;
    // Makes the program the active application, ahead of whatever the user works in.
    virtual void bringFrontmost() = 0;
    // A caution alert whose default answer, "OK", leaves things as they are. Given
    // `convertAnyway`, it has a second button, "Convert Anyway", that runs it. Returns at once,
    // without waiting for the user and without running an event loop of its own; `closed` runs
    // once the alert is dismissed, whichever way (after `convertAnyway` when that was chosen).
    virtual void showCaution(const std::string& message, const std::string& explanation,
                             std::function<void()> closed, std::function<void()> convertAnyway) = 0;
    // An error the user should know about (a hot key that cannot be taken, a file that
    // cannot be written...), with one "OK" button. Does not wait for the user.
    virtual void showError(const std::string& message) = 0;
    // A problem the user settles in Preferences (a hot key that cannot be taken, a preference
    // file without a usable setting): a warning with OK and a button that opens Preferences.
    // Does not wait for the user.
    virtual void showSettingsWarning(const std::string& message) = 0;
};

} // namespace Platform
