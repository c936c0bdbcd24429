#pragma once
// The program's command line: no option starts it; the others talk to the running copy.

#include "hotkey/Hotkey.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    // Exit statuses of `tovalin-dove --convert`.
    enum ConvertStatus : int {
        kConverted = 0,        // the clipboard holds the converted text
        kNotRunning = 1,       // no running copy answered
        kUsageError = 2,       // (any option) the command line was wrong
        kAlertShown = 3,       // a warning matched; the clipboard was left as it was
        kUnreadable = 4,       // the clipboard could not be read
        kUnwritable = 5,       // the converted text could not be written
        kNothingConverted = 6, // no text on the clipboard, or a conversion under way
    };
    static int convertStatus(Hotkey::Outcome outcome);

    enum class Action { Start, Convert, ShowPreferences, Quit, Help, Version, Invalid };
    Action action = Action::Start;
    QString error; // for Invalid

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
