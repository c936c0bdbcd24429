// Drives the RandR display gamma of the first display.
//   x11_gamma_probe --dump     prints the first display's ramp ("ramp N", then the "red",
//                              "green" and "blue" lines) or "no ramp", and exits.
//   x11_gamma_probe [--clipboard TEXT]
//                              puts TEXT on the clipboard, prints "ready" and takes commands
//                              on stdin: "fade INTENSITY TICKS" (answers "faded INTENSITY"
//                              once the fade has ended), "restore" ("restored"); end of
//                              input quits. SIGINT and SIGTERM restore the display and quit.

#include "platform/posix/TerminationHandler.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/RandrGammaRamp.h"
#include "platform/x11/X11Connection.h"
#include "tests/integration/x11/ProbeIo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <sstream>

namespace {

int dump() {
    xcb_connection_t* connection = Platform::X11::qtConnection();
    const xcb_randr_crtc_t crtc =
        Platform::X11::firstDisplayCrtc(connection, Platform::X11::defaultRootWindow(connection));
    const auto ramp = Platform::X11::readGammaRamp(connection, crtc);
    if (!ramp) {
        say("no ramp");
        return 0;
    }
    say("ramp " + std::to_string(ramp->size()));
    const auto line = [](const char* name, const std::vector<std::uint16_t>& values) {
        std::ostringstream out;
        out << name;
        for (const std::uint16_t v : values)
            out << ' ' << v;
        say(out.str());
    };
    line("red", ramp->red);
    line("green", ramp->green);
    line("blue", ramp->blue);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (!Platform::X11::qtConnection()) {
        say("error: not running on X11");
        return 2;
    }
    if (arguments.contains(QStringLiteral("--dump")))
        return dump();

    const qsizetype clipboardAt = arguments.indexOf(QStringLiteral("--clipboard"));
    if (clipboardAt > 0 && clipboardAt + 1 < arguments.size())
        QGuiApplication::clipboard()->setText(arguments.at(clipboardAt + 1));

    std::unique_ptr<Platform::DisplayGamma> gamma = Platform::makeRandrDisplayGamma();
    Platform::installTerminationHandler([&gamma] {
        gamma->restore();
        QCoreApplication::quit();
    });

    StdinLines commands(
        [&gamma](const std::string& line) {
            std::istringstream in(line);
            std::string command;
            in >> command;
            if (command == "fade") {
                int intensity = 0, ticks = 0;
                in >> intensity >> ticks;
                gamma->fadeGammaTo(intensity, ticks,
                                   [intensity] { say("faded " + std::to_string(intensity)); });
            } else if (command == "restore") {
                gamma->restore();
                say("restored");
            }
        },
        [] { QCoreApplication::quit(); });
    say("ready");
    const int status = app.exec();
    gamma.reset();
    return status;
}
