#pragma once
// The clipboard on X11: another application's text is read without blocking (see
// X11SelectionReader), the program's own text straight from Qt, and the result is written
// through Qt, which keeps serving it. Its watch hears of each new owner through XFixes.

#include "platform/Clipboard.h"
#include "platform/ClipboardWatch.h"
#include "platform/qt/ClipboardOwnershipWatch.h"
#include "platform/x11/X11SelectionReader.h"

#include <memory>
#include <xcb/xcb.h>

namespace Platform {

class X11Clipboard final : public Clipboard, public ClipboardWatch {
public:
    // `qtConnection` is Qt's xcb connection (X11::qtConnection()), used to tell the
    // program's own windows from other owners. Main thread only.
    X11Clipboard(xcb_connection_t* qtConnection, std::unique_ptr<X11::SelectionReader> reader);
    ~X11Clipboard() override;

    ClipboardText readPlainText(std::chrono::milliseconds timeout) override;
    void setPlainText(std::string utf8) override;
    // Qt owns what this program writes, and learns when another client takes the selection.
    void setReplacedListener(std::function<void()> listener) override;

    bool watch(std::function<void(bool ownWrite)> onChange, std::string* why) override;
    std::optional<std::vector<std::string>>
    offeredTypes(std::chrono::milliseconds timeout) override;
    std::optional<std::string> readType(const std::string& type,
                                        std::chrono::milliseconds timeout) override;

private:
    bool ownedByThisProgram(xcb_window_t owner) const;

    xcb_connection_t* m_qtConnection;
    std::unique_ptr<X11::SelectionReader> m_reader;
    ClipboardOwnershipWatch m_watch;
};

// The X11 clipboard when the application runs on Qt's xcb platform plugin and a second
// connection to its X server can be made; null otherwise.
std::unique_ptr<Clipboard> makeX11Clipboard();

} // namespace Platform
