#include "platform/qt/Utf8TextMimeData.h"

namespace Platform {
namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");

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
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
    return QByteArray(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
}

} // namespace Platform
