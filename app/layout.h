// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designed geometry of the program's windows, in pixels: each window's place on the screen
// (its frame's top-left corner) and client size, and its controls' places in its client area.
// The windows are built from these values, and the build writes them out for the end-to-end
// tests, the screenshots and the benchmarks (tests/e2e/layout.env in the build folder), which
// find and click the controls by them. Plain C++, free of any toolkit or window system.
namespace Layout {

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a click on a control lands: the middle of its box, rounded down to whole pixels.
constexpr Point Centre(Box box)
{
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// The main window: the toolbar along its top, the task text in a bevel below it.
inline constexpr Point MainPlace{96, 21};
inline constexpr Size MainSize{320, 216};
inline constexpr Box MainBevel{16, 40, 289, 161};
// The task text keeps its width and fits its height to the wrapped text.
inline constexpr Point TaskTextPlace{24, 48};
inline constexpr int TaskTextWidth = 271;

// The toolbar spans the window's width; its items stand in one row from its left edge, a gap
// before each button, the buttons' tops a little below the toolbar's top.
inline constexpr int ToolbarHeight = 29;
inline constexpr int ToolbarItemTop = 2;
inline constexpr int ToolbarGap = 8;
inline constexpr Size ToolbarButton{35, 21};

// The toolbar's button at an index from the left (0 Start, 1 Find, 2 Clear, 3 About).
constexpr Box ToolbarButtonBox(int index)
{
    return {ToolbarGap + index * (ToolbarGap + ToolbarButton.width), ToolbarItemTop,
            ToolbarButton.width, ToolbarButton.height};
}
inline constexpr Box StartButton = ToolbarButtonBox(0);
inline constexpr Box FindButton = ToolbarButtonBox(1);
inline constexpr Box ClearButton = ToolbarButtonBox(2);
inline constexpr Box AboutButton = ToolbarButtonBox(3);

// The point entry window: the drawing panel fills its top, the bottom panel (pointer read-out,
// Z box, answer) its bottom; the bottom panel's controls in the bottom panel's coordinates.
inline constexpr Point PointsPlace{422, 22};
inline constexpr Size PointsSize{442, 488};
inline constexpr int BottomPanelHeight = 56;
inline constexpr int DrawingPanelHeight = PointsSize.height - BottomPanelHeight;
inline constexpr Point XLabelPlace{8, 8};
inline constexpr Point YLabelPlace{8, 32};
inline constexpr Point ZLabelPlace{64, 16};
inline constexpr Box ZBox{80, 16, 41, 21};
inline constexpr Box Answer{152, 8, 281, 41};
// The drawing panel's hidden circle, in the panel's coordinates.
inline constexpr Box HiddenCircle{168, 184, 65, 65};

// The Z box in the point entry window's client coordinates.
inline constexpr Box ZBoxInWindow{ZBox.x, DrawingPanelHeight + ZBox.y, ZBox.width, ZBox.height};

// The about window: the explanation in a bevel.
inline constexpr Point AboutPlace{315, 169};
inline constexpr Size AboutSize{374, 196};
inline constexpr Box AboutText{32, 24, 316, 145};
inline constexpr Box AboutBevel{16, 16, 345, 161};

} // namespace Layout
