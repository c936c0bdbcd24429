/*
 * Implements the command line's report: counters for each outcome, one standard-output line per
 * rename, problems on standard error, and a progress line on standard error. The progress line is
 * erased before any other line is written, so the two never share a terminal line. The walk calls
 * the RenameReport methods as it goes, and main calls finish once at the end.
 */
#include "tools/rename/Reporter.h"

#include "i18n/LocalizedTools.h"
#include "text/Utf8.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

std::int64_t nowMs() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    // Whole milliseconds: tv_sec 5 and tv_nsec 250000000 give 5250.
    return std::int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

void writeStderr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

std::string displayName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(name, i);
        // C0 and C1 controls (a terminal acts on U+009B as on ESC [) and DEL, byte by byte.
        const bool control = d.codePoint < 0x20 || (d.codePoint >= 0x7F && d.codePoint <= 0x9F);
        // U+009B, encoded as C2 9B, is written as "\xC2\x9B", one escape per byte.
        if (!d.valid || control) {
            for (std::size_t b = i; b < i + d.length; ++b) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(name[b]));
                out += hex;
            }
        } else {
            out.append(name, i, d.length);
        }
        i += d.length;
    }
    return out;
}

Reporter::Reporter(bool apply) : apply_(apply), progress_(::isatty(STDERR_FILENO) == 1) {}

void Reporter::examined() {
    ++examined_;
    // The clock is read every 1024 entries, the line redrawn at most ten times a second.
    if (progress_ && examined_ % 1024 == 0) {
        const std::int64_t now = nowMs();
        // lastProgress_ starts at 0, so the first check, at entry 1024, draws unless the monotonic
        // clock reads under 100 ms.
        if (now - lastProgress_ >= 100) {
            lastProgress_ = now;
            showProgress();
        }
    }
}

void Reporter::renamed(std::string_view oldPath, std::string_view newPath,
                       const std::string& differences) {
    ++renamed_;
    // Erased first so that the rename line does not land after partial progress text.
    clearProgress();
    std::string line = displayName(oldPath) + " -> " + displayName(newPath);
    if (!differences.empty())
        line += "  (" + differences + ")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Out before the next rename: an interrupted run's log names every rename it made.
    if (progress_ || apply_)
        std::fflush(stdout);
}

void Reporter::skipped(std::string_view path, const std::string& why) {
    ++skipped_;
    problem(path, why);
}

void Reporter::failed(std::string_view path, const std::string& why) {
    ++failed_;
    problem(path, why);
}

void Reporter::problem(std::string_view path, const std::string& why) {
    clearProgress();
    // Standard output is flushed before standard error is written, so when both go to one place
    // the lines keep their order.
    std::fflush(stdout);
    writeStderr("tovalin-rename: " + displayName(path) + ": " + why + "\n");
}

void Reporter::showProgress() {
    const auto n = [](std::uint64_t v) { return std::to_string(v); };
    // A leading "\r" and no newline make each redraw overwrite the previous one on the same
    // terminal line.
    const std::string line =
        "\r" + (apply_ ? LocalizedTools::kProgressApplied : LocalizedTools::kProgressDryRun)(
                   n(examined_), n(renamed_), n(skipped_), n(failed_));
    std::fflush(stdout);
    writeStderr(line);
    progressShown_ = true;
}

void Reporter::clearProgress() {
    if (progressShown_) {
        // A carriage return, then the ANSI erase-to-end-of-line sequence, which leaves the cursor
        // at the start of an empty line.
        writeStderr("\r\033[K");
        progressShown_ = false;
    }
}

bool Reporter::finish() {
    clearProgress();
    const auto n = [](std::uint64_t v) { return std::to_string(v); };
    const std::string summary =
        (apply_ ? LocalizedTools::kSummaryApplied : LocalizedTools::kSummaryDryRun)(
            n(renamed_), n(examined_), n(skipped_), n(failed_));
    std::printf("%s\n", summary.c_str());
    // ferror also catches a write that failed earlier in the run, not only this flush.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // One notice, however many folders were given without --recursive.
    if (folderNotWalked_)
        writeStderr("tovalin-rename: " + LocalizedTools::kFolderNotWalked() + "\n");
    return written;
}
