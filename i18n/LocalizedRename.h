#pragma once
// The texts of the window that composes file names chosen in a file manager, each looked up
// by its key ("LocalizedRename.kName") with its English default. Counts are given as %1.

#include <QString>

namespace LocalizedRename {

QString kTitle();
// While the dry run walks the names; once it has ended.
QString kLooking();
QString kToRenameSummary(); // %1 names to rename
QString kNothingToRename();
QString kStopped(); // the walk was cut short by closing the window
// While the names are renamed; once they are.
QString kRenaming();
QString kOutcome(); // %1 renamed, %2 skipped, %3 failed
// The headings of the listing: the folder the paths are in (%1), and each kind of entry.
QString kInFolder();
QString kHeadingToRename(); // %1 entries
QString kHeadingCannotRename();
QString kHeadingRenamed();
QString kHeadingSkipped();
QString kHeadingFailed();
// The buttons.
QString kRename();
QString kClose();

// `tovalin-dove --compose-names` without a file or folder.
QString kNoPathGiven();

} // namespace LocalizedRename
