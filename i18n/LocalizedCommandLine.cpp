#include "i18n/LocalizedCommandLine.h"

#include "i18n/Localization.h"

#include <QCoreApplication>

namespace LocalizedCommandLine {

namespace {

QString text(const char* name, const char* english) {
    return Localization::lookup("LocalizedCommandLine", name, english);
}

} // namespace

QString kNoText() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNoText"),
                "The clipboard holds no text; nothing was converted.");
}

QString kQuitting() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kQuitting"),
                "Tovalin Dove is quitting; nothing was converted.");
}

QString kAlertOpen() {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kAlertOpen"),
                "The caution alert is open; the clipboard was left as it was (see the alert).");
}

QString kLeftForWarnings(bool combining, bool emoji) {
    if (combining && emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForBoth"),
                    "The clipboard was left as it was: its text in NFC would still hold "
                    "combining marks and emoji skin-tone modifiers (see the alert).");
    if (emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForEmoji"),
                    "The clipboard was left as it was: its text in NFC would still hold emoji "
                    "skin-tone modifiers (see the alert).");
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kLeftForCombining"),
                "The clipboard was left as it was: its text in NFC would still hold combining "
                "marks (see the alert).");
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

QString kDidNotAppear(int seconds) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kDidNotAppear"),
                "Tovalin Dove was started but did not appear on the session bus within %1 "
                "seconds.")
        .arg(seconds);
}

QString kNameHeldByOther(const QString& name, const QString& owner, const QString& error) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kNameHeldByOther"),
                "The program that holds the name %1 on the session bus%2 does not answer as "
                "Tovalin Dove does: %3")
        .arg(name, owner, error);
}

QString kOwnerProcess(qint64 pid) {
    return text(QT_TRANSLATE_NOOP("LocalizedCommandLine", "kOwnerProcess"), " (process %1)")
        .arg(pid);
}

} // namespace LocalizedCommandLine
