#pragma once
// Builds UTF-8 test texts from code points, and shows texts as code points when a
// comparison fails.

#include <QString>
#include <QTest>
#include <initializer_list>
#include <string>

inline std::string utf8(std::initializer_list<char32_t> codePoints) {
    std::u32string s(codePoints);
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

inline QString codePoints(const std::string& text) {
    QStringList parts;
    for (char32_t c : QString::fromStdString(text).toUcs4())
        parts
            << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

#define COMPARE_TEXT(actual, expected) QCOMPARE(codePoints(actual), codePoints(expected))
