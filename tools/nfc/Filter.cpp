#include "tools/nfc/Filter.h"

#include "i18n/WarningTexts.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/WarningScans.h"
#include "tools/nfc/InputSource.h"
#include "tools/nfc/StreamNormalizer.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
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

int runFilter(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
              std::FILE* report, std::FILE* errors) {
    const bool check = options.check;
    // Every input is checked in full before anything is written.
    std::vector<std::unique_ptr<InputSource>> inputs;
    for (const std::string& path : paths) {
        auto input = std::make_unique<InputSource>(path, options.sizes);
        if (!input->validate()) {
            std::fprintf(errors, "tovalin-nfc: %s: %s\n", input->name().c_str(),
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
    StreamNormalizer normalizer(options.form, options.sizes, [&](const std::string& normalized) {
        const std::string& out =
            options.cjkSvs
                ? withSequences = UnicodeNormalization::WriteCjkVariationSequences(normalized)
                : normalized;
        if (check) {
            found.combining =
                found.combining ||
                RegEx_MBS::RegExMBS_Match(out, ConversionWarnings::kCombiningPattern, false);
            found.emoji = found.emoji || RegEx_MBS::RegExMBS_Match(
                                             out, ConversionWarnings::kEmojiModifierPattern, false);
        } else if (!writeFailed && !writeAll(outputFd, out)) {
            writeFailed = true;
            std::fprintf(errors, "tovalin-nfc: cannot write the output: %s\n",
                         std::strerror(errno));
        }
    });
    std::vector<char> buffer(options.sizes.chunk);
    for (const auto& input : inputs) {
        for (long n; (n = input->read(buffer.data(), buffer.size())) != 0;) {
            if (n < 0) {
                std::fprintf(errors, "tovalin-nfc: %s: %s\n", input->name().c_str(),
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
        std::string text = std::string(WarningTexts::kFoundInClipboardText) + "\n";
        if (found.combining)
            text += std::string(WarningTexts::kCombiningCharacterDetected) + "\n";
        if (found.emoji)
            text += std::string(WarningTexts::kEmojiModifierDetected) + "\n";
        std::fputs(text.c_str(), report);
        return 1;
    }
    return 0;
}
