#include "tools/nfc/Filter.h"

#include "i18n/WarningTexts.h"
#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/WarningScans.h"
#include "tools/nfc/InputSource.h"
#include "tools/nfc/NormalizationForm.h"
#include "tools/nfc/StreamNormalizer.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <unistd.h>

namespace {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

struct Findings {
    bool combining = false;
    bool emoji = false;
};

int run(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
        std::FILE* report, std::FILE* errors) {
    const NormalizationForm form(options.form, options.cjkSvs);
    const auto failed = [&](const InputSource& input, const char* after = "") {
        std::fprintf(errors, "tovalin-nfc: %s: %s%s\n", input.name().c_str(), input.error().c_str(),
                     after);
        return 2;
    };

    // Every input is checked in full before anything is written.
    std::vector<std::unique_ptr<InputSource>> inputs;
    for (const std::string& path : paths) {
        inputs.push_back(std::make_unique<InputSource>(path, form, options.sizes));
        if (!inputs.back()->check())
            return failed(*inputs.back());
    }

    // Each input is normalized on its own.
    if (options.check)
        ConversionWarnings::registerFastScans();
    Findings found;
    bool writeFailed = false;
    const auto sink = [&](std::string_view, const std::string& out) {
        if (options.check) {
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
    };
    const char* const incomplete = options.check ? "" : "; the output is incomplete";
    for (const auto& input : inputs) {
        StreamNormalizer normalizer(form, options.sizes, sink);
        for (std::string_view piece;;) {
            if (!input->next(piece))
                return failed(*input, incomplete);
            if (piece.empty())
                break;
            if (!normalizer.push(piece)) {
                std::fprintf(errors,
                             "tovalin-nfc: %s: the file changed while tovalin-nfc was reading "
                             "it%s\n",
                             input->name().c_str(), incomplete);
                return 2;
            }
            if (writeFailed)
                return 2;
        }
        normalizer.finish();
        if (writeFailed)
            return 2;
    }

    if (options.check && (found.combining || found.emoji)) {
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

} // namespace

int runFilter(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
              std::FILE* report, std::FILE* errors) {
    try {
        return run(options, paths, outputFd, report, errors);
    } catch (const std::exception& e) {
        std::fprintf(errors, "tovalin-nfc: %s\n", e.what());
        return 2;
    }
}
