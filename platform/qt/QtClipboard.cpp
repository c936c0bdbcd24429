#include "platform/qt/QtClipboard.h"

#include "platform/qt/Utf8TextMimeData.h"
#include "text/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform {

std::optional<std::string> QtClipboard::ownText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return std::nullopt;
    const QMimeData* content = clipboard->mimeData(QClipboard::Clipboard);
    if (const auto* ours = qobject_cast<const Utf8TextMimeData*>(content))
        return ours->utf8(); // the last result, still UTF-8
    // A copy from one of the program's own windows.
    return content && content->hasText() ? content->text().toStdString() : std::string();
}

ClipboardText QtClipboard::readPlainText(std::chrono::milliseconds /*timeout*/) {
    if (std::optional<std::string> ours = ownText())
        return {ClipboardText::Status::Text, std::move(*ours)};
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* content = clipboard->mimeData(QClipboard::Clipboard);
    if (content == nullptr)
        return {};
    // Another application's text, taken as UTF-8 bytes where it offers them. Bytes that are
    // not UTF-8 are refused rather than mended with replacement characters; text offered
    // only in another encoding (Latin-1) goes the way Qt reads it.
    if (content->hasFormat(QStringLiteral("text/plain;charset=utf-8"))) {
        const QByteArray bytes = content->data(QStringLiteral("text/plain;charset=utf-8"));
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (Utf8::firstInvalid(view))
            return {ClipboardText::Status::Unreadable, {}};
        if (!bytes.isEmpty())
            return {ClipboardText::Status::Text, std::string(view)};
    }
    if (!content->hasText())
        return {};
    return {ClipboardText::Status::Text, clipboard->text(QClipboard::Clipboard).toStdString()};
}

void QtClipboard::setPlainText(std::string utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(new Utf8TextMimeData(std::move(utf8)), QClipboard::Clipboard);
    if (!clipboard->ownsClipboard())
        throw ClipboardError(ClipboardError::Kind::Write,
                             "The clipboard could not be written: the display server did not "
                             "let Tovalin Dove own it.");
}

} // namespace Platform
