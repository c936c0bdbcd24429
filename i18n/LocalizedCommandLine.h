#pragma once
// The one-line answers of the command line (`tovalin-dove --convert`, `--preferences`,
// `--quit`) on standard error, each looked up by its key ("LocalizedCommandLine.kName") with
// its English default. A terminal shows them as they are, so nothing is made unbreakable.

#include <QString>

namespace LocalizedCommandLine {

// `tovalin-dove --help`, and a wrong command line.
QString kUsage();
QString kUnknownOption(const QString& option);
QString kOneOptionOnly();
QString kTryHelp(const QString& command);

// A conversion that did not write the clipboard, in `language` ("ja"; "en" for English) or,
// when empty, in the user's: the answer to `--convert`, whose caller may read another.
QString kNoText(const QString& language = {});
QString kQuitting(const QString& language = {});
QString kAlertOpen(const QString& language = {});
// The clipboard's text is larger than `mebibytes` MiB, more than a conversion takes in.
QString kClipboardTooLarge(int mebibytes, const QString& language = {});
// Undoing the last conversion that did not put its text back.
QString kNothingToUndo(const QString& language = {});
QString kChangedSinceConversion(const QString& language = {});
QString kQuittingBeforeUndo(const QString& language = {});
QString kUndoFailed(const QString& reason, const QString& language = {});
// The conversion broke off with an unexpected error, which `reason` names.
QString kConversionFailed(const QString& reason, const QString& language = {});
// The caution alert was shown for what the text in NFC would still hold.
QString kLeftForWarnings(bool combining, bool emoji, const QString& language = {});

// The program was started where it cannot reach a display (`display`: what DISPLAY names,
// or empty).
QString kNoGraphicalSession(const QString& display);

// The running copy could not be reached or started.
QString kNoSessionBus();
QString kNotRunning();
QString kCouldNotStart(const QString& reason);
QString kEndedAtOnce(const QString& command);
QString kDidNotAppear(int seconds);
// The running copy ended while a call waited for its answer.
QString kEndedWithoutAnswer();
// Something else holds the program's name on the bus (`owner`: its process, or empty).
QString kNameHeldByOther(const QString& name, const QString& owner, const QString& error);
QString kOwnerProcess(qint64 pid);
// What such a program answered to `method` instead: the D-Bus signature of its values.
QString kUnexpectedAnswer(const QString& method, const QString& signature);

} // namespace LocalizedCommandLine
