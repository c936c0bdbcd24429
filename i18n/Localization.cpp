#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace Localization {
namespace {

// Catalogues are named after the program, and installed in its data folder.
constexpr const char* kCatalogue = ProductInfo::kProgramName;

QString installedCatalogues() {
    return QStringLiteral("../share/%1/translations").arg(QLatin1String(ProductInfo::kFolderName));
}

QTranslator* catalogueFor(const QString& language) {
    static QHash<QString, std::shared_ptr<QTranslator>> loaded;
    auto it = loaded.find(language);
    if (it == loaded.end()) {
        auto translator = std::make_shared<QTranslator>();
        if (!translator->load(QString("%1_%2").arg(kCatalogue, language), translationsDirectory()))
            translator.reset();
        it = loaded.insert(language, translator);
    }
    return it->get();
}

} // namespace

namespace {

// The executable's folder, also before (or without) an application object: the command-line
// tools have none.
QString executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QString translationsDirectory() {
    const QDir exe(executableFolder());
    for (const QString& candidate :
         {exe.filePath("translations"), exe.filePath("../i18n"),
          exe.filePath(installedCatalogues()),
          exe.filePath("../../i18n"),       // tests one level deeper in the build tree
          exe.filePath("../../../i18n")}) { // and two levels (tests/unit/<module>)
        if (QDir(candidate).exists(QString("%1_ja.qm").arg(kCatalogue)))
            return QDir::cleanPath(candidate);
    }
    return exe.filePath(installedCatalogues());
}

QString lookup(const char* module, const char* name, const char* englishDefault,
               const QString& language) {
    QString text;
    if (language.isEmpty()) {
        text = QCoreApplication::translate(module, name);
    } else if (const QTranslator* t = catalogueFor(language)) {
        text = t->translate(module, name);
    }
    if (text.isEmpty() || text == QLatin1String(name))
        return QString::fromUtf8(englishDefault);
    return text;
}

namespace {
constexpr QChar kIsolateStart(0x2068);
constexpr QChar kIsolateEnd(0x2069);
} // namespace

QString literal(const QString& text) {
    return kIsolateStart + text + kIsolateEnd;
}

QString plainText(const QString& message) {
    QString plain = message;
    plain.remove(kIsolateStart);
    plain.remove(kIsolateEnd);
    return plain;
}

QString richText(const QString& message) {
    // Qt's text layout breaks lines where Unicode allows it and has no inline "nowrap": inside
    // a unit, a hyphen becomes U+2011 NON-BREAKING HYPHEN, a space U+00A0 NO-BREAK SPACE, and
    // a slash is followed by U+2060 WORD JOINER. The plain text keeps the real characters.
    QString html;
    int depth = 0;
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        QString piece = message.mid(from, to - from);
        if (depth > 0) {
            piece.replace(QLatin1Char('-'), QChar(0x2011));
            piece.replace(QLatin1Char(' '), QChar(0x00A0));
            piece.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
        }
        piece = piece.toHtmlEscaped();
        piece.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        html += piece;
    };
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message.at(i);
        if (c != kIsolateStart && c != kIsolateEnd)
            continue;
        flush(i);
        from = i + 1;
        if (c == kIsolateStart)
            ++depth;
        else if (depth > 0)
            --depth;
    }
    flush(message.size());
    // The product's name stays on one line too.
    html.replace(QStringLiteral("Tovalin Dove"), QStringLiteral("Tovalin\u00A0Dove"));
    return html;
}

QString userLanguage() {
    for (const QString& ui : QLocale().uiLanguages()) {
        const QString language = QLocale(ui).name().section('_', 0, 0);
        if (language == "en" || language == "C")
            return {};
        if (catalogueFor(language))
            return language;
    }
    return {};
}

QString installTranslations() {
    const QString language = userLanguage();
    if (language.isEmpty())
        return {};
    QCoreApplication::installTranslator(catalogueFor(language));
    // Qt's own texts in the same language: the standard buttons (OK, Cancel) and the text
    // fields' context menus.
    static QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    return language;
}

} // namespace Localization
