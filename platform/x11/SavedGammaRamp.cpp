/*
 * Stores a CRTC's ramp as a text file in a per-session directory, so a later run can find and
 * restore it. The file holds a magic line, the display, the CRTC and then one line per channel.
 * keep writes a temporary file and renames it into place. kept rejects any file whose header or
 * numbers do not match exactly. forget removes the file. isScaledDown tests whether a present ramp
 * is the saved one multiplied by a single factor.
 */
#include "platform/x11/SavedGammaRamp.h"

#include "ProductInfo.h"
#include "fileio/SmallFile.h"
#include "fileio/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform::X11 {

namespace {

// The first line of a kept ramp; it names the program the file belongs to.
constexpr char kMagic[] = "tovalin-dove gamma ramp 1";
// A ramp has at most 65535 entries of three channels: well under 2 MiB of text.
constexpr std::size_t kMaxFileSize = std::size_t{2} * 1024 * 1024;

// Each character outside letters, digits, '.', '-' and ':' becomes '_'. Example: "host/x:0"
// becomes "host_x:0", so a slash cannot name a subdirectory.
std::string fileSafe(const std::string& text) {
    std::string safe = text;
    for (char& c : safe) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
        if (!plain)
            c = '_';
    }
    return safe;
}

} // namespace

SavedGammaRamp::SavedGammaRamp(std::string directory, std::string display)
    : m_directory(std::move(directory)), m_display(std::move(display)) {}

std::string SavedGammaRamp::sessionDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset or relative value gives an empty directory, and keep, kept and forget then do
    // nothing.
    if (!runtime || runtime[0] != '/')
        return {};
    return std::string(runtime) + '/' + ProductInfo::kFolderName;
}

std::string SavedGammaRamp::displayName() {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // A null name makes xcb_parse_display read $DISPLAY. It returns 0 on failure, and ":0" is used
    // then.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return ":0";
    // The screen number is dropped. Example: ":1.0" yields an empty host and the name ":1".
    std::string name = std::string(host ? host : "") + ':' + std::to_string(display);
    std::free(host);
    return name;
}

std::string SavedGammaRamp::path(xcb_randr_crtc_t crtc) const {
    // Example: directory D, display ":1" and CRTC 63 give "D/gamma-:1-crtc63".
    return m_directory + "/gamma-" + fileSafe(m_display) + "-crtc" + std::to_string(crtc);
}

bool SavedGammaRamp::keep(xcb_randr_crtc_t crtc, const GammaRamp& ramp) const {
    if (m_directory.empty())
        return false;
    // An existing directory is accepted as it is.
    if (::mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    std::ostringstream text;
    text << kMagic << '\n' << "display " << m_display << '\n' << "crtc " << crtc << '\n';
    const auto channel = [&text](const char* name, const std::vector<std::uint16_t>& values) {
        text << name;
        for (const std::uint16_t v : values)
            text << ' ' << v;
        text << '\n';
    };
    channel("red", ramp.red);
    channel("green", ramp.green);
    channel("blue", ramp.blue);

    const std::string target = path(crtc);
    // rename replaces the target in one step, so a reader sees either the old file or the complete
    // new one.
    const std::string temporary = target + ".new";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = FileIo::writeAll(fd, text.str());
    // A failed close, a short write or a failed rename all remove the temporary file and report
    // false.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<GammaRamp> SavedGammaRamp::kept(xcb_randr_crtc_t crtc) const {
    if (m_directory.empty())
        return std::nullopt;
    // Not followed through links, and only a regular file is read.
    const FileIo::SmallFile file =
        FileIo::readSmallFile(path(crtc), kMaxFileSize, FileIo::Links::Refuse);
    if (file.status != FileIo::SmallFile::Status::Read)
        return std::nullopt;
    std::istringstream in(file.bytes);
    std::string line, word;
    // The magic, display and CRTC lines must match exactly, so a file for another display or CRTC
    // is not used.
    if (!std::getline(in, line) || line != kMagic)
        return std::nullopt;
    if (!std::getline(in, line) || line != "display " + m_display)
        return std::nullopt;
    if (!std::getline(in, line) || line != "crtc " + std::to_string(crtc))
        return std::nullopt;
    GammaRamp ramp;
    for (auto [name, values] : {std::pair{"red", &ramp.red}, std::pair{"green", &ramp.green},
                                std::pair{"blue", &ramp.blue}}) {
        if (!std::getline(in, line))
            return std::nullopt;
        std::istringstream words(line);
        if (!(words >> word) || word != name)
            return std::nullopt;
        // Numbers are read until extraction stops. Only reaching the end of the line counts as
        // success. Example: "red 1 2 x" stops at "x" without reaching eof, so the file is
        // rejected.
        for (unsigned long v; words >> v;) {
            if (v > 0xffff)
                return std::nullopt;
            values->push_back(static_cast<std::uint16_t>(v));
        }
        if (!words.eof())
            return std::nullopt;
    }
    // These are the same size rules that writeGammaRamp enforces, so a kept ramp can be written
    // back.
    if (ramp.size() == 0 || ramp.size() > 0xffff || ramp.green.size() != ramp.size() ||
        ramp.blue.size() != ramp.size())
        return std::nullopt;
    return ramp;
}

void SavedGammaRamp::forget(xcb_randr_crtc_t crtc) const {
    if (!m_directory.empty())
        ::unlink(path(crtc).c_str());
}

bool isScaledDown(const GammaRamp& present, const GammaRamp& saved) {
    using Channel = std::vector<std::uint16_t>;
    const std::pair<const Channel*, const Channel*> channels[] = {
        {&present.red, &saved.red}, {&present.green, &saved.green}, {&present.blue, &saved.blue}};
    // The factor, from the brightest entry of the saved ramp.
    std::uint32_t brightest = 0, shown = 0;
    for (const auto& [p, s] : channels) {
        if (p->size() != s->size())
            return false;
        for (std::size_t i = 0; i < s->size(); ++i) {
            if ((*s)[i] > brightest) {
                brightest = (*s)[i];
                shown = (*p)[i];
            }
        }
    }
    // An all-zero saved ramp gives no factor. A present value above the saved one means the ramp
    // is not dimmed.
    if (brightest == 0 || shown > brightest)
        return false;
    // Every entry scaled by shown / brightest: within 1 of the fade's own rounding.
    for (const auto& [p, s] : channels) {
        for (std::size_t i = 0; i < s->size(); ++i) {
            // An unchanged ramp passes as well, because shown then equals brightest.
            // restoreLeftover excludes that case with its own inequality test.
            const auto expected =
                static_cast<std::int64_t>(std::uint64_t((*s)[i]) * shown / brightest);
            if (std::abs(static_cast<std::int64_t>((*p)[i]) - expected) > 2)
                return false;
        }
    }
    return true;
}

} // namespace Platform::X11
