#pragma once

#include "platform/Clipboard.h"

namespace Platform {

// The clipboard through QClipboard. The text is written as one plain text (see
// Utf8TextMimeData), offered under UTF8_STRING, text/plain and the older X targets, which is
// what every application pastes from; the program keeps running, so it keeps serving it.
class QtClipboard final : public Clipboard {
public:
    std::string plainText() override;
    void setPlainText(std::string utf8) override;
};

} // namespace Platform
