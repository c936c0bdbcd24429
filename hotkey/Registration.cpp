#include "hotkey/Registration.h"

#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "platform/GlobalHotkeys.h"
#include "prefs/LiveSettings.h"

#include <QCoreApplication>
#include <QString>
#include <utility>

namespace Hotkey {
namespace {

Registration* theRegistration = nullptr;

} // namespace

std::vector<std::unique_ptr<item>> items;

Registration::Registration(const Services& services, Listener listener)
    : m_services(services), m_listener(std::move(listener)) {
    theRegistration = this;
}

Registration::~Registration() {
    if (theRegistration != this)
        return;
    items.clear();
    theRegistration = nullptr;
}

Registration* Registration::current() {
    return theRegistration;
}

item::item(std::int64_t keyCode, std::int64_t modifiers, bool /*exclusive*/) {
    // Exclusive has no meaning for an X grab: a grab is always exclusive to one client.
    const auto keys = Keys::KeyCombination::fromMacCodes(keyCode, modifiers);
    keyUsable_ = keys.has_value();
    if (Registration* registration = Registration::current())
        if (Platform::GlobalHotkeys* hotkeys = registration->hotkeys(); hotkeys && keys)
            grab_ = hotkeys->grab(*keys, [this] { Event_KeyDown(); });
}

item::~item() = default;

std::string item::registrationError() const {
    if (!keyUsable_)
        return QCoreApplication::translate("Hotkey", "This key cannot be used as a hot key.")
            .toStdString();
    if (!grab_)
        return LocalizedMessage::kNoHotkeyService().toStdString();
    return grab_->error();
}

void item::Event_KeyDown() {
    press(hotkeyID);
}

void Registration::activate() {
    items.clear();
    const Services& s = m_services;
    const std::int64_t keyCode = Fkey(s.settings->FKey);
    const std::int64_t mask = Modifiers(&s.settings->Modifiers);
    auto hotkey = std::make_unique<item>(keyCode, mask, false);
    hotkey->hotkeyID = kConversionHotkeyID;
    const std::string error = hotkey->registrationError();
    items.push_back(std::move(hotkey));
    // While the desktop decides the key, the combination of the settings only proposes one:
    // the key stays what the desktop holds.
    if (m_listener)
        m_listener(m_desktopTrigger.empty()
                       ? describeCombination(s.settings->FKey, s.settings->Modifiers)
                       : m_desktopTrigger,
                   error.empty());
    // The item stays even when the combination could not be taken; the user is told.
    if (!error.empty() && s.alerts)
        s.alerts->showSettingsWarning(cannotUseHotkeyMessage(*s.settings, error));
}

void Registration::deactivate() {
    items.clear();
}

void Registration::setDesktopTrigger(const std::string& trigger) {
    m_desktopTrigger = trigger;
    // The desktop holds the key: registered, under its name.
    if (m_listener && !trigger.empty())
        m_listener(trigger, true);
    // A copy: a watcher may unwatch while it runs.
    const auto watchers = m_triggerWatchers;
    for (const auto& [id, watcher] : watchers)
        watcher(trigger);
}

int Registration::watchDesktopTrigger(std::function<void(const std::string& trigger)> watcher) {
    m_triggerWatchers.emplace(++m_nextWatcher, std::move(watcher));
    return m_nextWatcher;
}

void Registration::unwatchDesktopTrigger(int id) {
    m_triggerWatchers.erase(id);
}

void activate() {
    if (Registration* registration = Registration::current())
        registration->activate();
}

void deactivate() {
    if (Registration* registration = Registration::current())
        registration->deactivate();
    else
        items.clear();
}

} // namespace Hotkey
