#pragma once
// A short sign that a conversion happened, for displays that cannot show the fade.

namespace Platform {

class Feedback {
public:
    virtual ~Feedback() = default;
    // Shows the sign and returns at once; it goes away by itself.
    virtual void showConverted() = 0;
};

} // namespace Platform
