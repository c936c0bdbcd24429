#pragma once
// The clipboard of one seat through a data-control protocol: ext-data-control-v1 where the
// compositor offers it, else wlr-data-control-unstable-v1. Both have the same requests and
// events; this class hides which one is in use. It only keeps track of the protocol's state;
// WaylandClipboard moves the data.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_registry;

namespace Platform::Wayland {

class Connection;

// Globals of the registry that a data-control device needs.
struct DataControlGlobals {
    struct Global {
        std::uint32_t name = 0;
        std::uint32_t version = 0;
    };
    Global extManager; // ext_data_control_manager_v1
    Global wlrManager; // zwlr_data_control_manager_v1
    Global seat;       // the first wl_seat

    bool hasManager() const { return extManager.name != 0 || wlrManager.name != 0; }
    // Collects the globals announced on `registry` into this object.
    void listen(wl_registry* registry);
};

class DataControlDevice {
public:
    // Writes the selection's data in `mimeType` to `fd` and closes it (the callee owns `fd`).
    using SendHandler = std::function<void(const std::string& mimeType, int fd)>;

    virtual ~DataControlDevice() = default;

    // The device for the globals' seat, through ext-data-control-v1 when offered, else
    // wlr-data-control-unstable-v1; null when neither (or no seat) is announced.
    static std::unique_ptr<DataControlDevice> create(Connection& connection,
                                                     const DataControlGlobals& globals);

    // "ext-data-control-v1" or "wlr-data-control-unstable-v1".
    virtual const char* protocolName() const = 0;

    // False once the compositor ended the device (the seat went away).
    virtual bool usable() const = 0;

    // The MIME types of the selection as last announced; empty when the selection is empty.
    virtual const std::vector<std::string>& selectionTypes() const = 0;
    // Counts the selections announced: it changes whenever another offer (or none) becomes
    // the selection, so a reader can tell whether the selection it read is still the one.
    virtual std::uint64_t selectionSerial() const = 0;
    // Asks the selection's owner to write its data in `mimeType` to `fd`; the caller keeps and
    // closes its copy of `fd`. False when the selection is empty.
    virtual bool receive(const std::string& mimeType, int fd) = 0;

    // Makes a source offering `mimeTypes` the seat's selection. `onSend` runs for each client
    // that pastes, for as long as the source holds the selection.
    virtual void setSelection(const std::vector<std::string>& mimeTypes, SendHandler onSend) = 0;
    // True while the last source given to setSelection holds the selection (no other client
    // has replaced it since).
    virtual bool ownsSelection() const = 0;

    // Runs `onSelection` after each selection the compositor announces, its types known by
    // then; an empty one stops.
    virtual void setSelectionListener(std::function<void()> onSelection) = 0;
    // `onCancelled` runs when the compositor takes the selection from the last source given to
    // setSelection: another client's offer (or none) has replaced it.
    virtual void setCancelledListener(std::function<void()> onCancelled) = 0;
};

} // namespace Platform::Wayland
