// tovalin-nfc: protected NFC (or a plain normalization form) as a pipe filter.

#include "ProductInfo.h"
#include "i18n/LocalizedTools.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/nfc/Filter.h"
#include "tools/nfc/InPlace.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: tovalin-nfc [--form NAME | --cjk-svs] [--check [--max-findings N]] [FILE...]\n"
    "       tovalin-nfc [--form NAME | --cjk-svs] --in-place FILE...\n"
    "Writes the text of the FILEs (or of standard input, also named -) in NFC to\n"
    "standard output, keeping every character that NFC would replace by another\n"
    "exactly as it was. Each FILE is normalized on its own.\n"
    "\n"
    "  --form NAME         the plain normalization form NAME instead (nothing kept):\n"
    "                      NFC, NFD, NFKC or NFKD, in any letter case\n"
    "  --cjk-svs           write each CJK compatibility ideograph as its standardized\n"
    "                      variation sequence, which every normalization form keeps\n"
    "  --check             write no text; list on standard output each stretch that\n"
    "                      the conversion would change, and each combining mark and\n"
    "                      emoji skin-tone modifier that remains after it, one line\n"
    "                      each, for example\n"
    "                        notes.txt:2:5: not in NFC: U+0065 U+0301 \u2192 U+00E9\n"
    "                        notes.txt:3:7: combining mark U+0301 COMBINING ACUTE ACCENT remains\n"
    "                      (line and column count from 1, the column in characters;\n"
    "                      the file is - for standard input)\n"
    "  --max-findings N    with --check: list at most N findings per file, then how\n"
    "                      many more there are (default 20; 0 lists all)\n"
    "  --in-place          convert each FILE where it is: the new text is written\n"
    "                      beside it and renamed over it, with its mode and owner;\n"
    "                      a file already converted is not written again; symbolic\n"
    "                      links and files that are not regular are refused\n"
    "  -h, --help          show this help\n"
    "  --version           show the version\n"
    "\n"
    "Every input is checked in full before anything is written. Refused with a message:\n"
    "text that is not UTF-8, more than 4096 bytes without a normalization boundary\n"
    "(a run of over a thousand combining marks), a file that changes while it is read.\n"
    "A pipe is copied to a temporary file in $TMPDIR (else /tmp) meanwhile.\n"
    "\n"
    "Exit status: 0 done (with --check: the text is in the form and nothing remains),\n"
    "1 something found with --check,\n"
    "2 an error (unreadable or changed file, refused text, bad option, output that\n"
    "cannot be written).\n";

// --max-findings N: a count of findings, 0 for all.
std::optional<std::string> takeMaxFindings(const std::string& value, std::size_t& maxFindings) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) || *end != '\0' ||
        errno == ERANGE)
        return LocalizedTools::kMaxFindingsNumber(value);
    maxFindings = static_cast<std::size_t>(n);
    return std::nullopt;
}

} // namespace

// Descriptors 0 to 2 are checked in ascending order, so when one is closed, every lower one is
// already open. open() returns the lowest free number, which is then exactly that one. Any other
// result, failure included, exits with 2 before options are read.
int main(int argc, char** argv) {
    // A standard stream that the caller closed stays unusable: a file the filter opens must
    // not take its number and receive the output. An O_PATH descriptor holds the place; reads
    // and writes on it fail with EBADF, as they would have.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_PATH) != fd)
            return 2;
    FilterOptions filter;
    // Kept separately because the value alone cannot show whether the option was given, and so
    // whether it appeared without --check.
    bool maxFindingsGiven = false;
    bool inPlace = false;
    ToolCommandLine line(ProductInfo::kFilterProgramName, kUsage);
    line.addOption({"--check"}, {}, [&filter](const std::string&) {
        filter.check = true;
        return std::nullopt;
    });
    line.addOption({"--in-place"}, {}, [&inPlace](const std::string&) {
        inPlace = true;
        return std::nullopt;
    });
    // The lambda's result is the parse outcome for the value: nothing accepts it, and a message
    // refuses it.
    line.addOption({"--max-findings"}, LocalizedTools::kANumber(), [&](const std::string& value) {
        maxFindingsGiven = true;
        return takeMaxFindings(value, filter.maxFindings);
    });
    // A returned status ends the run with that status. Nothing returned means the options were
    // accepted.
    if (const std::optional<int> status = line.parse(argc, argv))
        return *status;
    // Pairings are checked only after parsing, since options may come in any order.
    if (maxFindingsGiven && !filter.check)
        return line.usageError(LocalizedTools::kMaxFindingsWithoutCheck());
    if (inPlace && filter.check)
        return line.usageError(LocalizedTools::kInPlaceWithCheck());
    filter.form = line.form();
    filter.cjkSvs = line.cjkSvs();
    std::vector<std::string> paths = line.operands();
    // --in-place needs named files and refuses "-": standard input has no file to write the new
    // text beside and rename over.
    if (inPlace) {
        if (paths.empty())
            return line.usageError(LocalizedTools::kInPlaceNoFiles());
        for (const std::string& path : paths)
            if (path == "-")
                return line.usageError(LocalizedTools::kInPlaceStandardInput());
        return convertInPlace(filter, paths, stderr);
    }
    if (paths.empty())
        paths.emplace_back("-");
    const int status = runFilter(filter, paths, STDOUT_FILENO, stdout, stderr);
    // Closing standard output reports what a file system only finds out then (NFS, quotas).
    if (std::fclose(stdout) != 0 && errno != EBADF) {
        std::fprintf(stderr, "%s: %s\n", ProductInfo::kFilterProgramName,
                     LocalizedTools::kCannotWriteOutput(std::strerror(errno)).c_str());
        return 2;
    }
    return status;
}
