#pragma once
// Tells when this program stops owning the clipboard, as Qt learns it (on X11, the selection
// taken by another client), so that whatever hangs on the text it wrote can be let go.

#include <QMetaObject>
#include <functional>

namespace Platform {

class ClipboardOwnershipWatch {
public:
    ClipboardOwnershipWatch() = default;
    ~ClipboardOwnershipWatch();
    ClipboardOwnershipWatch(const ClipboardOwnershipWatch&) = delete;
    ClipboardOwnershipWatch& operator=(const ClipboardOwnershipWatch&) = delete;

    // `lost` runs each time the clipboard changes while another application owns it; an empty
    // one stops the watch.
    void setListener(std::function<void()> lost);

private:
    QMetaObject::Connection m_connection;
};

} // namespace Platform
