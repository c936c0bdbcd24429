#pragma once
// The program's command line: no option starts it; --convert and --preferences talk to the
// running copy, starting it first when it is not running; --undo and --quit talk to it only
// when it runs (--quit ends it).

#include "hotkey/ConversionOutcome.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    // Exit statuses of `tovalin-dove --convert` and `--undo`, and kNoDisplay of the program
    // itself. --undo answers 0 when the text is back, kNothingToUndo, kChanged when the
    // clipboard no longer holds what the last conversion wrote, and 1, 4, 5, 7, 8 as here.
    enum ConvertStatus : int {
        kConverted = 0,        // the clipboard holds the converted text
        kNotRunning = 1,       // no copy runs or could be started, or it did not answer
        kUsageError = 2,       // (any option) the command line was wrong
        kAlertShown = 3,       // a warning matched; the clipboard was left as it was
        kUnreadable = 4,       // the clipboard could not be read
        kUnwritable = 5,       // the converted text could not be written
        kNothingConverted = 6, // no text on the clipboard
        kFailed = 7,           // the conversion broke off with an error; clipboard unchanged
        kQuitting = 8,         // the program quit before the conversion ended; unchanged
        kChanged = 9,          // a newer copy replaced the text read; it was left as it is
        kNoDisplay = 10,       // (starting the program) no graphical session to run in
        kNothingToUndo = 11,   // (--undo) no conversion is remembered
    };
    static int convertStatus(Hotkey::Outcome outcome);
    // Whether `status` is one the running copy answers Convert with (0, 3 and up).
    static bool isConvertAnswer(unsigned status);
    // Whether `status` is one the running copy answers Undo with.
    static bool isUndoAnswer(unsigned status);

    // Start: start, or open Preferences in the copy that runs. Background: start, or leave
    // quietly when a copy runs (how the session bus and the commands start the program).
    // ComposeNames: the window that composes file names, in this process alone.
    enum class Action {
        Start,
        Background,
        Convert,
        Undo,
        ShowPreferences,
        Quit,
        ComposeNames,
        Help,
        Version,
        Invalid
    };
    Action action = Action::Start;
    QString badOption; // for Invalid: the unknown option; empty when more than one was given
    // For ComposeNames: where the paths start among the arguments (all the rest, a first "--"
    // left out).
    int pathsFrom = 0;
    bool noPaths = false; // for Invalid: --compose-names without a path

    static CommandLine parse(const QStringList& arguments);
    // Texts in the user's language: install the translations first.
    QString error() const; // for Invalid
    static QString usage();
};
