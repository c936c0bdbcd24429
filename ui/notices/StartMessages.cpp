#include "ui/notices/StartMessages.h"

#include "i18n/Localization.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Notifications.h"
#include "ui/notices/StartNotices.h"

#include <QObject>
#include <utility>

namespace StartNotices {

StartMessages::StartMessages(Services services) : m_services(std::move(services)) {
    Services& s = m_services;
    if (!s.showNoTrayHint)
        s.showNoTrayHint = [] { showNoTrayHintOnce(); };
    if (!s.firstRunDone)
        s.firstRunDone = &StartNotices::firstRunDone;
    if (!s.markFirstRunDone)
        s.markFirstRunDone = &StartNotices::markFirstRunDone;
    if (!s.markNoTrayHintShown)
        s.markNoTrayHintShown = &StartNotices::markNoTrayHintShown;
}

QString StartMessages::firstRunBody(HotkeyReach reach, const QString& combination,
                                    const QString& functionKey, bool trayShown) {
    QString key;
    switch (reach) {
    case HotkeyReach::OnlyInX11Windows:
        key = LocalizedNotice::kFirstRunKeyOnlyInX11Windows(combination);
        break;
    case HotkeyReach::Unavailable:
        key = LocalizedNotice::kFirstRunKeyUnavailable(combination);
        break;
    case HotkeyReach::Unknown:
    case HotkeyReach::Everywhere:
        key = LocalizedNotice::kFirstRunKeyWorks(combination);
        break;
    }
    const QString preferences = trayShown
                                    ? LocalizedNotice::kFirstRunPreferencesTray(functionKey)
                                    : LocalizedNotice::kFirstRunPreferencesNoTray(functionKey);
    return key + QLatin1Char(' ') + preferences;
}

void StartMessages::opened(bool preferenceFileExisted, const QString& combination,
                           const QString& functionKey) {
    m_opened = true;
    m_firstRunDue = !preferenceFileExisted && !m_services.firstRunDone();
    m_combination = combination;
    m_functionKey = functionKey;
    sayWhenReady();
}

void StartMessages::reach(HotkeyReach reach, const QString& trigger) {
    m_reach = reach;
    m_trigger = trigger;
    // From the event loop: the hint or offer that comes with this answer is shown, and waited
    // for, only after it.
    sayFromEventLoop();
}

void StartMessages::sayFromEventLoop() {
    const auto say = [this] { sayWhenReady(); };
    QMetaObject::invokeMethod(&m_context, say, Qt::QueuedConnection);
}

void StartMessages::waitFor(QObject* dialog) {
    if (!dialog)
        return;
    m_dialogs << QPointer<QObject>(dialog);
    // Queued: the dialog is gone for QPointer only once its destruction has finished.
    QObject::connect(dialog, &QObject::destroyed, &m_context, [this] { sayFromEventLoop(); });
}

void StartMessages::noTrayGraceOver() {
    m_noTrayDue = true;
    showNoTrayHintWhenFree();
}

bool StartMessages::dialogOpen() {
    m_dialogs.removeAll(QPointer<QObject>());
    return !m_dialogs.isEmpty();
}

void StartMessages::sayWhenReady() {
    if (m_firstRunDue && m_opened && m_reach != HotkeyReach::Unknown && !dialogOpen()) {
        m_firstRunDue = false;
        m_firstRunPending = true;
        const bool trayShown = m_services.trayShown();
        const QString keys = m_trigger.isEmpty() ? m_combination : m_trigger;
        const QString body = firstRunBody(m_reach, keys, m_functionKey, trayShown);
        // Without a notification daemon the notice waits for a start that has one.
        m_services.notifications->notify(LocalizedNotice::kFirstRunSummary().toStdString(),
                                         Localization::plainText(body).toStdString(),
                                         [this, trayShown](bool shown) {
                                             m_firstRunPending = false;
                                             if (shown) {
                                                 m_services.markFirstRunDone();
                                                 // It said how to reach Preferences without a tray:
                                                 // the hint would repeat it.
                                                 if (!trayShown) {
                                                     m_services.markNoTrayHintShown();
                                                     m_noTrayDue = false;
                                                 }
                                             }
                                             showNoTrayHintWhenFree();
                                         });
    }
    showNoTrayHintWhenFree();
}

void StartMessages::showNoTrayHintWhenFree() {
    // Never over the offer or hint, nor beside the first start's notification, which may say
    // the same; nor while the desktop has not answered for the key, which may be asking the
    // user in a dialog of its own (GNOME's shortcut dialog waits for them).
    const bool firstRunToCome = m_firstRunDue && m_opened;
    if (!m_noTrayDue || firstRunToCome || m_firstRunPending || dialogOpen() ||
        m_reach == HotkeyReach::Unknown)
        return;
    m_noTrayDue = false;
    if (!m_services.trayShown())
        m_services.showNoTrayHint();
}

} // namespace StartNotices
