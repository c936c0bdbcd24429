#pragma once
// The program's command line: no option starts it; --convert and --preferences talk to the
// running copy, starting it first when it is not running; --quit ends it.

#include <QString>
#include <QStringList>

struct CommandLine {
    // Start: start, or open Preferences in the copy that runs. Background: start, or leave
    // quietly when a copy runs (how the session bus and the commands start the program).
    enum class Action { Start, Background, Convert, ShowPreferences, Quit, Help, Version, Invalid };
    Action action = Action::Start;
    QString error; // for Invalid

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
