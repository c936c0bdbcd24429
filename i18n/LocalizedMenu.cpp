/*
 * Turns each menu item and About-box line into text by calling Localization::lookup with a
 * context, the key, its English default and the caller's language. Every LocalizedMenu function
 * goes through text(), which supplies the context "LocalizedMenu", while the LocalizedAbout
 * functions call lookup directly with their own context. Nothing here keeps state, so the
 * functions may be called in any order. The About lines come back with their %n markers still open
 * for the caller to fill.
 */
#include "i18n/LocalizedMenu.h"

#include "i18n/Localization.h"

#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace LocalizedMenu {
namespace {

// QT_TRANSLATE_NOOP yields its key unchanged, so `name` arrives as the bare key, such as "kFile".
// The context each caller writes in the macro must therefore stay "LocalizedMenu", the one passed
// here. Otherwise lupdate would file the key under a context this lookup does not pass.
QString text(const char* name, const char* english, const QString& language) {
    return Localization::lookup("LocalizedMenu", name, english, language);
}

} // namespace

QString kFile(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kFile"), "File", language);
}
QString kFileClose(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kFileClose"), "Close", language);
}
QString kPreferences(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kPreferences"), "Preferences...", language);
}
QString kEdit(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kEdit"), "Edit", language);
}
QString kCut(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kCut"), "Cut", language);
}
QString kCopy(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kCopy"), "Copy", language);
}
QString kPaste(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kPaste"), "Paste", language);
}
QString kDelete(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kDelete"), "Delete", language);
}
QString kSelectAll(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kSelectAll"), "Select All", language);
}
QString kWindow(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kWindow"), "Window", language);
}
QString kMinimize(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kMinimize"), "Minimize", language);
}
QString kZoom(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kZoom"), "Zoom", language);
}
QString kBringAllToFront(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kBringAllToFront"), "Bring All to Front",
                language);
}
QString kHelp(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kHelp"), "Help", language);
}
QString kManual(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kManual"), "Tovalin Dove Manual", language);
}
QString kQuit(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kQuit"), "Quit", language);
}
QString kUndo(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kUndo"), "&Undo", language);
}
QString kRedo(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kRedo"), "Redo", language);
}
// Looked up like any other menu text, with "en" as its English default. The code returned
// therefore comes from the same lookup, for the same `language`, as the texts beside it.
QString kLang(const QString& language) {
    return text(QT_TRANSLATE_NOOP("LocalizedMenu", "kLang"), "en", language);
}

} // namespace LocalizedMenu

namespace LocalizedAbout {

// Calls lookup directly rather than text(), because text() fixes the context to "LocalizedMenu"
// and these keys are filed under "LocalizedAbout".
QString kDescription(const QString& language) {
    return Localization::lookup(
        "LocalizedAbout", QT_TRANSLATE_NOOP("LocalizedAbout", "kDescription"),
        "Rewrites the clipboard's text into Unicode NFC at the press of a hot key, keeping "
        "protected characters as they were.",
        language);
}

QString kLicence(const QString& language) {
    return Localization::lookup("LocalizedAbout", QT_TRANSLATE_NOOP("LocalizedAbout", "kLicence"),
                                "Licence: GNU GPL version 3 or later", language);
}

// Returned with its %1 still open, for the caller to fill with arg().
QString kWebPage(const QString& language) {
    return Localization::lookup("LocalizedAbout", QT_TRANSLATE_NOOP("LocalizedAbout", "kWebPage"),
                                "Web page: %1", language);
}

// %1 and %2 both stay open for the caller's arg(). Because arg() fills markers by number, a
// translation may put the manual page and the command in either order.
QString kManualLine(const QString& language) {
    return Localization::lookup("LocalizedAbout",
                                QT_TRANSLATE_NOOP("LocalizedAbout", "kManualLine"),
                                "The manual: %1, or %2 in a terminal.", language);
}

} // namespace LocalizedAbout
