#include "platform/x11/RandrDisplayGamma.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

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
      m_file(std::move(saved)) {
    m_step.setTimerType(Qt::PreciseTimer);
    m_step.setInterval(kStepMs);
    QObject::connect(&m_step, &QTimer::timeout, &m_step, [this] { step(); });
}

RandrDisplayGamma::~RandrDisplayGamma() {
    m_done = nullptr; // whoever waited for a fade is told nothing now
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

void RandrDisplayGamma::fadeGammaTo(int intensity, int ticks, std::function<void()> done) {
    intensity = std::clamp(intensity, 0, kFullIntensity);
    endFade();
    m_done = std::move(done);
    if (!m_saved && (intensity == kFullIntensity || !saveRamp())) {
        endFade();
        return;
    }
    m_from = m_shown;
    m_to = intensity;
    m_durationMs = qint64(std::max(ticks, 0)) * 1000 / kTicksPerSecond;
    if (m_durationMs == 0 || m_from == m_to) {
        finish(m_to);
        endFade();
        return;
    }
    // The clipboard and everything else keep being served while the display fades.
    m_clock.start();
    m_step.start();
}

void RandrDisplayGamma::step() {
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed >= m_durationMs) {
        m_step.stop();
        finish(m_to);
        endFade();
    } else if (!show(m_from + int((m_to - m_from) * elapsed / m_durationMs))) {
        endFade(); // the display is gone
    }
}

void RandrDisplayGamma::endFade() {
    m_step.stop();
    if (std::function<void()> done = std::exchange(m_done, {}))
        done();
}

void RandrDisplayGamma::restore() {
    m_step.stop();
    if (m_saved) {
        if (m_shown != kFullIntensity)
            X11::writeGammaRamp(m_connection, m_crtc, *m_saved);
        forget();
    }
    endFade();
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
