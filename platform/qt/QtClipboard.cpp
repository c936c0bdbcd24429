#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform {

std::string QtClipboard::plainText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}

void QtClipboard::setPlainText(const std::string& utf8) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8), QClipboard::Clipboard);
}

} // namespace Platform
