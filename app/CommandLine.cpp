#include "app/CommandLine.h"

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    for (const QString& arg : arguments.mid(1)) {
        Action action = Action::Invalid;
        if (arg == "--convert")
            action = Action::Convert;
        else if (arg == "--preferences")
            action = Action::ShowPreferences;
        else if (arg == "--background")
            action = Action::Background;
        else if (arg == "--quit")
            action = Action::Quit;
        else if (arg == "--help" || arg == "-h")
            action = Action::Help;
        else if (arg == "--version")
            action = Action::Version;
        if (action == Action::Invalid || result.action != Action::Start) {
            result.action = Action::Invalid;
            result.error = action == Action::Invalid ? QString("unknown option '%1'").arg(arg)
                                                     : QString("give at most one option");
            return result;
        }
        result.action = action;
    }
    return result;
}

int CommandLine::convertStatus(Hotkey::Outcome outcome) {
    switch (outcome) {
    case Hotkey::Outcome::Converted:
        return kConverted;
    case Hotkey::Outcome::AlertShown:
        return kAlertShown;
    case Hotkey::Outcome::ClipboardUnreadable:
        return kUnreadable;
    case Hotkey::Outcome::ClipboardUnwritable:
        return kUnwritable;
    case Hotkey::Outcome::NothingToConvert:
        return kNothingConverted;
    }
    return kNothingConverted;
}

QString CommandLine::usage() {
    return QStringLiteral(
        "Usage: tovalin-dove [--convert | --preferences | --background | --quit | --help |\n"
        "                     --version]\n"
        "Without an option, starts Tovalin Dove, which waits in the background for its hot key\n"
        "(Super+F14 unless chosen otherwise) and converts the clipboard's text to NFC, keeping\n"
        "every character that NFC would replace by another. Started again while it runs, it\n"
        "opens Preferences in the running copy.\n"
        "\n"
        "  --convert      convert the clipboard now, and wait until it is done (bind this to a\n"
        "                 shortcut in your desktop's keyboard settings where global hot keys are\n"
        "                 not available, as on Wayland); starts Tovalin Dove first if it is not\n"
        "                 running\n"
        "  --preferences  open Preferences; starts Tovalin Dove first if it is not running\n"
        "  --background   start Tovalin Dove if it is not running, and do nothing else\n"
        "  --quit         quit the running copy\n"
        "  --help, -h     show this help\n"
        "  --version      show the version\n"
        "\n"
        "Exit status of --convert (other than 0, with one line on standard error):\n"
        "  0  the clipboard holds the converted text\n"
        "  1  Tovalin Dove could not be started, or did not answer\n"
        "  3  the caution alert is shown; the clipboard was left as it was\n"
        "  4  the clipboard's text could not be read (not UTF-8, not handed over in time)\n"
        "  5  the converted text could not be written to the clipboard\n"
        "  6  nothing was converted: the clipboard holds no text\n"
        "Status 2 means a wrong command line.\n"
        "\n"
        "See tovalin-dove(1) for the files and the hot key.\n");
}
