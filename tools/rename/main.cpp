// tovalin-rename: file and folder names to protected NFC (or a plain normalization form).

#include "tools/rename/NameConverter.h"
#include "tools/rename/Reporter.h"
#include "tools/rename/TreeRenamer.h"

#include <cstdio>
#include <exception>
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
    "  --form NAME      plain normalization form NAME instead (nothing kept)\n"
    "  --cjk-svs        write each CJK compatibility ideograph as its standardized\n"
    "                   variation sequence, which every normalization form keeps\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "An existing name is never replaced: a rename onto a name that exists, or of two names\n"
    "in one folder that would become the same, is skipped. Symbolic links are renamed, never\n"
    "followed. Names that are not UTF-8 are left as they are.\n"
    "\n"
    "Exit status: 0 all done (or nothing to do), 1 some names skipped or failed,\n"
    "2 a usage error.\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "tovalin-rename: %s\nTry 'tovalin-rename --help'.\n", message.c_str());
    return 2;
}

// Every folder along the path being walked stays open; allow as many as the system lets.
void raiseOpenFileLimit() {
    rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool apply = false;
    bool recursive = false;
    bool cjkSvs = false;
    std::string form;
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (options && arg == "--version") {
            std::printf("tovalin-rename %s\n", TOVALIN_VERSION);
            return 0;
        } else if (options && arg == "--apply") {
            apply = true;
        } else if (options && (arg == "-r" || arg == "--recursive")) {
            recursive = true;
        } else if (options && arg == "--cjk-svs") {
            cjkSvs = true;
        } else if (options && (arg == "--form" || arg.rfind("--form=", 0) == 0)) {
            if (arg == "--form") {
                if (++i >= argc)
                    return usageError("--form needs a form name");
                form = argv[i];
            } else {
                form = arg.substr(7);
            }
            if (form != "NFC" && form != "NFD" && form != "NFKC" && form != "NFKD")
                return usageError("unknown form '" + form + "': use NFC, NFD, NFKC or NFKD");
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + arg + "'");
        } else {
            paths.push_back(arg);
        }
    }
    if (cjkSvs && !form.empty())
        return usageError("--cjk-svs works with protected NFC only, not with --form");
    if (paths.empty())
        return usageError("no PATH given");

    try {
        raiseOpenFileLimit();
        const NameConverter converter(form, cjkSvs);
        Reporter reporter(apply);
        TreeRenamer renamer(converter, reporter, apply, recursive);
        for (const std::string& path : paths)
            renamer.run(path);
        if (!reporter.finish()) {
            std::fputs("tovalin-rename: cannot write the output\n", stderr);
            return 1;
        }
        return reporter.allDone() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovalin-rename: %s\n", e.what());
        return 1;
    }
}
