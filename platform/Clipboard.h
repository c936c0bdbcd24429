#pragma once
// The system clipboard (the one copy and paste use), as plain UTF-8 text.

#include <string>

namespace Platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The plain text on the clipboard; empty when there is none.
    virtual std::string plainText() = 0;
    // Replaces everything on the clipboard with this one plain text.
    virtual void setPlainText(std::string utf8) = 0;
};

} // namespace Platform
