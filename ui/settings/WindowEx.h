#pragma once
// Window placement: find the screen a window is on and bring its whole frame inside that
// screen's available area. The geometry sits behind two small interfaces so that the
// placement rules run the same over real widgets and over test fakes.

#include <memory>

class QScreen;
class QWidget;

namespace WindowEx {

// A window's outer rectangle, title bar and border included, in global coordinates with y
// growing downward.
struct Frame {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

// A screen's available area (the part not covered by panels), in the frame's coordinates.
struct Area {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual Frame frame() const = 0;
    // Moves and resizes the whole frame in one operation.
    virtual void setFrame(int left, int top, int width, int height) = 0;
    virtual bool isResizable() const = 0;
    // The content size (no title bar or border) and its lower bounds.
    virtual double contentWidth() const = 0;
    virtual double contentHeight() const = 0;
    virtual double minWidth() const = 0;
    virtual double minHeight() const = 0;
    virtual void setContentSize(double width, double height) = 0;
};

class Screens {
public:
    virtual ~Screens() = default;
    // Screen 0 is the primary screen.
    virtual int count() const = 0;
    virtual Area availableArea(int index) const = 0;
    // The index of the screen holding the window, or -1 when it is on none.
    virtual int screenOf(const Window& window) const = 0;
};

// The screen the window is on; screen 0 when it is on none. -1 only when there is no screen.
int GetWindowScreen(const Window& window, const Screens& screens);
// Grows a resizable window to its minimum content size, then moves it (and shrinks it where
// it is larger than the area) so that its frame lies inside the available area of its
// screen. A window already inside is not touched.
void AdjustWindow(Window& window, const Screens& screens);
void SetWindowBounds(Window& window, int left, int top, int width, int height);

// The same over a real top-level widget and the application's screens.
QScreen* GetWindowScreen(QWidget* window);
void AdjustWindow(QWidget* window);
void SetWindowBounds(QWidget* window, int left, int top, int width, int height);

// Linux window managers never merge an application's windows into tabs, so there is
// nothing to switch off.
void DisableAutoTabbing();

// The real implementations, over QWidget and QGuiApplication::screens().
std::unique_ptr<Window> widgetWindow(QWidget* widget);
std::unique_ptr<Screens> applicationScreens();

} // namespace WindowEx
