#pragma once
// The Wayland clipboard through the data-control protocols, for a program that has no window
// with the keyboard focus: wlroots compositors (sway and others) and KWin offer them; GNOME's
// Mutter does not. The program keeps serving what it wrote for as long as it runs, as on X11.

#include "platform/Clipboard.h"
#include "platform/ClipboardWatch.h"

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

namespace Wayland {
class Connection;
class DataControlDevice;
struct DataControlGlobals;
} // namespace Wayland

class WaylandClipboard final : public QObject, public Clipboard, public ClipboardWatch {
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
    // owner offers; bytes that are not UTF-8 under a UTF-8 type are refused (Unreadable).
    // A text larger than maxPlainTextBytes() is refused (TooLarge). Throws ClipboardError when
    // the compositor cannot be reached, or the offer changed or went away before the transfer ended
    // (the owner died, withdrew it, or another copy replaced it: a transfer cut short is no text).
    ClipboardText readPlainText(std::chrono::milliseconds timeout) override;
    // Writes only while the selection is still the one the last read read.
    void replaceReadText(std::string utf8) override;
    // Offers the text under every type of ClipboardTypes::kPlainText (UTF-8, and Latin-1 with
    // "?" for what it cannot hold), and returns once the compositor has made
    // it the selection. Throws ClipboardError when it did not.
    void setPlainText(std::string utf8) override;
    // Told by the compositor: the source of the last write was cancelled, or the connection
    // that served it was lost.
    void setReplacedListener(std::function<void()> listener) override;

    // Hears of each selection the device announces; its own source's is the program's write.
    bool watch(std::function<void(bool ownWrite)> onChange, std::string* why) override;
    std::optional<std::vector<std::string>>
    offeredTypes(std::chrono::milliseconds timeout) override;
    std::optional<std::string> readType(const std::string& type,
                                        std::chrono::milliseconds timeout) override;

private:
    WaylandClipboard() = default;
    // Connects anew after the compositor went away; false with `why` set when that fails.
    bool ensureConnected(std::string* why);
    void serve(const std::string& mimeType, int fd);
    // Hands the device's selection events to the watcher, on each device made.
    void listenForSelections();
    // Why a transfer's offer is no longer the clipboard's: another copy replaced it
    // (Changed), or it went away with nothing in its place (Read).
    ClipboardError selectionGone() const;

    std::unique_ptr<Wayland::Connection> m_connection;
    std::unique_ptr<Wayland::DataControlGlobals> m_globals;
    std::unique_ptr<Wayland::DataControlDevice> m_device;
    // What this program put on the clipboard, while its source holds the selection.
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const std::string> m_latin1;
    // The selection the last successful read read (DataControlDevice::selectionSerial).
    std::optional<std::uint64_t> m_readSerial;
    std::function<void(bool ownWrite)> m_onChange;
    std::function<void()> m_replaced;
};

} // namespace Platform
