#include "platform/x11/RandrDisplayGamma.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace Platform {

namespace {
constexpr int kFullIntensity = 1000;
constexpr int kTicksPerSecond = 60;
constexpr int kStepMs = 1000 / kTicksPerSecond;

// XWayland: newer servers announce an XWAYLAND extension; every one names its RandR outputs
// XWAYLAND0, XWAYLAND1...
bool runsOnXWayland(xcb_connection_t* connection, xcb_window_t root) {
    static constexpr char kName[] = "XWAYLAND";
    constexpr auto kLength = static_cast<std::uint16_t>(sizeof kName - 1);
    const auto extension = X11::takeReply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, kLength, kName), nullptr));
    if (extension && extension->present)
        return true;
    const auto resources = X11::takeReply(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root), nullptr));
    if (!resources || xcb_randr_get_screen_resources_current_outputs_length(resources.get()) == 0)
        return false;
    const xcb_randr_output_t output =
        xcb_randr_get_screen_resources_current_outputs(resources.get())[0];
    const auto info = X11::takeReply(xcb_randr_get_output_info_reply(
        connection, xcb_randr_get_output_info(connection, output, resources->config_timestamp),
        nullptr));
    if (!info)
        return false;
    const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get()));
    const int length = xcb_randr_get_output_info_name_length(info.get());
    return length >= kLength && std::equal(kName, kName + kLength, name);
}
} // namespace

RandrDisplayGamma::RandrDisplayGamma(xcb_connection_t* connection, X11::SavedGammaRamp saved)
    : m_connection(connection), m_root(X11::defaultRootWindow(connection)),
      m_file(std::move(saved)) {}

RandrDisplayGamma::~RandrDisplayGamma() {
    // Without the application, Qt's connection is gone.
    if (QCoreApplication::instance())
        restore();
}

void RandrDisplayGamma::restoreLeftover() {
    if (!m_saved)
        restoreLeftover(X11::firstDisplayCrtc(m_connection, m_root));
}

void RandrDisplayGamma::restoreLeftover(xcb_randr_crtc_t crtc) {
    if (crtc == XCB_NONE)
        return;
    const std::optional<X11::GammaRamp> left = m_file.kept(crtc);
    if (!left)
        return;
    // Someone may have set another ramp since (or the server restarted): only a ramp that
    // is the kept one dimmed is ours to undo.
    const std::optional<X11::GammaRamp> present = X11::readGammaRamp(m_connection, crtc);
    if (present && *present != *left && X11::isScaledDown(*present, *left))
        X11::writeGammaRamp(m_connection, crtc, *left);
    m_file.forget(crtc);
}

bool RandrDisplayGamma::saveRamp() {
    // Looked up at each fade: outputs come and go.
    m_crtc = X11::firstDisplayCrtc(m_connection, m_root);
    // A ramp left dimmed by an earlier run would otherwise become the baseline of this fade.
    restoreLeftover(m_crtc);
    std::optional<X11::GammaRamp> ramp = X11::readGammaRamp(m_connection, m_crtc);
    if (!ramp || ramp->isBlank())
        return false;
    m_saved = std::move(ramp);
    m_shown = kFullIntensity;
    // The display may be dimmed without the file when it cannot be written (no
    // $XDG_RUNTIME_DIR); a clean quit restores it all the same.
    m_file.keep(m_crtc, *m_saved);
    return true;
}

void RandrDisplayGamma::forget() {
    if (m_saved)
        m_file.forget(m_crtc);
    m_saved.reset();
    m_crtc = XCB_NONE;
    m_shown = kFullIntensity;
}

bool RandrDisplayGamma::show(int intensity) {
    if (!m_saved)
        return false;
    if (intensity == m_shown)
        return true;
    const bool written = X11::writeGammaRamp(
        m_connection, m_crtc, intensity >= kFullIntensity ? *m_saved : m_saved->scaled(intensity));
    if (!written) {
        // The CRTC went away (output unplugged): there is nothing left to put back.
        forget();
        return false;
    }
    m_shown = intensity;
    return true;
}

void RandrDisplayGamma::finish(int intensity) {
    if (intensity >= kFullIntensity)
        restore();
    else
        show(intensity);
}

void RandrDisplayGamma::fadeGammaTo(int intensity, int ticks) {
    intensity = std::clamp(intensity, 0, kFullIntensity);
    if (m_fadeLoop)
        return;
    if (!m_saved && (intensity == kFullIntensity || !saveRamp()))
        return;
    const int from = m_shown;
    const qint64 durationMs = qint64(std::max(ticks, 0)) * 1000 / kTicksPerSecond;
    if (durationMs == 0 || from == intensity) {
        finish(intensity);
        return;
    }

    // The clipboard and everything else keep being served while the display fades.
    QEventLoop loop;
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    step.setInterval(kStepMs);
    QElapsedTimer clock;
    bool done = false;
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        const qint64 elapsed = clock.elapsed();
        if (elapsed >= durationMs) {
            done = true;
            loop.quit();
        } else if (!show(from + int((intensity - from) * elapsed / durationMs))) {
            loop.quit();
        }
    });
    m_fadeLoop = &loop;
    clock.start();
    step.start();
    loop.exec();
    step.stop();
    m_fadeLoop = nullptr;

    if (!m_saved)
        return; // restored meanwhile, or the display is gone
    // A fade cut short by the application quitting leaves the display as it was.
    finish(done ? intensity : kFullIntensity);
}

void RandrDisplayGamma::restore() {
    if (m_fadeLoop)
        m_fadeLoop->quit();
    if (!m_saved)
        return;
    if (m_shown != kFullIntensity)
        X11::writeGammaRamp(m_connection, m_crtc, *m_saved);
    forget();
}

bool RandrDisplayGamma::canFade() {
    if (m_saved)
        return true;
    if (!m_onXWayland)
        m_onXWayland = runsOnXWayland(m_connection, m_root);
    if (*m_onXWayland)
        return false;
    const std::optional<X11::GammaRamp> ramp =
        X11::readGammaRamp(m_connection, X11::firstDisplayCrtc(m_connection, m_root));
    return ramp && !ramp->isBlank();
}

std::unique_ptr<DisplayGamma> makeRandrDisplayGamma() {
    xcb_connection_t* connection = X11::qtConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<RandrDisplayGamma>(
        connection, X11::SavedGammaRamp(X11::SavedGammaRamp::sessionDirectory(),
                                        X11::SavedGammaRamp::displayName()));
}

} // namespace Platform
