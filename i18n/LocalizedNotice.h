#pragma once
// Short notices: the desktop notifications after a conversion and at the first start, the
// tray icon's tooltip and the hint for desktops without a tray. Each is looked up by its key
// ("LocalizedNotice.kName") with its English default.

#include <QString>

namespace LocalizedNotice {

// After a conversion.
QString kNoText();
QString kUnchanged();
QString kComposedOne();
QString kComposedMany(); // %1: the number
QString kNormalized();
QString kProtectedOne();
QString kProtectedMany(); // %1: the number
// A copy that Compose Every Copy left as it was, since a warning matched.
QString kCopyLeftForWarnings(bool combining, bool emoji);
// After undoing the last conversion, or finding none to undo.
QString kUndone();
QString kNothingToUndo();

// The tray icon's tooltip with the live hot key, or when it is not registered.
QString kTrayToolTip(const QString& combination);
QString kTrayToolTipNoHotkey(const QString& combination);

// The first start's notification. Its body is one sentence on what the hot key does on this
// desktop, then one on where Preferences is (`functionKey`, "F14": a keyboard may lack it).
QString kFirstRunSummary();
QString kFirstRunKeyWorks(const QString& combination);
QString kFirstRunKeyOnlyInX11Windows(const QString& combination);
QString kFirstRunKeyUnavailable(const QString& combination);
QString kFirstRunPreferencesTray(const QString& functionKey);
QString kFirstRunPreferencesNoTray(const QString& functionKey);

// Said once where the desktop shows no tray icon: how to reach Preferences.
QString kNoTrayHint();

} // namespace LocalizedNotice
