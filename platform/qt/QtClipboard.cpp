#include "platform/qt/QtClipboard.h"

#include "platform/qt/Utf8TextMimeData.h"
#include "text/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform {

std::string QtClipboard::plainText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* content = clipboard->mimeData(QClipboard::Clipboard);
    if (content == nullptr)
        return {};
    // What this program wrote last is still UTF-8.
    if (const auto* ours = qobject_cast<const Utf8TextMimeData*>(content))
        return ours->utf8();
    // Another application's text, taken as UTF-8 bytes where it offers them, saves two
    // conversions through UTF-16. Anything else (Latin-1 only, ill-formed bytes) goes the
    // way Qt reads text, which also mends ill-formed bytes.
    const QByteArray bytes = content->data(QStringLiteral("text/plain;charset=utf-8"));
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!bytes.isEmpty() && !Utf8::firstInvalid(view))
        return std::string(view);
    return clipboard->text(QClipboard::Clipboard).toStdString();
}

void QtClipboard::setPlainText(std::string utf8) {
    QGuiApplication::clipboard()->setMimeData(new Utf8TextMimeData(std::move(utf8)),
                                              QClipboard::Clipboard);
}

} // namespace Platform
