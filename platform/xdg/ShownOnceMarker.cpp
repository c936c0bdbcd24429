/*
 * Locates a marker file in the product's folder under the writable generic configuration location,
 * tests whether it exists and writes it. Only its existence carries meaning; write creates the
 * folder, then stores the note through QSaveFile, so the file appears only once commit succeeds.
 */
#include "platform/xdg/ShownOnceMarker.h"

#include "ProductInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {

ShownOnceMarker::ShownOnceMarker(const char* name) : m_name(name) {}

QString ShownOnceMarker::path() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QString::fromUtf8(ProductInfo::kFolderName) + QLatin1Char('/') +
           QString::fromUtf8(m_name);
}

bool ShownOnceMarker::exists() const {
    return QFileInfo::exists(path());
}

bool ShownOnceMarker::write(const char* note, QString* error) const {
    const QString marker = path();
    QSaveFile file(marker);
    // The steps stop at the first one that fails; an empty note writes zero bytes and so counts as
    // a failure.
    const bool written = QDir().mkpath(QFileInfo(marker).absolutePath()) &&
                         file.open(QIODevice::WriteOnly) && file.write(note) > 0 && file.commit();
    if (!written)
        *error = file.errorString();
    return written;
}

} // namespace Platform
