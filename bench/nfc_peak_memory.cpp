// Peak memory of one protected-NFC call (or of ICU's plain NFC) on a file's text.
//   nfc_peak_memory [--icu] [--scans] FILE
// Reads the whole file into one string, then normalizes it once. The kernel's own counters
// (/proc/self/status) give the resident size before reading (the program and its libraries),
// after reading (plus the input) and the high-water mark at the end; the line printed is
//   input=BYTES base=KiB peak=KiB extra_over_base=KiB ratio=(peak-base)/input

#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/WarningScans.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace {

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    bool icu = false;
    bool scans = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--icu") == 0)
            icu = true;
        else if (std::strcmp(argv[i], "--scans") == 0)
            scans = true;
        else
            path = argv[i];
    }
    if (!path) {
        std::fputs("usage: nfc_peak_memory [--icu] [--scans] FILE\n", stderr);
        return 2;
    }
    // Load ICU's data and the regular-expression engine before the base is taken.
    (void)UnicodeNormalization::NFC_Safety("a\xCC\x81");
    ConversionWarnings::registerFastScans();
    (void)RegEx_MBS::RegExMBS_Match("a", ConversionWarnings::kCombiningPattern, false);
    const long base = statusKiB("VmRSS:");

    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::perror(path);
            return 2;
        }
        in.seekg(0, std::ios::end);
        text.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::size_t outSize = 0;
    bool found = false;
    if (icu) {
        UErrorCode status = U_ZERO_ERROR;
        std::string out;
        out.reserve(text.size());
        icu::StringByteSink<std::string> sink(&out);
        icu::Normalizer2::getNFCInstance(status)->normalizeUTF8(0, text, sink, nullptr, status);
        outSize = out.size();
    } else {
        const std::string out = UnicodeNormalization::NFC_Safety(text);
        outSize = out.size();
        if (scans)
            found =
                RegEx_MBS::RegExMBS_Match(out, ConversionWarnings::kCombiningPattern, false) ||
                RegEx_MBS::RegExMBS_Match(out, ConversionWarnings::kEmojiModifierPattern, false);
    }
    const long peak = statusKiB("VmHWM:");
    std::printf("input=%zu output=%zu%s base=%ldKiB peak=%ldKiB extra_over_base=%ldKiB "
                "ratio=%.2f\n",
                text.size(), outSize, found ? " (warnings)" : "", base, peak, peak - base,
                static_cast<double>(peak - base) * 1024.0 / static_cast<double>(text.size()));
    return 0;
}
