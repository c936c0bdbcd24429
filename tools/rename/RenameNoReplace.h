#pragma once
// Renaming inside one folder that never replaces an existing name.

#include <functional>
#include <string>

namespace RenameNoReplace {

enum class Method {
    Automatic, // renameat2 with RENAME_NOREPLACE, else the fallback
    Fallback,  // claim the new name first: a hard link, or an empty folder for a folder
};

// Returned when another program put a different file under the old name while the fallback
// was between its two steps: that file is left as it is, under the old name.
constexpr int kReplacedMeanwhile = -1;

// Renames `from` to `to` in the folder `dirFd`; a symbolic link is renamed itself. Returns 0,
// or an errno value: EEXIST when `to` exists, and then nothing has changed; or
// kReplacedMeanwhile. What an interrupted fallback left (see isUnfinished) is completed.
int rename(int dirFd, const std::string& from, const std::string& to,
           Method method = Method::Automatic);

// Whether `to` is what an interrupted fallback left for `from`: a second name of the same
// file, both names listed in the folder; or an empty folder with no permissions, owned by
// this user, beside the folder `from`.
bool isUnfinished(int dirFd, const std::string& from, const std::string& to);

// Runs between the fallback's two steps; for tests that need that moment.
void setBetweenStepsHook(std::function<void()> hook);

} // namespace RenameNoReplace
