#include "platform/portal/TriggerDescription.h"

namespace Platform {

QString readableTrigger(const QString& description) {
    const qsizetype start = description.indexOf(QLatin1Char('<'));
    if (start < 0)
        return description;
    QString readable;
    qsizetype at = start;
    while (at < description.size() && description.at(at) == QLatin1Char('<')) {
        const qsizetype end = description.indexOf(QLatin1Char('>'), at);
        if (end < 0)
            return description; // not an accelerator after all
        readable += description.mid(at + 1, end - at - 1) + QLatin1Char('+');
        at = end + 1;
    }
    // The key's name runs to the end of the accelerator: a space or a closing mark ends it.
    qsizetype keyEnd = at;
    while (keyEnd < description.size() && !description.at(keyEnd).isSpace() &&
           description.at(keyEnd) != QLatin1Char(',') && description.at(keyEnd) != QLatin1Char('.'))
        ++keyEnd;
    if (keyEnd == at)
        return description;
    return readable + description.mid(at, keyEnd - at);
}

} // namespace Platform
