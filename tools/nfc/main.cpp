// tovalin-nfc: protected NFC (or a plain normalization form) as a pipe filter.

#include "tools/nfc/Filter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: tovalin-nfc [--form NFC|NFD|NFKC|NFKD | --cjk-svs] [--check] [FILE...]\n"
    "Writes the text of the FILEs (or of standard input) in NFC to standard output,\n"
    "keeping every character that NFC would replace by another exactly as it was.\n"
    "\n"
    "  --form NAME  plain normalization form NAME instead (nothing kept)\n"
    "  --cjk-svs    write each CJK compatibility ideograph as its standardized\n"
    "               variation sequence, which every normalization form keeps\n"
    "  --check      write nothing; report leftover combining marks and emoji\n"
    "               skin-tone modifiers on standard error and exit 1 if any\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit status: 0 done (nothing found with --check), 1 something found with --check,\n"
    "2 an error (unreadable file, text that is not UTF-8, bad option).\n";

// Standard output is written through stdio only here; a failed write is an error too.
int flushed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "tovalin-nfc: cannot write the output: %s\n", std::strerror(errno));
    return 2;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "tovalin-nfc: %s\nTry 'tovalin-nfc --help'.\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string form;
    bool check = false;
    bool cjkSvs = false;
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            std::fputs(kUsage, stdout);
            return flushed();
        } else if (options && arg == "--version") {
            std::printf("tovalin-nfc %s\n", TOVALIN_VERSION);
            return flushed();
        } else if (options && arg == "--check") {
            check = true;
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
        paths.emplace_back("-");

    FilterOptions filter;
    filter.form = form;
    filter.check = check;
    filter.cjkSvs = cjkSvs;
    return runFilter(filter, paths, STDOUT_FILENO, stderr, stderr);
}
