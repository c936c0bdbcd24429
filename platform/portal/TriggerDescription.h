#pragma once
// The key a desktop's portal says it holds, worded as the program words keys elsewhere.

#include <QString>

namespace Platform {

// GNOME describes a bound key as a sentence around an accelerator ("Press <Super>Launch5");
// this returns "Super+Launch5". A description without accelerator brackets (KDE's
// "Meta+Launch (7)") comes back as it is.
QString readableTrigger(const QString& description);

} // namespace Platform
