#pragma once
// What a dry run needs to foresee the refusals of a rename that the folder's permissions do
// not show.

#include <string>

namespace RenameRefusal {

// The errno value a rename of `name` in the folder `dirFd` would meet, checked in the
// kernel's order after the folder's write permission: EPERM for a sticky folder whose owner
// and the entry's are another user, for an immutable or append-only entry or an append-only
// folder; EBUSY for a mount point; EXDEV for a folder of an overlay file system that is not
// in its upper layer alone (without redirect_dir=on). 0 when none applies.
int foresee(int dirFd, const std::string& name);

} // namespace RenameRefusal
