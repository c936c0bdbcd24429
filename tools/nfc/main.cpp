// tovalin-nfc: protected NFC (or a plain normalization form) as a pipe filter.

#include "i18n/WarningTexts.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/WarningScans.h"
#include "tools/nfc/InputSource.h"
#include "tools/nfc/StreamNormalizer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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

int usageError(const std::string& message) {
    std::fprintf(stderr, "tovalin-nfc: %s\nTry 'tovalin-nfc --help'.\n", message.c_str());
    return 2;
}

bool writeAll(const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Findings {
    bool combining = false;
    bool emoji = false;
};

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
            return 0;
        } else if (options && arg == "--version") {
            std::printf("tovalin-nfc %s\n", TOVALIN_VERSION);
            return 0;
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

    // Every input is checked in full before anything is written.
    std::vector<std::unique_ptr<InputSource>> inputs;
    for (const std::string& path : paths) {
        auto input = std::make_unique<InputSource>(path);
        if (!input->validate()) {
            std::fprintf(stderr, "tovalin-nfc: %s: %s\n", input->name().c_str(),
                         input->error().c_str());
            return 2;
        }
        inputs.push_back(std::move(input));
    }

    if (check)
        ConversionWarnings::registerFastScans();
    Findings found;
    bool writeFailed = false;
    std::string withSequences;
    StreamNormalizer normalizer(form, [&](const std::string& normalized) {
        // --check looks at the normalized text: a selector written here is no leftover mark.
        const std::string& out =
            cjkSvs&& !check
                ? withSequences = UnicodeNormalization::WriteCjkVariationSequences(normalized)
                : normalized;
        if (check) {
            found.combining =
                found.combining ||
                RegEx_MBS::RegExMBS_Match(out, ConversionWarnings::kCombiningPattern, false);
            found.emoji = found.emoji || RegEx_MBS::RegExMBS_Match(
                                             out, ConversionWarnings::kEmojiModifierPattern, false);
        } else if (!writeFailed && !writeAll(out)) {
            writeFailed = true;
            std::fprintf(stderr, "tovalin-nfc: cannot write the output: %s\n",
                         std::strerror(errno));
        }
    });
    std::vector<char> buffer(std::size_t{4} << 20);
    for (const auto& input : inputs) {
        for (long n; (n = input->read(buffer.data(), buffer.size())) != 0;) {
            if (n < 0) {
                std::fprintf(stderr, "tovalin-nfc: %s: %s\n", input->name().c_str(),
                             std::strerror(errno));
                return 2;
            }
            normalizer.push(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            if (writeFailed)
                return 2;
        }
    }
    normalizer.finish();
    if (writeFailed)
        return 2;

    if (check && (found.combining || found.emoji)) {
        std::string report = std::string(WarningTexts::kFoundInClipboardText) + "\n";
        if (found.combining)
            report += std::string(WarningTexts::kCombiningCharacterDetected) + "\n";
        if (found.emoji)
            report += std::string(WarningTexts::kEmojiModifierDetected) + "\n";
        std::fputs(report.c_str(), stderr);
        return 1;
    }
    return 0;
}
