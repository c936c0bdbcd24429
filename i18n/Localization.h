#pragma once
// Localized texts, looked up by key ("Module.kName") with the English default in the
// program. Catalogues are Qt Linguist files named tovalin-dove_<language>.qm.

#include <QString>

namespace Localization {

// The text of `module`.`name` in `language` (empty: the user's language), or the English
// default when that language has no translation for it.
QString lookup(const char* module, const char* name, const char* englishDefault,
               const QString& language = {});

// Installs the catalogue of the first of the user's languages (QLocale::uiLanguages) that
// has one. Returns its language code, or empty when English defaults apply.
QString installTranslations();

// Where the catalogues are: beside the executable in a build tree, or the installed
// share/tovalin-dove/translations.
QString translationsDirectory();

} // namespace Localization
