/*
 * Serves one UTF-8 string as clipboard data: formats() lists only the plain type, hasFormat() also
 * accepts ClipboardTypes::kPlainUtf8, and retrieveData() converts to QString only when asked.
 */
#include "platform/qt/Utf8TextMimeData.h"

#include "platform/ClipboardTypes.h"

namespace Platform {
namespace {

QString typeName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Qt's X11 clipboard serves text/plain under every X11 text target.
const QString kPlainText = typeName(ClipboardTypes::kPlain);
const QString kPlainUtf8 = typeName(ClipboardTypes::kPlainUtf8);

} // namespace

QStringList Utf8TextMimeData::formats() const {
    return {kPlainText};
}

bool Utf8TextMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == kPlainText || mimeType == kPlainUtf8;
}

QVariant Utf8TextMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType))
        return {};
    // A QString request decodes the bytes here; any other requested type gets the stored bytes
    // unchanged.
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
    return QByteArray(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
}

} // namespace Platform
