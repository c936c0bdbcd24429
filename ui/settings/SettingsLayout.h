#pragma once
// Where the settings window's controls go. The window is laid out for 20-point controls in a
// 300 x 204 content area; a style or a translation that needs more room gets it by widening
// columns and heightening rows, so the arrangement and the gaps between controls stay.

#include <QRect>
#include <QSize>
#include <array>

namespace SettingsLayout {

// The controls in creation (tab) order.
enum Control {
    PushButton1,
    PushButton2,
    CheckBox_WarningCC,
    CheckBox_WarningEM,
    CheckBox_command,
    CheckBox_option,
    CheckBox_control,
    CheckBox_shift,
    PopupMenuFkey,
    Separator1,
    kControlCount
};

using Rects = std::array<QRect, kControlCount>;
using Sizes = std::array<QSize, kControlCount>;

inline constexpr QSize kBaseContentSize{300, 204};
// Left, top, width, height in content coordinates, for controls that fit in them.
const Rects& baseRects();

struct Arrangement {
    Rects rects;
    QSize content;
};

// Each control gets at least the size it needs (its size hint); with every need within the
// base sizes this is exactly baseRects() in a 300 x 204 area. The push buttons and the pop-up
// stay at the right edge, the check boxes and the separator span the width between the
// margins.
Arrangement arrange(const Sizes& needed);

} // namespace SettingsLayout
