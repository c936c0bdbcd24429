#include "app/ComposeNamesCommand.h"

#include "ProductInfo.h"
#include "app/CommandLine.h"
#include "app/GraphicalSession.h"
#include "app/PlatformServices.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedCommandLine.h"
#include "ui/menus/TrayIcon.h"
#include "ui/rename/ComposeNamesWindow.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ComposeNamesCommand {

int run(int argc, char** argv, int pathsFrom) {
    // The paths as the file manager gave them, byte for byte: a name need not be UTF-8.
    std::vector<std::string> paths(argv + pathsFrom, argv + argc);
    PlatformServices::selectQtPlatform();
    if (const std::optional<QString> missing = GraphicalSession::unreachableDisplay()) {
        const QCoreApplication app(argc, argv);
        Localization::installTranslations();
        std::fprintf(stderr, "tovalin-dove: %s\n",
                     qPrintable(LocalizedCommandLine::kNoGraphicalSession(*missing)));
        return CommandLine::kNoDisplay;
    }
    QApplication app(argc, argv);
    // The program's class and app id, as its other windows have (App).
    QApplication::setApplicationName(QString::fromUtf8(ProductInfo::kProgramName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(ProductInfo::kApplicationId));
    GraphicalSession::releaseProbe();
    Localization::installTranslations();
    installApplicationIcon();
    ComposeNamesWindow window(std::move(paths));
    window.show();
    window.exec();
    return 0;
}

} // namespace ComposeNamesCommand
