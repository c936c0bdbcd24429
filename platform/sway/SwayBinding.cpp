#include "platform/sway/SwayBinding.h"

#include "platform/sway/SwayIpc.h"

namespace Platform::Sway {

namespace {

// The binding this run made in sway, empty before the first.
QString& currentBinding() {
    static QString binding;
    return binding;
}

} // namespace

bool bindCommand(const QString& binding, const QString& command, QString* why) {
    QString& current = currentBinding();
    // "bindsym ..." and "bindcode ..." are taken back by "unbindsym ..." and "unbindcode ...".
    // A binding that is gone already (sway reloaded its configuration) needs no taking back.
    if (!current.isEmpty() && current != binding) {
        QString ignored;
        runCommand(QStringLiteral("un") + current, &ignored);
    }
    current.clear();
    if (!runCommand(binding + QStringLiteral(" exec ") + command, why))
        return false;
    current = binding;
    return true;
}

} // namespace Platform::Sway
