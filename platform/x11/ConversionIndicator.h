#pragma once
// The sign that a conversion happened where the display cannot fade: a small window in the
// lower middle of the primary screen that takes no focus and goes away after about a second.

#include "platform/Feedback.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace Platform {

class IndicatorWindow;

class ConversionIndicator final : public Feedback {
public:
    // `text` gives what the window says ("Converted to NFC"), looked up when it first shows,
    // after the translations are in place.
    explicit ConversionIndicator(std::function<QString()> text);
    ~ConversionIndicator() override;

    // Shows the window (again, for the full time, when it is up already).
    void showConverted() override;

    // The X11 class of the window (WM_CLASS), apart from the program's other windows so that
    // window rules can tell it from them: instance and class name.
    static constexpr const char* kWindowInstance = "tovalin-indicator";
    static constexpr const char* kWindowClass = "Tovalin-indicator";
    // How long the window stays up.
    static constexpr int kShownMs = 1200;

private:
    std::function<QString()> m_text;
    std::unique_ptr<IndicatorWindow> m_window;
    QTimer m_hide;
};

} // namespace Platform
