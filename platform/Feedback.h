#pragma once
// A short sign of what a conversion did, for displays that cannot show the fade.

#include <string>

namespace Platform {

class Feedback {
public:
    virtual ~Feedback() = default;
    // Shows the sign saying `text` ("Converted to NFC", "Already NFC: nothing changed"...) and
    // returns at once; it goes away by itself.
    virtual void showSign(const std::string& text) = 0;
};

} // namespace Platform
