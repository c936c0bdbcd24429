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
} // namespace

RandrDisplayGamma::RandrDisplayGamma(xcb_connection_t* connection)
    : m_connection(connection), m_root(X11::defaultRootWindow(connection)) {}

RandrDisplayGamma::~RandrDisplayGamma() {
    // Without the application, Qt's connection is gone.
    if (QCoreApplication::instance())
        restore();
}

bool RandrDisplayGamma::saveRamp() {
    // Looked up at each fade: outputs come and go.
    m_crtc = X11::firstDisplayCrtc(m_connection, m_root);
    std::optional<X11::GammaRamp> ramp = X11::readGammaRamp(m_connection, m_crtc);
    if (!ramp || ramp->isBlank())
        return false;
    m_saved = std::move(ramp);
    m_shown = kFullIntensity;
    return true;
}

void RandrDisplayGamma::forget() {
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

std::unique_ptr<DisplayGamma> makeRandrDisplayGamma() {
    xcb_connection_t* connection = X11::qtConnection();
    if (!connection)
        return nullptr;
    return std::make_unique<RandrDisplayGamma>(connection);
}

} // namespace Platform
