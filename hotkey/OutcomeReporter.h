#pragma once
// The one place that tells the user how a conversion ended and answers whoever asked for it.

#include "hotkey/ConversionOutcome.h"

#include <string>
#include <utility>
#include <vector>

struct LiveSettings;
namespace Platform {
class Alerts;
class Feedback;
class Notifications;
} // namespace Platform

namespace Hotkey {

class OutcomeReporter {
public:
    // `notifications` and `feedback` may be null: nothing to show that way.
    struct Services {
        LiveSettings* settings = nullptr;
        Platform::Alerts* alerts = nullptr;
        Platform::Notifications* notifications = nullptr;
        Platform::Feedback* feedback = nullptr;
    };
    explicit OutcomeReporter(const Services& services);

    // Tells the user what `result` asks for: a failure in the error alert; a conversion (or an
    // empty clipboard, or an undo) in the notification when the user wants one, else, where the
    // display showed no fade, with the short sign. The caution alert is its own answer, and a quit
    // needs none. A composed copy is told only when it changed or a warning held it back, never
    // in an alert (its failures go to standard error). Then hands `result` to each of `waiting`.
    void report(const Result& result, const std::vector<ResultHandler>& waiting) const;

private:
    void tellUser(const Result& result) const;
    // The notification when the user wants one, else, where no fade showed, the sign.
    void showBriefly(const Result& result, const std::string& sign, const std::string& summary,
                     const std::string& body) const;
    // What a composed copy has to say, if anything.
    void tellAboutCopy(const Result& result) const;

    Services m_services;
};

// What the short sign says after a conversion: converted, already NFC, or no text to convert;
// after an undo: undone, or nothing to undo.
std::string signText(const Result& result);
// The notification's summary and body for a conversion, in the user's language.
std::pair<std::string, std::string> notificationText(const Result& result);

} // namespace Hotkey
