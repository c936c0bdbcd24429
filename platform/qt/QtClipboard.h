#pragma once

#include "platform/Clipboard.h"
#include "platform/qt/ClipboardOwnershipWatch.h"

#include <optional>

namespace Platform {

// The clipboard through QClipboard. The text is written as one plain text (see
// Utf8TextMimeData), offered under UTF8_STRING, text/plain and the older X targets, which is
// what every application pastes from; the program keeps running, so it keeps serving it.
//
// Reading another application's text goes through Qt's own clipboard code, which waits for
// the owner without running the event loop and with time-outs of its own (on X11, 5 s for
// each request): the platforms that have a reader of their own (X11Clipboard) use only the
// writing and ownText() from here.
class QtClipboard final : public Clipboard {
public:
    ClipboardText readPlainText(std::chrono::milliseconds timeout) override;
    void setPlainText(std::string utf8) override;
    void setReplacedListener(std::function<void()> listener) override;

    // The text on the clipboard while this program owns it (empty when what it put there
    // has no text); nothing when another application owns it. Never waits.
    static std::optional<std::string> ownText();

private:
    ClipboardOwnershipWatch m_watch;
};

} // namespace Platform
