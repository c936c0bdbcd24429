#pragma once
// What a walk of TreeRenamer tells whoever runs it: each name looked at, each rename made (or,
// in a dry run, that would be made), each name skipped or failed with the reason. The command
// line prints it (Reporter); the file manager's window keeps it as a plan (RenamePlan).

#include <string>
#include <string_view>

class RenameReport {
public:
    virtual ~RenameReport() = default;

    virtual void examined() = 0;
    virtual void renamed(std::string_view oldPath, std::string_view newPath,
                         const std::string& differences) = 0;
    virtual void skipped(std::string_view path, const std::string& why) = 0;
    virtual void failed(std::string_view path, const std::string& why) = 0;
    // A folder given without --recursive: its contents were not looked at.
    virtual void folderNotWalked() {}
    // Whether the walk should end early, leaving the rest unread; asked between entries.
    virtual bool stopRequested() const { return false; }

protected:
    RenameReport() = default;
    RenameReport(const RenameReport&) = default;
    RenameReport& operator=(const RenameReport&) = default;
};
