/*
 * Shows a short-lived text sign in a focusless, frameless, always-on-top window. IndicatorWindow
 * sizes itself to its text in an enlarged bold font and paints light text on a dark box.
 * ConversionIndicator keeps one such window and replaces it only when the text changes. It tags a
 * new window's WM_CLASS before the window is first shown. Each showSign places and raises the
 * window, then restarts a single-shot timer that hides it.
 */
#include "platform/x11/ConversionIndicator.h"

#include "platform/x11/X11Connection.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

namespace Platform {

class IndicatorWindow final : public QRasterWindow {
public:
    explicit IndicatorWindow(const QString& text) : m_text(text) {
        setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus);
        setTitle(text);
        m_font.setPointSizeF(m_font.pointSizeF() * 1.6);
        m_font.setBold(true);
        const QFontMetrics metrics(m_font);
        const int padding = metrics.height();
        resize(metrics.horizontalAdvance(m_text) + 2 * padding, metrics.height() + padding);
    }

    void placeOnPrimaryScreen() {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The window is centred horizontally and its top edge sits three quarters down the
            // available area. Example: an area with top 0 and height 1000 puts it at y 750.
            setPosition(area.center().x() - width() / 2, area.top() + area.height() * 3 / 4);
        }
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(40, 40, 40));
        painter.setPen(QColor(250, 250, 250));
        painter.setFont(m_font);
        painter.drawText(QRect(QPoint(), size()), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QFont m_font;
};

namespace {

// Gives the window its own WM_CLASS before it is mapped.
void setWindowClass(QWindow& window) {
    xcb_connection_t* connection = X11::qtConnection();
    if (!connection)
        return;
    // create() makes the native window so winId() is valid, and the property is set before show()
    // maps it.
    window.create();
    QByteArray value;
    // WM_CLASS holds the instance name and then the class name, each followed by a NUL.
    value.append(ConversionIndicator::kWindowInstance).append('\0');
    value.append(ConversionIndicator::kWindowClass).append('\0');
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                        value.constData());
}

} // namespace

ConversionIndicator::ConversionIndicator() {
    m_hide.setSingleShot(true);
    m_hide.setInterval(kShownMs);
    QObject::connect(&m_hide, &QTimer::timeout, [this] {
        if (m_window)
            m_window->hide();
    });
}

ConversionIndicator::~ConversionIndicator() = default;

void ConversionIndicator::showSign(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // The title doubles as the shown text. The same text reuses the window, and new text replaces
    // it; the old window is destroyed by the unique_ptr.
    if (!m_window || m_window->title() != shown) {
        m_window = std::make_unique<IndicatorWindow>(shown);
        setWindowClass(*m_window);
    }
    m_window->placeOnPrimaryScreen();
    m_window->show();
    m_window->raise();
    // start() restarts a running timer, so a repeated sign stays up for the full time again.
    m_hide.start();
}

} // namespace Platform
