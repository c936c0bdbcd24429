#pragma once
// The line a conversion's answer gives the user, made so that it can be said in any of the
// program's languages: the user's for the alerts, and the caller's for a `tovalin-dove
// --convert` run in another locale.

#include <QString>
#include <functional>
#include <string>
#include <utility>

namespace Hotkey {

// The line in `language` ("ja"; "en" for English), in the user's language when it is empty.
using LineIn = std::function<QString(const QString& language)>;

// Sets `answer.message` (the user's language) and `answer.messageIn` from `line`; `Answer` is a
// Result or a ConvertedText.
template <class Answer> void setLine(Answer& answer, LineIn line) {
    answer.message = line({}).toStdString();
    answer.messageIn = [line = std::move(line)](const std::string& language) {
        return line(QString::fromStdString(language)).toStdString();
    };
}

// A line said in one language only: a platform's error, worded where it arose.
inline LineIn sameInEveryLanguage(const std::string& text) {
    return [line = QString::fromStdString(text)](const QString&) { return line; };
}

} // namespace Hotkey
