// Window placement over a fake window and fake screens, then over a real widget.

#include "ui/settings/WindowEx.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// The frame is the content plus a 26-point title bar, like a decorated window.
constexpr double kTitleBar = 26;

// Records every setFrame and setContentSize call as a string, so a test row can state exactly
// which calls AdjustWindow makes and in what order; an empty list means the window was left alone.
struct FakeWindow : WindowEx::Window {
    // Kept in doubles so a row can start with fractional coordinates, while setFrame takes ints
    // and so records what AdjustWindow truncated them to.
    WindowEx::Frame f;
    bool resizable = false;
    double minW = 0, minH = 0;
    // FakeScreens::screenOf returns this unchanged, so it can hold -1 or an index past the last
    // screen.
    int screen = 0;
    QStringList calls;

    WindowEx::Frame frame() const override { return f; }
    void setFrame(int left, int top, int width, int height) override {
        calls << QString("frame %1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height);
        f = {double(left), double(top), double(width), double(height)};
    }
    bool isResizable() const override { return resizable; }
    double contentWidth() const override { return f.Width; }
    // Content height comes from the frame: a 226-high frame holds 200 of content.
    double contentHeight() const override { return f.Height - kTitleBar; }
    double minWidth() const override { return minW; }
    double minHeight() const override { return minH; }
    // Sets the frame size from the content size and leaves left and top where they are; content
    // 250x300 gives a 250x326 frame.
    void setContentSize(double width, double height) override {
        calls << QString("content %1x%2").arg(width).arg(height);
        f.Width = width;
        f.Height = height + kTitleBar;
    }
};

struct FakeScreens : WindowEx::Screens {
    QList<QRect> areas;
    int count() const override { return int(areas.size()); }
    // at() is valid only for 0 to count()-1, so the rows with screen -1 or 7 pass only if
    // AdjustWindow falls back to index 0 rather than asking for those.
    WindowEx::Area availableArea(int i) const override {
        const QRect& r = areas.at(i);
        return {r.x(), r.y(), r.width(), r.height()};
    }
    int screenOf(const WindowEx::Window& w) const override {
        // The cast holds because every window handed to these fakes in this test is a FakeWindow.
        return static_cast<const FakeWindow&>(w).screen;
    }
};

const QRect kMain(0, 25, 1440, 875);      // T=25 L=0 W=1440 H=875: R=1440, B=900
// It spans x 1440 to 3360 and y 0 to 1080, so its top is 0, not 25 like the main screen's.
const QRect kSecond(1440, 0, 1920, 1080); // to the right of the main screen

} // namespace

class WindowExTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls a static initMain before it builds the application, which is the last point at
    // which the platform plugin can still be chosen; a value set from outside is kept.
    static void initMain() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void adjustWindow_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<int>("screen"); // what the window system says; -1: on none
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<QSizeF>("minimum");
        QTest::addColumn<QStringList>("calls");
        const QList<QRect> one{kMain};
        const QList<QRect> two{kMain, kSecond};
        // A default QSizeF is -1 by -1, smaller than any window, so it never asks for growth.
        const QSizeF none;
        QTest::newRow("inside") << QRectF(100, 100, 300, 226) << one << 0 << false << none
                                << QStringList{};
        QTest::newRow("on every edge")
            << QRectF(0, 25, 1440, 875) << one << 0 << false << none << QStringList{};
        QTest::newRow("above the top") << QRectF(100, 0, 300, 226) << one << 0 << false << none
                                       << QStringList{"frame 100,25,300,226"};
        QTest::newRow("taller than the area") << QRectF(100, -50, 300, 1000) << one << 0 << false
                                              << none << QStringList{"frame 100,25,300,875"};
        QTest::newRow("left of the area") << QRectF(-40, 100, 300, 226) << one << 0 << false << none
                                          << QStringList{"frame 0,100,300,226"};
        // The right edge 1300+300=1600 passes 1440, so the left moves to 1440-300=1140 and the
        // width is kept.
        QTest::newRow("past the right") << QRectF(1300, 100, 300, 226) << one << 0 << false << none
                                        << QStringList{"frame 1140,100,300,226"};
        QTest::newRow("wider than the area") << QRectF(100, 100, 1500, 226) << one << 0 << false
                                             << none << QStringList{"frame 0,100,1440,226"};
        // The bottom 800+226=1026 passes 900, so the top becomes 900-226=674.
        QTest::newRow("below the bottom") << QRectF(100, 800, 300, 226) << one << 0 << false << none
                                          << QStringList{"frame 100,674,300,226"};
        QTest::newRow("fractions truncated") << QRectF(10.7, 0, 300.5, 226) << one << 0 << false
                                             << none << QStringList{"frame 10,25,300,226"};
        // The first call fixes only the top and keeps left -40; the second starts from that frame
        // and moves the left to 0. Together with the second-screen row below, these rows fix the
        // order: top, then the sides, then the bottom.
        QTest::newRow("top then left, each seeing the last")
            << QRectF(-40, 0, 300, 226) << one << 0 << false << none
            << QStringList{"frame -40,25,300,226", "frame 0,25,300,226"};
        QTest::newRow("wider and taller than the area")
            << QRectF(-10, -10, 2000, 1000) << one << 0 << false << none
            << QStringList{"frame -10,25,2000,875", "frame 0,25,1440,875"};
        QTest::newRow("inside the second screen")
            << QRectF(2000, 100, 300, 226) << two << 1 << false << none << QStringList{};
        // On the second screen the right edge 3600 passes 3360, so the left becomes 3060; then the
        // bottom 1226 passes 1080, so the top becomes 854.
        QTest::newRow("past the second screen's right")
            << QRectF(3300, 1000, 300, 226) << two << 1 << false << none
            << QStringList{"frame 3060,1000,300,226", "frame 3060,854,300,226"};
        // Both -1 and the out-of-range 7 fall back to the main screen, where 5000+300 is past 1440
        // and the left becomes 1140.
        QTest::newRow("on no screen: main screen")
            << QRectF(5000, 100, 300, 226) << two << -1 << false << none
            << QStringList{"frame 1140,100,300,226"};
        QTest::newRow("unknown screen: main screen")
            << QRectF(5000, 100, 300, 226) << two << 7 << false << none
            << QStringList{"frame 1140,100,300,226"};
        QTest::newRow("no screen at all") << QRectF(-500, -500, 300, 226) << QList<QRect>{} << -1
                                          << false << none << QStringList{};
        // Content starts at 200x200; one call raises the width to 250 and a second raises the
        // height to 300, giving a 250x326 frame whose right edge 1300+250 passes 1440, so the left
        // becomes 1190.
        QTest::newRow("resizable grows to its minimum, then is placed")
            << QRectF(1300, 100, 200, 226) << one << 0 << true << QSizeF(250, 300)
            << QStringList{"content 250x200", "content 250x300", "frame 1190,100,250,326"};
        // The window is not resizable, so the minimum is ignored and only the 200 width is placed:
        // left 1440-200=1240.
        QTest::newRow("fixed size below its minimum is left that size")
            << QRectF(1300, 100, 200, 226) << one << 0 << false << QSizeF(250, 300)
            << QStringList{"frame 1240,100,200,226"};
    }
    void adjustWindow() {
        QFETCH(QRectF, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(int, screen);
        QFETCH(bool, resizable);
        QFETCH(QSizeF, minimum);
        QFETCH(QStringList, calls);
        FakeWindow w;
        w.f = {frame.x(), frame.y(), frame.width(), frame.height()};
        w.screen = screen;
        w.resizable = resizable;
        w.minW = minimum.width();
        w.minH = minimum.height();
        FakeScreens s;
        s.areas = screens;
        WindowEx::AdjustWindow(w, s);
        // Comparing whole lists also fails on any extra call.
        QCOMPARE(w.calls, calls);
    }

    // Needs a primary screen whose available area holds 260x150; the window is shown and exposed
    // first so that its frame geometry and screen are known.
    void realWidgetIsBroughtOntoItsScreen() {
        QScreen* primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        const QRect area = primary->availableGeometry();
        QWidget w;
        w.resize(200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(WindowEx::GetWindowScreen(&w), primary);

        // Set as a whole frame, decorations included, whatever the window system adds.
        WindowEx::SetWindowBounds(&w, area.x() - 50, area.y() - 40, 260, 150);
        QCOMPARE(w.frameGeometry(), QRect(area.x() - 50, area.y() - 40, 260, 150));
        WindowEx::AdjustWindow(&w);
        // The frame starts 50 to the left of and 40 above the area, so adjusting moves it to the
        // area's top-left and keeps its size.
        QCOMPARE(w.frameGeometry(), QRect(area.topLeft(), QSize(260, 150)));
    }
};

// QTEST_MAIN builds the application object after initMain has chosen the platform.
QTEST_MAIN(WindowExTest)
#include "test_windowex.moc"
