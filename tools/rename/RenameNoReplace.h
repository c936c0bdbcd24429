#pragma once
// Renaming inside one folder that never replaces an existing name.

#include <string>

namespace RenameNoReplace {

enum class Method {
    Automatic, // renameat2 with RENAME_NOREPLACE, else the fallback
    Fallback,  // claim the new name first: a hard link, or an empty folder for a folder
};

// Renames `from` to `to` in the folder `dirFd`; a symbolic link is renamed itself. Returns 0,
// or an errno value: EEXIST when `to` exists, and then nothing has changed.
int rename(int dirFd, const std::string& from, const std::string& to,
           Method method = Method::Automatic);

} // namespace RenameNoReplace
