// tovalin-rename: file and folder names to protected NFC (or a plain normalization form).

#include "ProductInfo.h"
#include "i18n/LocalizedTools.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/rename/NameConverter.h"
#include "tools/rename/RenameNoReplace.h"
#include "tools/rename/Reporter.h"
#include "tools/rename/TreeRenamer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: tovalin-rename [--apply] [-r|--recursive] [--form NFC|NFD|NFKC|NFKD | --cjk-svs]\n"
    "                      [--] PATH...\n"
    "Renames files and folders to names in NFC, keeping every character that NFC would\n"
    "replace by another exactly as it was. Without --apply nothing is changed: each rename\n"
    "that would be made is shown as 'OLD -> NEW' with the code points that change.\n"
    "\n"
    "  --apply          rename; without it, only show what would be renamed\n"
    "  -r, --recursive  also everything inside the folders, the contents first\n"
    "  --form NAME      the plain normalization form NAME instead (nothing kept):\n"
    "                   NFC, NFD, NFKC or NFKD, in any letter case\n"
    "  --cjk-svs        write each CJK compatibility ideograph as its standardized\n"
    "                   variation sequence, which every normalization form keeps\n"
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "\n"
    "An existing name is never replaced: a rename onto a name that exists, or of two names\n"
    "in one folder that would become the same, is skipped. Symbolic links are renamed, never\n"
    "followed. Names that are not UTF-8 are left as they are.\n"
    "\n"
    "Exit status: 0 all done (or nothing to do), 1 some names skipped or failed,\n"
    "2 a usage error.\n";

// Every folder along the path being walked stays open; allow as many as the system lets.
void raiseOpenFileLimit() {
    rlimit limit;
    // Only the soft limit is raised, up to the hard limit. If setrlimit fails, the old limit stays
    // and the run goes on.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

#ifdef TOVALIN_RENAME_TEST_HOOKS
// The tests' build only: a shell command run between the two steps of the rename that file
// systems without RENAME_NOREPLACE get, to act in that moment.
void installTestHooks() {
    // The hook is set only when the variable names a command, which std::system runs through the
    // shell.
    if (const char* command = std::getenv("TOVALIN_RENAME_BETWEEN_STEPS"))
        RenameNoReplace::setBetweenStepsHook([command] {
            // Every output stream is flushed first, so the run's output so far comes before the
            // command's.
            std::fflush(nullptr);
            if (std::system(command) != 0)
                std::fprintf(stderr, "tovalin-rename: the test hook failed\n");
        });
}
#else
void installTestHooks() {}
#endif

} // namespace

int main(int argc, char** argv) {
    bool apply = false;
    bool recursive = false;
    // parse returns a status when main is to end at once with it; otherwise the operands are the
    // paths.
    ToolCommandLine line(ProductInfo::kRenameProgramName, kUsage);
    line.addOption({"--apply"}, {}, [&apply](const std::string&) {
        apply = true;
        return std::nullopt;
    });
    line.addOption({"-r", "--recursive"}, {}, [&recursive](const std::string&) {
        recursive = true;
        return std::nullopt;
    });
    if (const std::optional<int> status = line.parse(argc, argv))
        return *status;
    const std::vector<std::string>& paths = line.operands();
    // Giving no path at all is a usage error.
    if (paths.empty())
        return line.usageError(LocalizedTools::kNoPath());

    try {
        installTestHooks();
        // Raised before the first folder is opened, since every folder along the walked path stays
        // open.
        raiseOpenFileLimit();
        const NameConverter converter(line.form(), line.cjkSvs());
        Reporter reporter(apply);
        // One renamer serves all paths, so a dry run's record of earlier renames reaches later
        // paths.
        TreeRenamer renamer(converter, reporter, apply, recursive);
        for (const std::string& path : paths)
            renamer.run(path);
        // A failed write of standard output ends with status 1, even when every name was handled.
        if (!reporter.finish()) {
            std::fprintf(stderr, "%s: %s\n", ProductInfo::kRenameProgramName,
                         LocalizedTools::kCannotWriteOutputNow().c_str());
            return 1;
        }
        // Status 0 only when nothing was skipped or failed, including a dry run where nothing
        // needed renaming.
        return reporter.allDone() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", ProductInfo::kRenameProgramName, e.what());
        return 1;
    }
}
