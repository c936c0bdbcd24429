/*
 * Lays out the settings window from fixed base rectangles, widened and lengthened where the
 * controls' needed sizes ask for more. arrange settles the columns first, then takes the content
 * width from the widest row. It then walks the rows top to bottom, carrying the height each row
 * grew into every row below it. The pop-up and both buttons are right-aligned to the final margin,
 * and the spanning rows fill the width between the margins.
 */
#include "ui/settings/SettingsLayout.h"

#include <algorithm>
#include <initializer_list>

namespace SettingsLayout {
namespace {

// The margin on the left and on the right; the base rectangles start at x = 20.
constexpr int kMargin = 20;

// How much more than `base` the widest (or tallest) of `needs` asks for.
int extra(int base, std::initializer_list<int> needs) {
    // Never negative: with base 95 and needs {110, 90} it gives 15, and with needs {80, 90} it
    // gives 0.
    return std::max(0, std::max(needs) - base);
}

// The rows that span the width between the margins, top to bottom, below the separator.
constexpr std::array<Control, 7> kSpanRows = {CheckBox_WarningCC,
                                              CheckBox_WarningEM,
                                              CheckBox_VariationSequences,
                                              CheckBox_ComposeEveryCopy,
                                              CheckBox_NotifyAfterConversion,
                                              CheckBox_StartAtLogin,
                                              CautionNoModifier};

} // namespace

const Rects& baseRects() {
    // Built once on first use; every gap between neighbours is read off these rectangles.
    static const Rects rects = [] {
        Rects r;
        r[Label_Hotkey] = {20, 20, 260, 20};
        r[CheckBox_command] = {20, 46, 95, 20};
        r[CheckBox_option] = {118, 46, 75, 20};
        r[CheckBox_control] = {20, 72, 95, 20};
        r[CheckBox_shift] = {118, 72, 75, 20};
        r[PopupMenuFkey] = {200, 71, 80, 20};
        r[Separator1] = {20, 104, 260, 4};
        r[CheckBox_WarningCC] = {20, 123, 260, 20};
        r[CheckBox_WarningEM] = {20, 152, 260, 20};
        r[CheckBox_VariationSequences] = {20, 181, 260, 20};
        r[CheckBox_ComposeEveryCopy] = {20, 210, 260, 20};
        r[CheckBox_NotifyAfterConversion] = {20, 239, 260, 20};
        r[CheckBox_StartAtLogin] = {20, 268, 260, 20};
        r[CautionNoModifier] = {20, 297, 260, 32};
        r[PushButton2] = {98, 341, 90, 20};
        r[PushButton1] = {200, 341, 80, 20};
        return r;
    }();
    return rects;
}

Arrangement arrange(const Sizes& needed) {
    const Rects& base = baseRects();
    const auto w = [&](Control c) { return needed[c].width(); };
    const auto h = [&](Control c) { return needed[c].height(); };
    const auto baseW = [&](Control c) { return base[c].width(); };
    const auto baseH = [&](Control c) { return base[c].height(); };

    // Columns. The modifier boxes form two columns; the pop-up, Save and Cancel keep their
    // places at the right margin; the rest spans the margins.
    const int leftColumn =
        baseW(CheckBox_command) +
        extra(baseW(CheckBox_command), {w(CheckBox_command), w(CheckBox_control)});
    // Each column is as wide as its base or its widest box, whichever is more.
    const int middleColumn = baseW(CheckBox_option) +
                             extra(baseW(CheckBox_option), {w(CheckBox_option), w(CheckBox_shift)});
    // Keeps the base gap between the columns. QRect's right() is left + width - 1, so the gap is
    // 118 - 114 - 1 = 3, and with base widths middleLeft is 20 + 95 + 3 = 118.
    const int middleLeft = base[CheckBox_command].left() + leftColumn +
                           (base[CheckBox_option].left() - base[CheckBox_command].right() - 1);
    const int popupWidth = std::max(baseW(PopupMenuFkey), w(PopupMenuFkey));
    // The base gaps work out to 200 - 192 - 1 = 7 before the pop-up, and 200 - 187 - 1 = 12
    // between Cancel and Save.
    const int popupGap = base[PopupMenuFkey].left() - base[CheckBox_option].right() - 1;
    // The spanning rows start from the label's base width of 260, so none is ever narrower.
    int spanWidth = std::max(baseW(Label_Hotkey), w(Label_Hotkey));
    for (Control c : kSpanRows)
        spanWidth = std::max(spanWidth, w(c));
    const int saveWidth = std::max(baseW(PushButton1), w(PushButton1));
    const int cancelWidth = std::max(baseW(PushButton2), w(PushButton2));
    const int buttonGap = base[PushButton1].left() - base[PushButton2].right() - 1;

    // Takes the widest of the base width and three rows: with base sizes, the modifier row gives
    // 118 + 75 + 7 + 80 + 20 = 300 and the button row 20 + 90 + 12 + 80 + 20 = 222.
    const int contentWidth = std::max(
        {kBaseContentSize.width(), middleLeft + middleColumn + popupGap + popupWidth + kMargin,
         kMargin + spanWidth + kMargin, kMargin + cancelWidth + buttonGap + saveWidth + kMargin});
    const int right = contentWidth - kMargin;

    Arrangement a;
    Rects& r = a.rects;
    const auto place = [&](Control c, int left, int width, int shift, int grow) {
        // The top moves down by how much the rows above grew, and the height grows by this row's
        // own excess.
        r[c] = QRect(left, base[c].top() + shift, width, base[c].height() + grow);
    };
    // Rows, top to bottom: each row that grows pushes the rows below it down by as much. The
    // pop-up sits beside the second row of modifiers, read after them.
    int shift = 0;
    const int growLabel = extra(baseH(Label_Hotkey), {h(Label_Hotkey)});
    place(Label_Hotkey, kMargin, right - kMargin, shift, growLabel);
    shift += growLabel;
    // A row grows by its tallest control's excess over the base height, so the controls in it
    // share one height.
    const int growFirst = extra(baseH(CheckBox_command), {h(CheckBox_command), h(CheckBox_option)});
    place(CheckBox_command, kMargin, leftColumn, shift, growFirst);
    place(CheckBox_option, middleLeft, middleColumn, shift, growFirst);
    shift += growFirst;
    // The pop-up counts toward the second row because it sits beside control and shift.
    const int growSecond =
        extra(baseH(CheckBox_control), {h(CheckBox_control), h(CheckBox_shift), h(PopupMenuFkey)});
    place(CheckBox_control, kMargin, leftColumn, shift, growSecond);
    place(CheckBox_shift, middleLeft, middleColumn, shift, growSecond);
    // The pop-up is right-aligned to the margin, however wide the columns grew.
    place(PopupMenuFkey, right - popupWidth, popupWidth, shift, growSecond);
    shift += growSecond;
    const int growSeparator = extra(baseH(Separator1), {h(Separator1)});
    place(Separator1, kMargin, right - kMargin, shift, growSeparator);
    shift += growSeparator;
    for (Control c : kSpanRows) {
        const int grow = extra(baseH(c), {h(c)});
        place(c, kMargin, right - kMargin, shift, grow);
        shift += grow;
    }
    const int growButtons = extra(baseH(PushButton1), {h(PushButton1), h(PushButton2)});
    place(PushButton1, right - saveWidth, saveWidth, shift, growButtons);
    // Cancel sits left of Save with the base gap, so the pair stays at the right margin.
    place(PushButton2, right - saveWidth - buttonGap - cancelWidth, cancelWidth, shift,
          growButtons);
    shift += growButtons;

    // Example: a hotkey label that needs height 36 grows by 16, every row below moves down 16, and
    // the content is 16 taller.
    a.content = QSize(contentWidth, kBaseContentSize.height() + shift);
    return a;
}

} // namespace SettingsLayout
