#pragma once
// The text of the rename window's listing: the names a dry run would rename, each with its
// new name and the characters that change ("e + U+0301 → é"), then what cannot be renamed
// and why; or, after Rename, what was renamed, skipped and failed. Paths are shown below the
// folder that holds every path given.

#include "tools/rename/NameConverter.h"
#include "tools/rename/RenamePlan.h"

#include <QString>
#include <string>
#include <vector>

namespace NameListing {

// The folder (ending with '/') that holds every one of `paths`, as given; empty when a path
// has no folder part.
std::string commonFolder(const std::vector<std::string>& paths);

// One stretch that changes: each character shown as itself, or by its code point where it
// shows nothing on its own (a combining mark, a control, a format character); " + " between
// them. "e + U+0301 → é".
QString changeText(const NameConverter::Change& change);

// The listing of a dry run (`applied` false) or of a rename, paths shown below `folder`.
QString text(const RenamePlan::Listing& listing, const NameConverter& converter,
             const std::string& folder, bool applied);

} // namespace NameListing
