#include "ui/settings/SettingsLayout.h"

#include <algorithm>
#include <initializer_list>

namespace SettingsLayout {
namespace {

constexpr int kMargin = 20;

// How much more than `base` the widest (or tallest) of `needs` asks for.
int extra(int base, std::initializer_list<int> needs) {
    return std::max(0, std::max(needs) - base);
}

} // namespace

const Rects& baseRects() {
    static const Rects rects = [] {
        Rects r;
        r[PushButton1] = {200, 164, 80, 20};
        r[PushButton2] = {98, 164, 90, 20};
        r[CheckBox_WarningCC] = {20, 97, 260, 20};
        r[CheckBox_WarningEM] = {20, 126, 260, 20};
        r[CheckBox_command] = {20, 20, 95, 20};
        r[CheckBox_option] = {118, 20, 75, 20};
        r[CheckBox_control] = {20, 46, 95, 20};
        r[CheckBox_shift] = {118, 46, 75, 20};
        r[PopupMenuFkey] = {200, 19, 80, 20};
        r[Separator1] = {20, 78, 260, 4};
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
    // places at the right margin; the warning boxes and the separator span the margins.
    const int leftColumn =
        baseW(CheckBox_command) +
        extra(baseW(CheckBox_command), {w(CheckBox_command), w(CheckBox_control)});
    const int middleColumn = baseW(CheckBox_option) +
                             extra(baseW(CheckBox_option), {w(CheckBox_option), w(CheckBox_shift)});
    const int middleLeft = base[CheckBox_command].left() + leftColumn +
                           (base[CheckBox_option].left() - base[CheckBox_command].right() - 1);
    const int popupWidth = std::max(baseW(PopupMenuFkey), w(PopupMenuFkey));
    const int popupGap = base[PopupMenuFkey].left() - base[CheckBox_option].right() - 1;
    const int spanWidth =
        std::max({baseW(CheckBox_WarningCC), w(CheckBox_WarningCC), w(CheckBox_WarningEM)});
    const int saveWidth = std::max(baseW(PushButton1), w(PushButton1));
    const int cancelWidth = std::max(baseW(PushButton2), w(PushButton2));
    const int buttonGap = base[PushButton1].left() - base[PushButton2].right() - 1;

    const int contentWidth = std::max(
        {kBaseContentSize.width(), middleLeft + middleColumn + popupGap + popupWidth + kMargin,
         kMargin + spanWidth + kMargin, kMargin + cancelWidth + buttonGap + saveWidth + kMargin});
    const int right = contentWidth - kMargin;

    // Rows, top to bottom: each row that grows pushes the rows below it down by as much.
    const int growFirst =
        extra(baseH(CheckBox_command), {h(CheckBox_command), h(CheckBox_option), h(PopupMenuFkey)});
    const int growSecond = extra(baseH(CheckBox_control), {h(CheckBox_control), h(CheckBox_shift)});
    const int growSeparator = extra(baseH(Separator1), {h(Separator1)});
    const int growCC = extra(baseH(CheckBox_WarningCC), {h(CheckBox_WarningCC)});
    const int growEM = extra(baseH(CheckBox_WarningEM), {h(CheckBox_WarningEM)});
    const int growButtons = extra(baseH(PushButton1), {h(PushButton1), h(PushButton2)});

    Arrangement a;
    Rects& r = a.rects;
    const auto place = [&](Control c, int left, int width, int shift, int grow) {
        r[c] = QRect(left, base[c].top() + shift, width, base[c].height() + grow);
    };
    int shift = 0;
    place(CheckBox_command, kMargin, leftColumn, shift, growFirst);
    place(CheckBox_option, middleLeft, middleColumn, shift, growFirst);
    place(PopupMenuFkey, right - popupWidth, popupWidth, shift, growFirst);
    shift += growFirst;
    place(CheckBox_control, kMargin, leftColumn, shift, growSecond);
    place(CheckBox_shift, middleLeft, middleColumn, shift, growSecond);
    shift += growSecond;
    place(Separator1, kMargin, right - kMargin, shift, growSeparator);
    shift += growSeparator;
    place(CheckBox_WarningCC, kMargin, right - kMargin, shift, growCC);
    shift += growCC;
    place(CheckBox_WarningEM, kMargin, right - kMargin, shift, growEM);
    shift += growEM;
    place(PushButton1, right - saveWidth, saveWidth, shift, growButtons);
    place(PushButton2, right - saveWidth - buttonGap - cancelWidth, cancelWidth, shift,
          growButtons);
    shift += growButtons;

    a.content = QSize(contentWidth, kBaseContentSize.height() + shift);
    return a;
}

} // namespace SettingsLayout
