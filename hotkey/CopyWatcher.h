#pragma once
// Compose Every Copy: while the setting is on, each new content of the clipboard that is
// plain text alone is handed to the conversion cycle once the user has stopped copying for a
// moment. The program's own writes, offers with anything beside the text (rich text, images,
// files) and passwords that a password manager marked are left alone.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LiveSettings;
namespace Platform {
class ClipboardWatch;
}

namespace Hotkey {

class ConversionCycle;

// Whether an offer under `types` holds plain text and nothing else: every type is a plain-text
// name, a name of the selection protocol's own bookkeeping, or a password manager's hint (its
// data says more; see marksSecret). False when no plain-text name is among them.
bool offersOnlyPlainText(const std::vector<std::string>& types);
// Whether a password manager's hint with these bytes asks watchers to leave the copy alone.
bool marksSecret(std::string_view hint);

class CopyWatcher : public QObject {
public:
    // How long the clipboard must stay the same before a copy is composed: a new copy within
    // it restarts the wait, so a user still choosing what to copy is not overtaken.
    static constexpr std::chrono::milliseconds kQuietTime{300};
    // How long the owner of a copy may take to list its types or hand over its hint.
    static constexpr std::chrono::milliseconds kLookTimeout{2000};

    struct Services {
        LiveSettings* settings = nullptr;
        Platform::ClipboardWatch* watch = nullptr; // null: this session cannot be watched
        ConversionCycle* cycle = nullptr;
    };
    // `unavailable`: why the session cannot be watched, when `watch` is null. The program has
    // one watcher, which the module's free functions reach while it exists.
    CopyWatcher(const Services& services, std::string unavailable,
                std::chrono::milliseconds quietTime = kQuietTime);
    ~CopyWatcher() override;
    CopyWatcher(const CopyWatcher&) = delete;
    CopyWatcher& operator=(const CopyWatcher&) = delete;
    static CopyWatcher* current();

    // Starts or stops watching as the live setting IsComposingEveryCopy says.
    void follow();
    // Why the clipboard cannot be watched here, as a sentence; empty when it can.
    const std::string& unavailable() const { return m_unavailable; }
    bool watching() const { return m_watching; }

private:
    void changed(bool ownWrite);
    void quietOver();
    // Whether the copy on the clipboard now is one to compose.
    bool wanted();

    Services m_services;
    std::string m_unavailable;
    bool m_watching = false;
    bool m_looking = false; // wanted() runs the event loop while it asks the owner
    std::uint64_t m_changes =
        0; // counts the copies seen, so that a look overtaken by a newer one stops
    QTimer m_quiet;
};

// The program's watcher: follow the setting after it changed; why it cannot work here (empty
// when it can, or when there is no watcher).
void followComposeEveryCopy();
std::string composeEveryCopyUnavailable();

} // namespace Hotkey
