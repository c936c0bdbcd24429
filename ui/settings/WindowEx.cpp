/*
 * Places windows through the Window and Screens interfaces. GetWindowScreen picks the screen that
 * holds the frame and falls back to screen 0. AdjustWindow first grows a resizable window to its
 * minimum content size, then pulls its frame edge by edge into that screen's available area
 * through SetWindowBounds. WidgetWindow and ApplicationScreens adapt a QWidget and
 * QGuiApplication::screens() to those interfaces, and the QWidget overloads build fresh adapters
 * on every call, so no state is kept between calls.
 */
#include "ui/settings/WindowEx.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace WindowEx {
namespace {

// Truncates toward zero; values beyond int (a frame flung far off every screen) are clamped
// instead of overflowing.
int truncated(double value) {
    // NaN passes through std::clamp unchanged and converting it to int is undefined, so it maps to
    // 0.
    if (std::isnan(value))
        return 0;
    // For example, 3.7 gives 3, -3.7 gives -3 and 1e12 gives INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

class WidgetWindow : public Window {
public:
    explicit WidgetWindow(QWidget* widget) : mWidget(widget) {}

    Frame frame() const override {
        const QRect r = mWidget->frameGeometry();
        return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
    }
    void setFrame(int left, int top, int width, int height) override {
        // geometry() is the content; the frame adds the window manager's title bar and border.
        const QRect outer = mWidget->frameGeometry();
        const QRect inner = mWidget->geometry();
        // QRect's right() and bottom() are inclusive, so the differences are the border widths.
        // For an outer frame (100,70,420,460) and content (104,100,412,426), the margins are 4,
        // 30, 4 and 4, and setFrame(0,0,420,460) sets the geometry (4,30,412,426).
        const int marginLeft = inner.left() - outer.left();
        const int marginTop = inner.top() - outer.top();
        const int marginRight = outer.right() - inner.right();
        const int marginBottom = outer.bottom() - inner.bottom();
        mWidget->setGeometry(left + marginLeft, top + marginTop, width - marginLeft - marginRight,
                             height - marginTop - marginBottom);
    }
    // A fixed-size window has equal minimum and maximum sizes and counts as not resizable.
    bool isResizable() const override { return mWidget->minimumSize() != mWidget->maximumSize(); }
    double contentWidth() const override { return mWidget->width(); }
    double contentHeight() const override { return mWidget->height(); }
    double minWidth() const override { return mWidget->minimumWidth(); }
    double minHeight() const override { return mWidget->minimumHeight(); }
    void setContentSize(double width, double height) override {
        // Fractional minimum sizes are truncated, so a request of 200.9 resizes to 200.
        mWidget->resize(truncated(width), truncated(height));
    }

private:
    QWidget* mWidget;
};

class ApplicationScreens : public Screens {
public:
    int count() const override { return int(QGuiApplication::screens().size()); }
    Area availableArea(int index) const override {
        const QRect r = QGuiApplication::screens().value(index)->availableGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    // The screen that holds the largest part of the frame, as window systems decide it.
    int screenOf(const Window& window) const override {
        const Frame f = window.frame();
        const QList<QScreen*> screens = QGuiApplication::screens();
        // The result stays -1 when the frame overlaps no screen. Because the comparison is strict,
        // a tie keeps the earlier screen.
        int best = -1;
        double bestArea = 0;
        for (int i = 0; i < screens.size(); ++i) {
            const QRect s = screens[i]->geometry();
            // This is the horizontal overlap. A frame spanning 1800 to 2400 on a screen spanning 0
            // to 1920 overlaps by 120, and a frame with no overlap gives a value of zero or less.
            const double w =
                std::min(f.Right(), double(s.x()) + s.width()) - std::max(f.Left, double(s.x()));
            const double h =
                std::min(f.Bottom(), double(s.y()) + s.height()) - std::max(f.Top, double(s.y()));
            if (w > 0 && h > 0 && w * h > bestArea) {
                best = i;
                bestArea = w * h;
            }
        }
        return best;
    }
};

} // namespace

int GetWindowScreen(const Window& window, const Screens& screens) {
    const int count = screens.count();
    if (count <= 0)
        return -1;
    const int index = screens.screenOf(window);
    // An index of -1, or one a fake returns out of range, falls back to screen 0.
    return index >= 0 && index < count ? index : 0;
}

void AdjustWindow(Window& window, const Screens& screens) {
    const int s = GetWindowScreen(window, screens);
    if (s < 0)
        return;

    if (window.isResizable()) {
        // Each call reads the other dimension again, so growing the width and then the height
        // keeps both results.
        if (window.contentWidth() < window.minWidth())
            window.setContentSize(window.minWidth(), window.contentHeight());
        if (window.contentHeight() < window.minHeight())
            window.setContentSize(window.contentWidth(), window.minHeight());
    }

    const Area area = screens.availableArea(s);
    const int T = area.Top, L = area.Left, W = area.Width, H = area.Height;
    const int R = L + W, B = T + H;

    const Frame start = window.frame();
    // These carry the bounds forward, so each edge's SetWindowBounds keeps what the edges before
    // it set.
    int x = truncated(start.Left), y = truncated(start.Top);
    int wd = truncated(start.Width), ht = truncated(start.Height);

    // Each edge reads the frame again, so it sees what the edge before it did.
    Frame f = window.frame();
    if (f.Top < T) {
        y = T;
        // A frame taller than the area is cut to the area's height.
        if (f.Bottom() > B)
            ht = H;
        SetWindowBounds(window, x, y, wd, ht);
    }
    f = window.frame();
    if (f.Left < L) {
        x = L;
        if (f.Left + f.Width > R)
            wd = W;
        SetWindowBounds(window, x, y, wd, ht);
    }
    f = window.frame();
    if (f.Right() > R) {
        // The frame is shifted left by its overflow. With R = 1920, x = 1500 and Right() = 2000, x
        // becomes 1420. If the shift passes L, the frame is wider than the area and is pinned to L
        // and cut to width W.
        x = truncated(x - (f.Right() - R));
        if (x < L) {
            x = L;
            wd = W;
        }
        SetWindowBounds(window, x, y, wd, ht);
    }
    f = window.frame();
    if (f.Bottom() > B) {
        // This works as the right edge does: the frame shifts up by its overflow, or is pinned to
        // T and cut to height H.
        y = truncated(y - (f.Bottom() - B));
        if (y < T) {
            y = T;
            ht = H;
        }
        SetWindowBounds(window, x, y, wd, ht);
    }
}

void SetWindowBounds(Window& window, int left, int top, int width, int height) {
    window.setFrame(left, top, width, height);
}

QScreen* GetWindowScreen(QWidget* window) {
    // The temporary adapters live until the end of this statement, and the index refers to the
    // same QGuiApplication::screens() list.
    const int index = GetWindowScreen(*widgetWindow(window), *applicationScreens());
    return index < 0 ? nullptr : QGuiApplication::screens().value(index);
}

void AdjustWindow(QWidget* window) {
    AdjustWindow(*widgetWindow(window), *applicationScreens());
}

void SetWindowBounds(QWidget* window, int left, int top, int width, int height) {
    SetWindowBounds(*widgetWindow(window), left, top, width, height);
}

void DisableAutoTabbing() {}

std::unique_ptr<Window> widgetWindow(QWidget* widget) {
    return std::make_unique<WidgetWindow>(widget);
}

std::unique_ptr<Screens> applicationScreens() {
    return std::make_unique<ApplicationScreens>();
}

} // namespace WindowEx
