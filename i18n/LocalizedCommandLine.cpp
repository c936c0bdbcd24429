/*
 * Gives the command line's help, its errors and the one-line reports of --convert and --undo, each
 * looked up under its key in the "LocalizedCommandLine" context with the English default beside
 * it. Functions without a language argument use the translators installed in the application,
 * because text() defaults the language to empty; those that take one can read a chosen catalogue.
 * Every text with a %1-style place is filled here with .arg after the lookup, so callers get
 * finished sentences. Some functions choose between two or three keys by their arguments.
 */
#include "i18n/LocalizedCommandLine.h"

#include "i18n/Localization.h"

#include <QCoreApplication>

namespace LocalizedCommandLine {

namespace {

// With an empty language, lookup asks QCoreApplication::translate, which hands back the key itself
// when no installed catalogue has it, and lookup turns that into the English default. Example:
// with no translator installed, kNotRunning() gets "kNotRunning" back and returns "Tovalin Dove is
// not running.".
QString text(const char* name, const char* english, const QString& language = {}) {
    return Localization::lookup("LocalizedCommandLine", name, english, language);
}

} // namespace

// The whole help is one key, and lookup returns a translation unchanged, so the translated block
// must carry its own line breaks and the column alignment of the option descriptions. The exit
// statuses are written out only in this text.
QString kUsage() {
    return text(
        QT_TRANSLATE_NOOP("LocalizedCommandLine", "kUsage"),
        "Usage: tovalin-dove [--convert | --undo | --preferences | --background | --quit |\n"
        "                     --help | --version]\n"
        "       tovalin-dove --compose-names PATH...\n"
        "Without an option, starts Tovalin Dove, which waits in the background for its hot key\n"
        "(Super+F14 unless chosen otherwise) and converts the clipboard's text to NFC, keeping\n"
        "every character that NFC would replace by another. Started again while it runs, it\n"
        "opens Preferences in the running copy.\n"
        "\n"
        "  --convert      convert the clipboard now, and wait until it is done (bind this to a\n"
        "                 shortcut in your desktop's keyboard settings where global hot keys are\n"
        "                 not available, as on Wayland); starts Tovalin Dove first if it is not\n"
        "                 running\n"
        "  --undo         put back the text as it was before the last conversion, while the\n"
        "                 clipboard still holds what that conversion wrote\n"
        "  --preferences  open Preferences; starts Tovalin Dove first if it is not running\n"
        "  --background   start Tovalin Dove if it is not running, and do nothing else\n"
        "  --quit         quit the running copy\n"
        "  --help, -h     show this help\n"
        "  --version      show the version\n"
        "  --compose-names PATH...\n"
        "                 show the names among PATH... (folders with their contents) that are\n"
        "                 not in NFC in a window, and rename them to NFC on request; needs no\n"
        "                 running Tovalin Dove\n"
        "\n"
        "Exit status of --convert (other than 0, with one line on standard error):\n"
        "  0  the clipboard holds the converted text\n"
        "  1  Tovalin Dove could not be started, or did not answer\n"
        "  3  the caution alert is shown; the clipboard was left as it was\n"
        "  4  the clipboard's text could not be read (not UTF-8, not handed over in time or\n"
        "     whole, too large)\n"
        "  5  the converted text could not be written to the clipboard\n"
        "  6  nothing was converted: the clipboard holds no text\n"
        "  7  the conversion failed; the clipboard was left as it was\n"
        "  8  Tovalin Dove quit before the conversion ended; the clipboard was left as it was\n"
        "  9  a newer copy replaced the text while it was converted; it was left as it is\n"
        "Exit status of --undo: 0 the text is back; 1 Tovalin Dove is not running or did not\n"
        "answer; 9 the clipboard has changed since the last conversion; 11 nothing to undo;\n"
        "4, 5, 7 and 8 as above, with nothing undone.\n"
        "Status 2 means a wrong command line.\n"
        "\n"
        "See tovalin-dove(1) for the files and the hot key.\n");
}

// The option is put in after the lookup, so the catalogue keeps %1 and the option is shown as
// typed. Example: "--foo" gives "unknown option '--foo'".
QString kUnknownOption(const QString& option) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kUnknownOption"), "unknown option '%1'")
        .arg(option);
}

QString kOneOptionOnly() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kOneOptionOnly"),
                "give at most one option");
}

QString kTryHelp(const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kTryHelp"), "Try '%1'.").arg(command);
}

// Two keys: an empty `display` means neither variable is set and gets the text without a place;
// any other value is named in kNoDisplayReached. Example: ":1" gives "... the display :1 cannot be
// opened. ...".
QString kNoGraphicalSession(const QString& display) {
    if (display.isEmpty())
        return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNoGraphicalSession"),
                    "No graphical session was found: neither DISPLAY nor WAYLAND_DISPLAY is set. "
                    "Start Tovalin Dove from within your desktop session.");
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNoDisplayReached"),
                "No graphical session was found: the display %1 cannot be opened. Start "
                "Tovalin Dove from within your desktop session.")
        .arg(display);
}

// An empty `language` here, as in the reports below, falls back to the installed translators.
QString kNoText(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNoText"),
                "The clipboard holds no text; nothing was converted.", language);
}

QString kQuitting(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kQuitting"),
                "Tovalin Dove is quitting; nothing was converted.", language);
}

QString kAlertOpen(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kAlertOpen"),
                "The caution alert is open; the clipboard was left as it was (see the alert).",
                language);
}

QString kNothingToUndo(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNothingToUndo"),
                "There is no conversion to undo; the clipboard was left as it is.", language);
}

QString kChangedSinceConversion(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kChangedSinceConversion"),
                "The clipboard has changed since the last conversion; nothing was undone.",
                language);
}

QString kQuittingBeforeUndo(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kQuittingBeforeUndo"),
                "Tovalin Dove is quitting; nothing was undone.", language);
}

// `reason` goes into %1 after the lookup and is not itself looked up, so it stays in whatever
// language it was made in.
QString kUndoFailed(const QString& reason, const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kUndoFailed"),
                "The undo failed (%1); the clipboard was left as it was.", language)
        .arg(reason);
}

// QString::arg(int) writes the number as plain digits: 64 gives "larger than 64 MiB".
QString kClipboardTooLarge(int mebibytes, const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kClipboardTooLarge"),
                "The text on the clipboard is larger than %1 MiB, more than Tovalin Dove "
                "converts; the clipboard was left as it was.",
                language)
        .arg(mebibytes);
}

QString kConversionFailed(const QString& reason, const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kConversionFailed"),
                "The conversion failed (%1); the clipboard was left as it was.", language)
        .arg(reason);
}

// Chooses one of three keys: both flags give kLeftForBoth, emoji alone gives kLeftForEmoji, and
// every other case, both flags false included, gives kLeftForCombining.
QString kLeftForWarnings(bool combining, bool emoji, const QString& language) {
    if (combining && emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForBoth"),
                    "The clipboard was left as it was: its text in NFC would still hold "
                    "combining marks and emoji skin-tone modifiers (see the alert).",
                    language);
    if (emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForEmoji"),
                    "The clipboard was left as it was: its text in NFC would still hold emoji "
                    "skin-tone modifiers (see the alert).",
                    language);
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForCombining"),
                "The clipboard was left as it was: its text in NFC would still hold combining "
                "marks (see the alert).",
                language);
}

QString kNoSessionBus() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNoSessionBus"),
                "Tovalin Dove is not running (there is no session bus to reach it).");
}

QString kNotRunning() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNotRunning"),
                "Tovalin Dove is not running.");
}

QString kCouldNotStart(const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kCouldNotStart"),
                "Tovalin Dove could not be started: %1")
        .arg(reason);
}

QString kEndedAtOnce(const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kEndedAtOnce"),
                "Tovalin Dove could not be started: it ended at once. Run '%1' in a terminal to "
                "see why.")
        .arg(command);
}

QString kEndedWithoutAnswer() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kEndedWithoutAnswer"),
                "Tovalin Dove ended before it answered (it quit, or its display went away).");
}

QString kDidNotAppear(int seconds) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kDidNotAppear"),
                "Tovalin Dove was started but did not appear on the session bus within %1 "
                "seconds.")
        .arg(seconds);
}

// All three places are filled in one arg call, so a "%2" inside `name` is not replaced the way
// chained .arg calls would replace it. %2 follows "bus" with no space: `owner` is either empty or
// brings its own leading space, as kOwnerProcess's text does.
QString kNameHeldByOther(const QString& name, const QString& owner, const QString& error) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNameHeldByOther"),
                "The program that holds the name %1 on the session bus%2 does not answer as "
                "Tovalin Dove does: %3")
        .arg(name, owner, error);
}

// Example: 4242 gives " (process 4242)", which as the owner of kNameHeldByOther reads "...on the
// session bus (process 4242) does not answer...".
QString kOwnerProcess(qint64 pid) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kOwnerProcess"), " (process %1)")
        .arg(pid);
}

// The method and the signature are filled in one pass and shown as given; neither is looked up.
QString kUnexpectedAnswer(const QString& method, const QString& signature) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kUnexpectedAnswer"),
                "its answer to %1 holds %2, which is not what Tovalin Dove answers.")
        .arg(method, signature);
}

} // namespace LocalizedCommandLine
