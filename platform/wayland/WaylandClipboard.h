#pragma once
// The Wayland clipboard through the data-control protocols, for a program that has no window
// with the keyboard focus: wlroots compositors (sway and others) and KWin offer them; GNOME's
// Mutter does not. The program keeps serving what it wrote for as long as it runs, as on X11.

#include "platform/Clipboard.h"

#include <QObject>
#include <chrono>
#include <memory>
#include <string>

namespace Platform {

namespace Wayland {
class Connection;
class DataControlDevice;
struct DataControlGlobals;
} // namespace Wayland

class WaylandClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    // How long the compositor may take to answer a request (reads have their own deadline).
    static constexpr std::chrono::milliseconds kCompositorTimeout{3000};

    // The clipboard of the compositor named by WAYLAND_DISPLAY; null with `why` set when it
    // cannot be reached or offers no data-control protocol. Main thread only; needs a
    // QCoreApplication. Ignores SIGPIPE from then on (a reader that goes away mid-transfer).
    static std::unique_ptr<WaylandClipboard> connect(std::string* why);
    ~WaylandClipboard() override;

    // The protocol in use: "ext-data-control-v1" or "wlr-data-control-unstable-v1".
    std::string protocolName() const;

    // Waits (running the event loop) until the compositor has announced the current
    // selection, then reads its text under the first type of ClipboardTypes::kPlainText the
    // owner offers whose bytes are what the type says.
    // Bytes that are not UTF-8 under a UTF-8 type give the other offered types their turn,
    // and are refused (Unreadable) when none is left. Throws ClipboardError when the
    // compositor cannot be reached.
    ClipboardText readPlainText(std::chrono::milliseconds timeout) override;
    // Offers the text under every type of ClipboardTypes::kPlainText (UTF-8, and Latin-1 with
    // "?" for what it cannot hold), and returns once the compositor has made
    // it the selection. Throws ClipboardError when it did not.
    void setPlainText(std::string utf8) override;

private:
    WaylandClipboard() = default;
    // Connects anew after the compositor went away; false with `why` set when that fails.
    bool ensureConnected(std::string* why);
    void serve(const std::string& mimeType, int fd);

    std::unique_ptr<Wayland::Connection> m_connection;
    std::unique_ptr<Wayland::DataControlGlobals> m_globals;
    std::unique_ptr<Wayland::DataControlDevice> m_device;
    // What this program put on the clipboard, while its source holds the selection.
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const std::string> m_latin1;
};

} // namespace Platform
