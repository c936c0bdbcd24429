// tovalin-nfc: protected NFC (or a plain normalization form) as a pipe filter.

#include "tools/nfc/Filter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: tovalin-nfc [--form NAME | --cjk-svs] [--check [--max-findings N]] [FILE...]\n"
    "Writes the text of the FILEs (or of standard input, also named -) in NFC to\n"
    "standard output, keeping every character that NFC would replace by another\n"
    "exactly as it was. Each FILE is normalized on its own.\n"
    "\n"
    "  --form NAME         the plain normalization form NAME instead (nothing kept):\n"
    "                      NFC, NFD, NFKC or NFKD, in any letter case\n"
    "  --cjk-svs           write each CJK compatibility ideograph as its standardized\n"
    "                      variation sequence, which every normalization form keeps\n"
    "  --check             write no text; list on standard output each combining mark\n"
    "                      and emoji skin-tone modifier that remains after\n"
    "                      normalization, one line each, for example\n"
    "                        notes.txt:3:7: combining mark U+0301 COMBINING ACUTE ACCENT remains\n"
    "                      (line and column count from 1, the column in characters;\n"
    "                      the file is - for standard input)\n"
    "  --max-findings N    list at most N findings per file, then how many more there\n"
    "                      are (default 20; 0 lists all)\n"
    "  -h, --help          show this help\n"
    "  --version           show the version\n"
    "\n"
    "Every input is checked in full before anything is written. Refused with a message:\n"
    "text that is not UTF-8, more than 4096 bytes without a normalization boundary\n"
    "(a run of over a thousand combining marks), a file that changes while it is read.\n"
    "A pipe is copied to a temporary file in $TMPDIR (else /tmp) meanwhile.\n"
    "\n"
    "Exit status: 0 done (nothing found with --check), 1 something found with --check,\n"
    "2 an error (unreadable or changed file, refused text, bad option, output that\n"
    "cannot be written).\n";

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

// "--name VALUE" or "--name=VALUE": true when argv[i] is this option; the value, or an error
// message when it is missing, goes to `value`.
bool optionWithValue(const std::string& name, int argc, char** argv, int& i, std::string& value,
                     bool& missing) {
    const std::string arg = argv[i];
    if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (arg != name)
        return false;
    missing = ++i >= argc;
    if (!missing)
        value = argv[i];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A standard stream that the caller closed stays unusable: a file the filter opens must
    // not take its number and receive the output. An O_PATH descriptor holds the place; reads
    // and writes on it fail with EBADF, as they would have.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_PATH) != fd)
            return 2;
    FilterOptions filter;
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        bool missing = false;
        if (!options || arg == "-" || arg.empty() || arg[0] != '-') {
            paths.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return flushed();
        } else if (arg == "--version") {
            std::printf("tovalin-nfc %s\n", TOVALIN_VERSION);
            return flushed();
        } else if (arg == "--check") {
            filter.check = true;
        } else if (arg == "--cjk-svs") {
            filter.cjkSvs = true;
        } else if (optionWithValue("--form", argc, argv, i, value, missing)) {
            if (missing)
                return usageError("--form needs a form name");
            std::string name = value;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (name != "NFC" && name != "NFD" && name != "NFKC" && name != "NFKD")
                return usageError("unknown form '" + value + "': use NFC, NFD, NFKC or NFKD");
            filter.form = name;
        } else if (optionWithValue("--max-findings", argc, argv, i, value, missing)) {
            if (missing)
                return usageError("--max-findings needs a number");
            char* end = nullptr;
            errno = 0;
            const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) ||
                *end != '\0' || errno == ERANGE)
                return usageError("--max-findings needs a number, not '" + value + "'");
            filter.maxFindings = static_cast<std::size_t>(n);
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }
    if (filter.cjkSvs && !filter.form.empty())
        return usageError("--cjk-svs works with protected NFC only, not with --form");
    if (paths.empty())
        paths.emplace_back("-");
    const int status = runFilter(filter, paths, STDOUT_FILENO, stdout, stderr);
    // Closing standard output reports what a file system only finds out then (NFS, quotas).
    if (std::fclose(stdout) != 0 && errno != EBADF) {
        std::fprintf(stderr, "tovalin-nfc: cannot write the output: %s\n", std::strerror(errno));
        return 2;
    }
    return status;
}
