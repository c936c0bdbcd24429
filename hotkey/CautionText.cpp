/*
 * Builds the caution alert's text in a given language. It starts with the unchanged-clipboard line
 * and a blank line, then adds each matched warning's explanation, with up to the shown findings
 * and a count of the rest. The choice line comes last, and only when there is text to write.
 * describeFinding names each character by code point, preceded by the character before it when
 * that one can show it.
 */
#include "hotkey/CautionText.h"

#include "i18n/Localized.h"

#include <QStringList>

namespace Hotkey {
namespace {

QString codePoint(char32_t c) {
    // Pads to at least four hex digits and uppercases them, so 0x301 gives "U+0301" and 0x1f3fb
    // gives "U+1F3FB".
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A character the alert can show on its own: not a control, a line break or a mark, which
// would show nothing or join the text before it.
bool showable(char32_t c) {
    // A zero before-character counts as nothing to show, so only the code point is given.
    if (c == 0)
        return false;
    const QChar::Category category = QChar::category(c);
    switch (category) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

void addFindings(QStringList& lines, const ConversionWarnings::Findings& findings,
                 const QString& language) {
    const QString indent = QStringLiteral("    ");
    for (const ConversionWarnings::Finding& f : findings.first)
        lines << indent + Localized::kFound_At(language)
                              .arg(describeFinding(f.before, f.codePoint))
                              .arg(f.position);
    // Only `first` is listed; the rest is counted. With a count of 5 and 3 listed, the line says 2
    // more.
    if (findings.count > findings.first.size())
        lines << indent +
                     Localized::kFound_More(language).arg(findings.count - findings.first.size());
}

} // namespace

QString describeFinding(char32_t before, char32_t found) {
    if (!showable(before))
        return codePoint(found);
    return QString::fromUcs4(&before, 1) + QStringLiteral(" + ") + codePoint(found);
}

QString cautionExplanation(const ConvertedText& converted, const QString& language) {
    QStringList lines{Localized::kClipboard_Left_Unchanged(language), QString()};
    if (converted.combining) {
        lines << Localized::kExp_Combining_Character(language);
        addFindings(lines, converted.combiningFound, language);
    }
    if (converted.emoji) {
        lines << Localized::kExp_Emoji_Modifier(language);
        addFindings(lines, converted.emojiFound, language);
    }
    // When there is no text to write, as for an alert asked for by its flags alone, no choice line
    // is added.
    if (!converted.text.empty())
        lines << QString() << Localized::kCaution_Choice(language);
    return lines.join(QLatin1Char('\n'));
}

} // namespace Hotkey
