#pragma once
// Localized texts, looked up by key ("Module.kName") with the English default in the
// program. Catalogues are Qt Linguist files named tovalin-dove_<language>.qm.

#include "ProductInfo.h"

#include <QString>

namespace Localization {

// The text of `module`.`name` in `language` (empty: the user's language), or the English
// default when that language has no translation for it.
QString lookup(const char* module, const char* name, const char* englishDefault,
               const QString& language = {});

// The first of the user's languages (QLocale::uiLanguages, from LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG) that has a catalogue, as its code ("ja"); empty when English defaults apply. Needs
// no application object.
QString userLanguage();

// Installs the catalogue of the first of the user's languages (QLocale::uiLanguages) that
// has one, with Qt's own catalogue for that language where it is installed. Returns its
// language code, or empty when English defaults apply.
QString installTranslations();

// The product's name, the same in every language: window titles, the About box, messages.
inline constexpr const char* kProductName = ProductInfo::kProductName;

// Marks `text` (a command, a path, a key combination) as one unit inside a message, so that
// the message never breaks a line inside it: the text between U+2068 FIRST STRONG ISOLATE and
// U+2069 POP DIRECTIONAL ISOLATE, which also keeps a right-to-left message from reordering it.
QString literal(const QString& text);
// The message as plain text (standard error, notifications): the marks of literal() removed.
QString plainText(const QString& message);
// The message as Qt rich text for a message box: escaped, line breaks as <br>, and no line
// break possible inside a literal() unit (its hyphens, spaces and slashes are shown as their
// non-breaking forms, so copy a message's plainText(), not this).
QString richText(const QString& message);

// Where the catalogues are: beside the executable in a build tree, or the installed
// share/tovalin-dove/translations.
QString translationsDirectory();

} // namespace Localization
