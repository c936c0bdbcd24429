#pragma once
// The program's command line: no option starts it; the others talk to the running copy.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Start, Convert, ShowPreferences, Quit, Help, Version, Invalid };
    Action action = Action::Start;
    QString error; // for Invalid

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};
