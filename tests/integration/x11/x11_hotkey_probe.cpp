// Registers the hot keys given as KEYCODE:MODIFIERS arguments (numbers of the hot-key tables)
// through the X11 implementation and reports on stdout:
//   "grabbed K:M" or "error K:M: <why>" for each, then "ready";
//   "pressed K:M" at each press.
// stdin: "ungrab" ends every registration and answers "ungrabbed"; end of input quits.

#include "platform/x11/X11GlobalHotkeys.h"
#include "tests/integration/x11/ProbeIo.h"

#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::unique_ptr<Platform::GlobalHotkeys> hotkeys = Platform::makeX11GlobalHotkeys();
    if (!hotkeys) {
        say("error: not running on X11");
        return 2;
    }

    std::vector<std::unique_ptr<Platform::HotkeyGrab>> grabs;
    for (const QString& argument : app.arguments().mid(1)) {
        const QStringList parts = argument.split(QLatin1Char(':'));
        bool keyOk = false, modifiersOk = false;
        const qint64 key = parts.value(0).toLongLong(&keyOk);
        const qint64 modifiers = parts.value(1).toLongLong(&modifiersOk);
        if (parts.size() != 2 || !keyOk || !modifiersOk) {
            say("usage: x11_hotkey_probe KEYCODE:MODIFIERS...");
            return 2;
        }
        const std::string name = argument.toStdString();
        const auto keys = Keys::KeyCombination::fromMacCodes(key, modifiers);
        if (!keys) {
            say("error " + name + ": no function key with the four modifiers");
            continue;
        }
        auto grab = hotkeys->grab(*keys, [name] { say("pressed " + name); });
        say(grab->error().empty() ? "grabbed " + name : "error " + name + ": " + grab->error());
        grabs.push_back(std::move(grab));
    }

    StdinLines commands(
        [&](const std::string& line) {
            if (line == "ungrab") {
                grabs.clear();
                say("ungrabbed");
            }
        },
        [] { QCoreApplication::quit(); });
    say("ready");
    const int status = app.exec();
    grabs.clear();
    hotkeys.reset();
    return status;
}
