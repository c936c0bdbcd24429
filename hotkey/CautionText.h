#pragma once
// The explanation of the caution alert, in the user's language: that the clipboard is
// unchanged, each warning that matched with the characters it found, and what the two
// answers do.

#include "hotkey/Conversion.h"

#include <QString>

namespace Hotkey {

// `converted` as readAndConvert left it for the alert (outcome AlertShown). Without findings
// (an alert asked for by its two flags alone) each warning has just its line.
QString cautionExplanation(const ConvertedText& converted, const QString& language = {});

// One finding as the user reads it: "か + U+309A", or "U+0301" where no character stands
// before it that could show it.
QString describeFinding(char32_t before, char32_t found);

} // namespace Hotkey
