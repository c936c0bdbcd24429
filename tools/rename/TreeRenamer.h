#pragma once
// Walks the given paths and renames every name whose converted form differs. One pass:
// each folder is read once, to the end, before any name in it changes; a folder's contents
// are handled before the folder itself. Memory holds the open folders along one path and,
// for each, the names in it that change.

#include "tools/rename/NameConverter.h"
#include "tools/rename/Reporter.h"

#include <set>
#include <string>
#include <sys/types.h>
#include <tuple>
#include <vector>

class TreeRenamer {
public:
    TreeRenamer(const NameConverter& converter, Reporter& reporter, bool apply, bool recursive);

    // One command-line path: with recursion, the contents of a folder (never through a
    // symbolic link), then the path's own last name.
    void run(const std::string& argument);

private:
    struct Candidate {
        std::string oldName;
        std::string newName;
    };

    std::string wouldBecome(const Candidate& c) const;
    void walkFolder(int fd, std::string& path);
    void renameAll(int dirFd, std::string_view folderPath, const std::vector<Candidate>& batch,
                   bool fromArguments);
    void renameOne(int dirFd, std::string_view folderPath, const Candidate& c, bool fromArguments,
                   int writableError, long nameMax);

    const NameConverter& converter_;
    Reporter& reporter_;
    bool apply_;
    bool recursive_;
    // Dry run: names that renames of earlier command-line paths would have taken, so that a
    // later one is reported as the run with --apply would report it.
    std::set<std::tuple<dev_t, ino_t, std::string>> claimed_;
};
