/*
 * Watches the clipboard while the live setting IsComposingEveryCopy is on and hands a finished
 * plain-text copy to the conversion cycle. follow() registers changed() as the watch's callback.
 * Each change restarts the single-shot quiet timer, so only the last of a burst of copies is
 * looked at. When the timer fires, quietOver() asks wanted(), which lists the offered types and
 * may read the password manager's hint. It compares m_changes before and after each look, so a
 * newer copy that arrives meanwhile makes the older one be dropped. theWatcher lets the module's
 * free functions reach the one live watcher.
 */
#include "hotkey/CopyWatcher.h"

#include "hotkey/ConversionCycle.h"
#include "platform/ClipboardTypes.h"
#include "platform/ClipboardWatch.h"
#include "prefs/LiveSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace Hotkey {
namespace {

// Set by the constructor, and cleared by the destructor only while it still points at that
// watcher.
CopyWatcher* theWatcher = nullptr;

// MIME parameters ("charset=UTF-8") come in either case.
bool sameName(std::string_view a, std::string_view b) {
    // Unequal lengths fail before any byte is compared; otherwise the bytes are compared with
    // ASCII case folded, so "charset=utf-8" matches "CHARSET=UTF-8".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isPlainTextName(std::string_view type) {
    return std::any_of(
        Platform::ClipboardTypes::kPlainText.begin(), Platform::ClipboardTypes::kPlainText.end(),
        [type](const Platform::ClipboardTypes::TextType& t) { return sameName(t.name, type); });
}

// The hint name matches in either case, but the bookkeeping names only exactly.
bool isBookkeeping(std::string_view type) {
    return sameName(type, Platform::ClipboardTypes::kPasswordManagerHint) ||
           std::any_of(Platform::ClipboardTypes::kBookkeeping.begin(),
                       Platform::ClipboardTypes::kBookkeeping.end(),
                       [type](std::string_view name) { return name == type; });
}

bool offersHint(const std::vector<std::string>& types) {
    return std::any_of(types.begin(), types.end(), [](const std::string& type) {
        return sameName(type, Platform::ClipboardTypes::kPasswordManagerHint);
    });
}

} // namespace

// A single type that is neither plain text nor bookkeeping returns false at once; an empty list,
// or one of bookkeeping alone, ends with text still false.
bool offersOnlyPlainText(const std::vector<std::string>& types) {
    bool text = false;
    for (const std::string& type : types) {
        if (isPlainTextName(type))
            text = true;
        else if (!isBookkeeping(type))
            return false;
    }
    return text;
}

bool marksSecret(std::string_view hint) {
    // Some write it with a line end after it.
    while (!hint.empty() && std::isspace(static_cast<unsigned char>(hint.back())))
        hint.remove_suffix(1);
    // Only trailing whitespace is dropped; anything else must match the secret hint byte for byte.
    return hint == Platform::ClipboardTypes::kSecretHint;
}

CopyWatcher::CopyWatcher(const Services& services, std::string unavailable,
                         std::chrono::milliseconds quietTime)
    : m_services(services), m_unavailable(std::move(unavailable)) {
    theWatcher = this;
    // Single-shot, so each start() re-arms it and it fires once, after the last change of a burst.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietTime);
    connect(&m_quiet, &QTimer::timeout, this, [this] { quietOver(); });
}

CopyWatcher::~CopyWatcher() {
    // Unregisters the callback so the watch cannot call changed() on a destroyed watcher.
    if (m_watching && m_services.watch)
        m_services.watch->watch({}, nullptr);
    if (theWatcher == this)
        theWatcher = nullptr;
}

CopyWatcher* CopyWatcher::current() {
    return theWatcher;
}

void CopyWatcher::follow() {
    const bool wantedOn = m_services.settings && m_services.settings->IsComposingEveryCopy;
    // Does nothing when the watch already matches the setting, so calling it after every settings
    // change is harmless.
    if (!m_services.watch || wantedOn == m_watching)
        return;
    if (!wantedOn) {
        m_services.watch->watch({}, nullptr);
        m_watching = false;
        // A copy still waiting out its quiet time is dropped with the watch.
        m_quiet.stop();
        return;
    }
    std::string why;
    // On failure m_watching stays false and the reason replaces m_unavailable; the next follow()
    // tries again.
    m_watching = m_services.watch->watch([this](bool ownWrite) { changed(ownWrite); }, &why);
    if (!m_watching)
        m_unavailable = why;
}

void CopyWatcher::changed(bool ownWrite) {
    // Own writes are counted too, so a look still under way sees that the copy it was examining is
    // gone.
    ++m_changes;
    // The program's own write (a conversion's result) is never composed again; it also
    // replaces whatever copy was waiting.
    if (ownWrite) {
        m_quiet.stop();
        return;
    }
    m_quiet.start();
}

void CopyWatcher::quietOver() {
    // A newer copy whose wait ends while the last one is looked at has its turn afterwards.
    if (m_looking) {
        m_quiet.start();
        return;
    }
    m_looking = true;
    const bool take = m_watching && wanted();
    m_looking = false;
    // composeCopy() declines while a cycle is under way; its answer is ignored here.
    if (take)
        m_services.cycle->composeCopy();
}

bool CopyWatcher::wanted() {
    // Looking runs the event loop: a newer copy seen meanwhile has a wait of its own.
    const std::uint64_t seen = m_changes;
    const std::optional<std::vector<std::string>> types =
        m_services.watch->offeredTypes(kLookTimeout);
    // A null list means the owner did not answer within kLookTimeout, and that copy is not
    // composed.
    if (seen != m_changes || !types || !offersOnlyPlainText(*types))
        return false;
    if (offersHint(*types)) {
        // Unreadable or secret: left alone either way.
        const std::optional<std::string> hint = m_services.watch->readType(
            std::string(Platform::ClipboardTypes::kPasswordManagerHint), kLookTimeout);
        // A hint that could not be read is treated like a secret one.
        if (seen != m_changes || !hint || marksSecret(*hint))
            return false;
    }
    return m_services.cycle != nullptr;
}

// Does nothing while no watcher exists.
void followComposeEveryCopy() {
    if (theWatcher)
        theWatcher->follow();
}

std::string composeEveryCopyUnavailable() {
    return theWatcher ? theWatcher->unavailable() : std::string();
}

} // namespace Hotkey
