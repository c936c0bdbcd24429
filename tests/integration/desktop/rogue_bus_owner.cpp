// Holds the program's bus name and answers every call to its object wrongly, as MODE says:
//
//   empty        a reply with no values
//   wrong-types  a reply with values of other types than the program's (a string, a number)
//   error        an error reply whose text is a whole traceback
//   older        not rogue: a copy from before ConvertInLanguage, which it does not know;
//                it answers Convert with status 6 and "an older copy's line"
//
// Prints "holding" once it has the name; ends at end of standard input.

#include "ProductInfo.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

enum class Mode { Empty, WrongTypes, Error, Older };

class Rogue final : public QDBusVirtualObject {
public:
    explicit Rogue(Mode mode) : m_mode(mode) {}

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        switch (m_mode) {
        case Mode::Older:
            if (message.member() == QLatin1String("Convert"))
                connection.send(
                    message.createReply(QVariantList{6U, QStringLiteral("an older copy's line")}));
            else
                connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                    QStringLiteral("No such method")));
            break;
        case Mode::Empty:
            connection.send(message.createReply());
            break;
        case Mode::WrongTypes:
            connection.send(message.createReply(
                QVariantList{QString::fromUtf8(ProductInfo::kProgramName), 0U}));
            break;
        case Mode::Error:
            connection.send(message.createErrorReply(
                QStringLiteral("org.example.Rogue.Failed"),
                QStringLiteral("Traceback (most recent call last):\n"
                               "  File \"/usr/lib/rogue.py\", line 1, in <module>\n"
                               "RuntimeError: a secret the user should not read")));
            break;
        }
        return true;
    }

private:
    Mode m_mode;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string_view which = argc == 2 ? argv[1] : "";
    Mode mode = Mode::Empty;
    if (which == "wrong-types")
        mode = Mode::WrongTypes;
    else if (which == "error")
        mode = Mode::Error;
    else if (which == "older")
        mode = Mode::Older;
    else if (which != "empty") {
        std::fprintf(stderr, "usage: rogue_bus_owner empty|wrong-types|error|older\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Rogue rogue(mode);
    if (!bus.registerService(QString::fromUtf8(ProductInfo::kDBusName)) ||
        !bus.registerVirtualObject(QString::fromUtf8(ProductInfo::kDBusPath), &rogue)) {
        std::fprintf(stderr, "rogue_bus_owner: cannot take the name\n");
        return 2;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return QCoreApplication::exec();
}
