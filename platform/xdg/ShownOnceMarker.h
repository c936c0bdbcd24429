#pragma once
// A marker in the program's folder under $XDG_CONFIG_HOME (beside the preference file): a
// small file whose existence remembers that a notice or hint was shown, so that it is shown
// once. A marker that cannot be written only means the notice comes again at the next start.

#include <QString>

namespace Platform {

class ShownOnceMarker {
public:
    explicit ShownOnceMarker(const char* name);

    // $XDG_CONFIG_HOME/<program folder>/<name>.
    QString path() const;
    // Whether the marker exists: what it stands for was shown.
    bool exists() const;
    // Writes the marker (atomically), holding `note`, a line for whoever looks in the folder.
    // False with `error` set when it could not.
    bool write(const char* note, QString* error) const;

private:
    const char* m_name;
};

} // namespace Platform
