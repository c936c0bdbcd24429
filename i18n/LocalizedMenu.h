#pragma once
// The menu texts and the About box's description, each looked up by its key
// ("LocalizedMenu.kName", "LocalizedAbout.kName") with its English default.

#include <QString>

namespace LocalizedMenu {

QString kFile(const QString& language = {});
QString kFileClose(const QString& language = {});
QString kPreferences(const QString& language = {});
QString kEdit(const QString& language = {});
QString kCut(const QString& language = {});
QString kCopy(const QString& language = {});
QString kPaste(const QString& language = {});
QString kDelete(const QString& language = {});
QString kSelectAll(const QString& language = {});
QString kWindow(const QString& language = {});
QString kMinimize(const QString& language = {});
QString kZoom(const QString& language = {});
QString kBringAllToFront(const QString& language = {});
QString kHelp(const QString& language = {});
// Help's item that opens the manual page.
QString kManual(const QString& language = {});
QString kQuit(const QString& language = {});
// "&Undo": the "&" marks the letter Alt reaches it with.
QString kUndo(const QString& language = {});
QString kRedo(const QString& language = {});
// The code of the language the texts above are in: "en" by default, "ja" in Japanese, "ko" in
// Korean.
QString kLang(const QString& language = {});

} // namespace LocalizedMenu

namespace LocalizedAbout {

// One line under the name and version in the About box.
QString kDescription(const QString& language = {});
// The program's licence.
QString kLicence(const QString& language = {});
// The two lines below hold their links' places, for the About box to fill: the web page (%1,
// its address) and the manual (%1, the manual page; %2, the command that shows it).
QString kWebPage(const QString& language = {});
QString kManualLine(const QString& language = {});

} // namespace LocalizedAbout
