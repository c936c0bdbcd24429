/*
 * Runs the filter over a list of inputs. Every input is opened and fully checked by
 * InputSource::check() before any output. Each input is then read a second time, piece by piece,
 * into a StreamNormalizer. Its sink either writes each normalized run to the output descriptor or,
 * in check mode, hands the run to that input's CheckReport. The status is 0 when nothing was
 * found, 1 when check mode found something, and 2 on any error. runFilter turns escaping
 * exceptions into status 2 with a message.
 */
#include "tools/nfc/Filter.h"

#include "ProductInfo.h"
#include "fileio/WriteAll.h"
#include "i18n/LocalizedTools.h"
#include "tools/nfc/CheckReport.h"
#include "tools/nfc/InputSource.h"
#include "tools/nfc/NormalizationForm.h"
#include "tools/nfc/StreamNormalizer.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Every failure path prints one message to `errors` and returns 2 at once, so the inputs after a
// failing one are not read at all.
int run(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
        std::FILE* reportFile, std::FILE* errors) {
    // The variation sequences are written after protected NFC, one code point at a time; the
    // check looks at protected NFC itself, so the selectors it would write are not findings.
    const NormalizationForm form(options.form, options.cjkSvs && !options.check);
    // One line put together first: no %s that an optimizer might see fed a null pointer.
    const auto failed = [&](const InputSource& input, std::string_view after = {}) {
        // The name and reason come from the InputSource itself; `after` lets the caller append the
        // incomplete() note.
        std::string line = "tovalin-nfc: " + input.name() + ": " + input.error();
        line.append(after);
        line += '\n';
        std::fputs(line.c_str(), errors);
        return 2;
    };

    // Every input is checked in full before anything is written.
    std::vector<std::unique_ptr<InputSource>> inputs;
    // All sources stay alive together, each holding its descriptor and spool, until run returns;
    // the first one whose check fails stops the whole run before any byte is written.
    for (const std::string& path : paths) {
        inputs.push_back(std::make_unique<InputSource>(path, form, options.sizes));
        if (!inputs.back()->check())
            return failed(*inputs.back());
    }

    // Each input is normalized on its own.
    bool found = false;
    bool writeFailed = false;
    std::size_t written = 0;
    // The note added to error messages: empty in check mode; otherwise it says whether no byte or
    // only part of the text reached the output, judged by the bytes counted so far.
    const auto incomplete = [&] {
        return options.check  ? std::string()
               : written == 0 ? LocalizedTools::kNothingWritten()
                              : LocalizedTools::kOutputIncomplete();
    };
    for (const auto& input : inputs) {
        CheckReport report(input->path(), form, options.maxFindings, reportFile, options.cjkSvs);
        StreamNormalizer normalizer(
            form, options.sizes, [&](std::string_view in, const std::string& out) {
                if (options.check) {
                    report.add(in, out);
                    return;
                }
                // After the first failed write, later runs are dropped; the read loop notices
                // writeFailed once push returns.
                if (writeFailed)
                    return;
                if (!FileIo::writeAll(outputFd, out)) {
                    writeFailed = true;
                    std::fprintf(errors, "tovalin-nfc: %s\n",
                                 LocalizedTools::kCannotWriteOutput(std::strerror(errno)).c_str());
                }
                written += out.size();
            });
        // next() returns true with an empty piece at the end, and false when reading fails or the
        // input changed since check().
        for (std::string_view piece;;) {
            if (!input->next(piece))
                return failed(*input, incomplete());
            if (piece.empty())
                break;
            // push fails only on a stretch without a cut longer than the limit, which check()
            // ruled out, so the text changed between the two passes.
            if (!normalizer.push(piece)) {
                const std::string line =
                    "tovalin-nfc: " + input->name() + ": " +
                    LocalizedTools::kChangedWhileRead(ProductInfo::kFilterProgramName) +
                    incomplete() + "\n";
                std::fputs(line.c_str(), errors);
                return 2;
            }
            if (writeFailed)
                return 2;
        }
        // The last held-back run goes through the sink here, and its write can still fail.
        normalizer.finish();
        if (writeFailed)
            return 2;
        report.finish();
        // Findings only come from check mode, since the report gets runs only then.
        found = found || report.findings() > 0;
    }
    // The report goes through a buffered FILE, so write errors may only show at the flush;
    // checking here keeps status 0 or 1 from hiding a lost report.
    if (options.check && (std::fflush(reportFile) != 0 || std::ferror(reportFile))) {
        std::fprintf(errors, "tovalin-nfc: %s\n",
                     LocalizedTools::kCannotWriteReport(std::strerror(errno)).c_str());
        return 2;
    }
    return found ? 1 : 0;
}

} // namespace

int runFilter(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
              std::FILE* report, std::FILE* errors) {
    // Exceptions such as the std::invalid_argument that NormalizationForm throws for an unknown
    // form name end as status 2 instead of ending the program.
    try {
        return run(options, paths, outputFd, report, errors);
    } catch (const std::exception& e) {
        std::fprintf(errors, "tovalin-nfc: %s\n", e.what());
        return 2;
    }
}
