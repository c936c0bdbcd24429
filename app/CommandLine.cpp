/*
 * Turns the argument list into one action and maps conversion outcomes to the numeric statuses
 * that the bus answers carry and the command exits with. parse reads the arguments in order and
 * accepts at most one option. An unknown or second option makes the result Invalid.
 * --compose-names ends the scan and takes everything after it as paths. error() and usage() give
 * the localized texts for what parse found.
 */
#include "app/CommandLine.h"

#include "i18n/LocalizedCommandLine.h"
#include "i18n/LocalizedRename.h"

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    // Index 0 is the program's own path, so the scan starts at 1.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Every argument after it is a path, whatever it looks like.
        if (arg == "--compose-names") {
            // Example: ["prog", "--compose-names", "--", "a"] gives pathsFrom 3 and ComposeNames;
            // with "--" last, pathsFrom 3 equals the size, so noPaths makes it Invalid.
            const bool dashes = i + 1 < arguments.size() && arguments[i + 1] == "--";
            result.pathsFrom = dashes ? i + 2 : i + 1;
            result.noPaths = result.pathsFrom >= arguments.size();
            // An option seen before also makes this Invalid, with badOption left empty.
            result.action = result.action == Action::Start && !result.noPaths ? Action::ComposeNames
                                                                              : Action::Invalid;
            return result;
        }
        Action action = Action::Invalid;
        if (arg == "--convert")
            action = Action::Convert;
        else if (arg == "--undo")
            action = Action::Undo;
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
        // An unknown option is kept in badOption; a second known one leaves it empty, so error()
        // reports that only one option is allowed.
        if (action == Action::Invalid || result.action != Action::Start) {
            result.action = Action::Invalid;
            result.badOption = action == Action::Invalid ? arg : QString();
            return result;
        }
        result.action = action;
    }
    return result;
}

int CommandLine::convertStatus(Hotkey::Outcome outcome) {
    switch (outcome) {
    case Hotkey::Outcome::Converted:
    case Hotkey::Outcome::Undone:
        return kConverted;
    case Hotkey::Outcome::NothingToUndo:
        return kNothingToUndo;
    case Hotkey::Outcome::AlertShown:
        return kAlertShown;
    case Hotkey::Outcome::ClipboardUnreadable:
        return kUnreadable;
    case Hotkey::Outcome::ClipboardUnwritable:
        return kUnwritable;
    case Hotkey::Outcome::ClipboardChanged:
        return kChanged;
    case Hotkey::Outcome::NothingToConvert:
        return kNothingConverted;
    case Hotkey::Outcome::Failed:
        return kFailed;
    case Hotkey::Outcome::Quitting:
        return kQuitting;
    }
    // Reached only for a value outside the listed outcomes.
    return kFailed;
}

bool CommandLine::isConvertAnswer(unsigned status) {
    // Accepts 0 and 3 through 9; statuses 1, 2, 10 and 11 never answer a Convert.
    return status == kConverted || (status >= kAlertShown && status <= kChanged);
}

bool CommandLine::isUndoAnswer(unsigned status) {
    switch (status) {
    case kConverted:
    case kUnreadable:
    case kUnwritable:
    case kFailed:
    case kQuitting:
    case kChanged:
    case kNothingToUndo:
        return true;
    default:
        return false;
    }
}

QString CommandLine::error() const {
    // Checked first, because a missing path also leaves badOption empty.
    if (noPaths)
        return LocalizedRename::kNoPathGiven();
    return badOption.isEmpty() ? LocalizedCommandLine::kOneOptionOnly()
                               : LocalizedCommandLine::kUnknownOption(badOption);
}

QString CommandLine::usage() {
    return LocalizedCommandLine::kUsage();
}
