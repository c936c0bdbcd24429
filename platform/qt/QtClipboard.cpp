#include "platform/qt/QtClipboard.h"

#include "platform/ClipboardTypes.h"
#include "platform/qt/Utf8TextMimeData.h"
#include "text/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Platform {

namespace {

// Text offered as UTF-8 bytes, taken as they are: nullopt when the format is not there,
// Unreadable when the bytes are not UTF-8 (refused rather than mended with replacement
// characters).
std::optional<ClipboardText> utf8TextOf(const QMimeData& content) {
    const QString format = QString::fromLatin1(ClipboardTypes::kPlainUtf8.data(),
                                               qsizetype(ClipboardTypes::kPlainUtf8.size()));
    if (!content.hasFormat(format))
        return std::nullopt;
    const QByteArray bytes = content.data(format);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (Utf8::firstInvalid(view))
        return ClipboardText{ClipboardText::Status::Unreadable, {}};
    if (bytes.isEmpty())
        return std::nullopt;
    return ClipboardText{ClipboardText::Status::Text, std::string(view)};
}

} // namespace

std::optional<std::string> QtClipboard::ownText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return std::nullopt;
    const QMimeData* content = clipboard->mimeData(QClipboard::Clipboard);
    if (content == nullptr)
        return std::string();
    if (const auto* ours = qobject_cast<const Utf8TextMimeData*>(content))
        return ours->utf8(); // the last result, still UTF-8
    // A copy from one of the program's own windows, or text put there in process.
    if (std::optional<ClipboardText> utf8 = utf8TextOf(*content);
        utf8 && utf8->status == ClipboardText::Status::Text)
        return std::move(utf8->utf8);
    return content->hasText() ? content->text().toStdString() : std::string();
}

ClipboardText QtClipboard::readPlainText(std::chrono::milliseconds /*timeout*/) {
    if (std::optional<std::string> ours = ownText())
        return {ClipboardText::Status::Text, std::move(*ours)};
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* content = clipboard->mimeData(QClipboard::Clipboard);
    if (content == nullptr)
        return {};
    // Another application's text, taken as UTF-8 bytes where it offers them; text offered
    // only in another encoding (Latin-1) goes the way Qt reads it.
    if (std::optional<ClipboardText> utf8 = utf8TextOf(*content))
        return std::move(*utf8);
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

void QtClipboard::setReplacedListener(std::function<void()> listener) {
    m_watch.setListener(std::move(listener));
}

} // namespace Platform
