#pragma once

#include "platform/Clipboard.h"

namespace Platform {

// The clipboard through QClipboard. setText offers the text under UTF8_STRING, text/plain
// and the older X targets, which is what every application pastes from; the program keeps
// running, so it keeps serving what it wrote.
class QtClipboard final : public Clipboard {
public:
    std::string plainText() override;
    void setPlainText(const std::string& utf8) override;
};

} // namespace Platform
