#pragma once
// The sign that a conversion happened where the display cannot fade: a small window in the
// lower middle of the primary screen that takes no focus and goes away after about a second.

#include "platform/Feedback.h"

#include <QString>
#include <QTimer>
#include <memory>

namespace Platform {

class IndicatorWindow;

class ConversionIndicator final : public Feedback {
public:
    ConversionIndicator();
    ~ConversionIndicator() override;
    ConversionIndicator(const ConversionIndicator&) = delete;
    ConversionIndicator& operator=(const ConversionIndicator&) = delete;

    // Shows the window with `text` (again, for the full time, when it is up already).
    void showSign(const std::string& text) override;

    // The X11 class of the window (WM_CLASS), apart from the program's other windows so that
    // window rules can tell it from them: instance and class name.
    static constexpr const char* kWindowInstance = "tovalin-indicator";
    static constexpr const char* kWindowClass = "Tovalin-indicator";
    // How long the window stays up.
    static constexpr int kShownMs = 1200;

private:
    std::unique_ptr<IndicatorWindow> m_window;
    QTimer m_hide;
};

} // namespace Platform
