#pragma once
// Clipboard content that is one plain text kept as UTF-8. It is offered as "text/plain",
// which the X11 clipboard serves as UTF8_STRING, text/plain, STRING and TEXT; UTF-8 requests
// get the bytes as they are, and the UTF-16 form is made only when someone asks for it.

#include <QMimeData>
#include <string>

namespace Platform {

class Utf8TextMimeData final : public QMimeData {
    Q_OBJECT
public:
    explicit Utf8TextMimeData(std::string utf8) : utf8_(std::move(utf8)) {}

    const std::string& utf8() const { return utf8_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::string utf8_;
};

} // namespace Platform
