// A Wayland-native window for the tests (run with QT_QPA_PLATFORM=wayland): it only takes the
// focus away from the program under test and from XWayland. Its app id is "wayland-window".

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("wayland-window"));
    QLabel label(QStringLiteral("A Wayland window"));
    label.setWindowTitle(QStringLiteral("Wayland window"));
    label.resize(400, 200);
    label.show();
    return QApplication::exec();
}
