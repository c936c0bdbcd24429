/*
 * Supplies the texts of the window that composes file names, one function per text. Each passes
 * its key and its English default to Localization::lookup under the "LocalizedRename" context. The
 * key is wrapped in QT_TRANSLATE_NOOP, which hands it back unchanged and marks it for lupdate.
 * Placeholders such as %1 stay in the returned text, and callers fill them.
 */
#include "i18n/LocalizedRename.h"

#include "i18n/Localization.h"

#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace LocalizedRename {
namespace {

// The name argument is the bare key that QT_TRANSLATE_NOOP yields, for example "kTitle". The
// english argument is the text returned when no translation replaces it.
QString text(const char* name, const char* english) {
    return Localization::lookup("LocalizedRename", name, english);
}

} // namespace

QString kTitle() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kTitle"),
                "Tovalin Dove - Compose File Names");
}
QString kLooking() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kLooking"),
                "Looking for names that are not in NFC…");
}
// The count is left as %1 for the caller to fill. For example, QString::arg(12) gives "Names to
// compose to NFC: 12. ...".
QString kToRenameSummary() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kToRenameSummary"),
                "Names to compose to NFC: %1. They look the same before and after; the code "
                "points that change are shown. Rename renames exactly these.");
}
QString kNothingToRename() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kNothingToRename"),
                "Nothing to rename: every name that can be renamed is in NFC already.");
}
QString kStopped() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kStopped"),
                "The search was stopped; nothing was renamed.");
}
QString kRenaming() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kRenaming"), "Renaming…");
}
// Takes three numbered slots: renamed, skipped and failed, in that order. A translation may move
// them around as long as it keeps each number.
QString kOutcome() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kOutcome"),
                "Renamed: %1. Skipped: %2. Failed: %3.");
}
QString kInFolder() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kInFolder"), "In %1");
}
QString kHeadingToRename() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kHeadingToRename"), "To rename (%1):");
}
QString kHeadingCannotRename() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kHeadingCannotRename"),
                "Cannot be renamed (%1):");
}
QString kHeadingRenamed() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kHeadingRenamed"), "Renamed (%1):");
}
QString kHeadingSkipped() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kHeadingSkipped"), "Skipped (%1):");
}
QString kHeadingFailed() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kHeadingFailed"), "Failed (%1):");
}
QString kRename() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kRename"), "Rename");
}
QString kClose() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kClose"), "Close");
}
QString kNoPathGiven() {
    return text(QT_TRANSLATE_NOOP("LocalizedRename", "kNoPathGiven"),
                "--compose-names needs the files or folders whose names to compose");
}

} // namespace LocalizedRename
