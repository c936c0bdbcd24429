/*
 * Holds at most one connection to QClipboard::changed; setListener drops the old one before making
 * another, and the destructor drops it, so the lambda never outlives the watch.
 */
#include "platform/qt/ClipboardOwnershipWatch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

namespace Platform {

ClipboardOwnershipWatch::~ClipboardOwnershipWatch() {
    QObject::disconnect(m_connection);
}

void ClipboardOwnershipWatch::setListener(std::function<void()> lost) {
    QObject::disconnect(m_connection);
    if (!lost)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_connection =
        QObject::connect(clipboard, &QClipboard::changed, clipboard,
                         [clipboard, lost = std::move(lost)](QClipboard::Mode mode) {
                             // Only the Clipboard mode counts; selection changes in other modes
                             // are ignored.
                             if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                                 lost();
                         });
}

} // namespace Platform
