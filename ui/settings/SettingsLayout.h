#pragma once
// Where the settings window's controls go. The window is laid out for 20-point controls in a
// 300 x 381 content area; a style or a translation that needs more room gets it by widening
// columns and heightening rows, so the arrangement and the gaps between controls stay.
//
//   Hot key:
//   [ ] command (Super)   [ ] option (Alt)
//   [ ] control (Ctrl)    [ ] shift (Shift)    [F14 v]
//   -----------------------------------------------
//   [ ] the two warnings, the variation sequences, compose every copy, the notification,
//       start at login
//   (the caution shown while no modifier is ticked)
//                                    [Cancel] [Save]

#include <QRect>
#include <QSize>
#include <array>

namespace SettingsLayout {

// The controls in reading (tab) order.
enum Control {
    Label_Hotkey,
    CheckBox_command,
    CheckBox_option,
    CheckBox_control,
    CheckBox_shift,
    PopupMenuFkey,
    Separator1,
    CheckBox_WarningCC,
    CheckBox_WarningEM,
    CheckBox_VariationSequences,
    CheckBox_ComposeEveryCopy,
    CheckBox_NotifyAfterConversion,
    CheckBox_StartAtLogin,
    CautionNoModifier,
    PushButton2,
    PushButton1,
    kControlCount
};

using Rects = std::array<QRect, kControlCount>;
using Sizes = std::array<QSize, kControlCount>;

inline constexpr QSize kBaseContentSize{300, 381};
// Left, top, width, height in content coordinates, for controls that fit in them.
const Rects& baseRects();

struct Arrangement {
    Rects rects;
    QSize content;
};

// Each control gets at least the size it needs (its size hint; for the caution line, the
// height its wrapped text needs); with every need within the base sizes this is exactly
// baseRects() in a 300 x 381 area. The push buttons and the pop-up stay at the right edge; the
// label, the check boxes below the separator, the caution and the separator span the width
// between the margins. The caution's row is kept while it is hidden, so that nothing moves
// when it comes and goes.
Arrangement arrange(const Sizes& needed);

} // namespace SettingsLayout
