// SPDX-License-Identifier: GPL-3.0-or-later
// e2e_layout_env FILE: writes the program's layout as the end-to-end tests, the screenshots and
// the benchmarks read it: one KEY=VALUE a line, numbers in pixels and colours as 'R G B', with no
// expansion, so that common.sh sources it and layout.py reads it alike (and bench/run.sh hands
// bench_x11 the toolbar's keys in the environment). The values are the program's own (layout.h,
// the marker rules and colours), so the scripts cannot drift from the windows they drive.
#include "layout.h"
#include "points/pointrules.h"
#include "points/tochki.h"
#include "toolkit/look.h"

#include <QColor>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The screen of the X servers and of mutter's virtual monitor that the tests and benchmarks
// start: room for every window at its designed place.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

std::string Colour(const QColor &colour)
{
    // Formatted in one call: GCC 12 at -O3 takes a chain of string additions for overlapping
    // copies (a false -Wrestrict).
    char text[sizeof "'255 255 255'"];
    std::snprintf(text, sizeof text, "'%d %d %d'", colour.red(), colour.green(), colour.blue());
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    using namespace Layout;
    const std::string part = std::string(argv[1]) + ".part";
    std::ofstream out(part);
    const auto line = [&out](const char *key, const auto &value) {
        out << key << '=' << value << '\n';
    };
    out << "# SPDX-License-Identifier: GPL-3.0-or-later\n"
           "# Written by the build from the program's layout (app/layout.h): do not edit.\n"
           "# The screen of the X servers and of mutter's virtual monitor the tests start.\n";
    line("SCREEN_W", ScreenWidth);
    line("SCREEN_H", ScreenHeight);
    out << "# Each window's place on the screen: its client corner on a bare X server, its frame\n"
           "# corner under a window manager; and its client size.\n";
    line("MAIN_X", MainPlace.x);
    line("MAIN_Y", MainPlace.y);
    line("MAIN_W", MainSize.width);
    line("MAIN_H", MainSize.height);
    line("POINTS_X", PointsPlace.x);
    line("POINTS_Y", PointsPlace.y);
    line("POINTS_W", PointsSize.width);
    line("POINTS_H", PointsSize.height);
    line("ABOUT_WINDOW_X", AboutPlace.x);
    line("ABOUT_WINDOW_Y", AboutPlace.y);
    line("ABOUT_W", AboutSize.width);
    line("ABOUT_H", AboutSize.height);
    out << "# The main window's toolbar buttons, in its client coordinates: each button's left\n"
           "# edge, their top and size, and where a click on each lands (its centre).\n";
    line("START_X", StartButton.x);
    line("FIND_X", FindButton.x);
    line("CLEAR_X", ClearButton.x);
    line("ABOUT_X", AboutButton.x);
    line("BUTTON_Y", ToolbarItemTop);
    line("BUTTON_W", ToolbarButton.width);
    line("BUTTON_H", ToolbarButton.height);
    line("START_CENTRE_X", Centre(StartButton).x);
    line("FIND_CENTRE_X", Centre(FindButton).x);
    line("CLEAR_CENTRE_X", Centre(ClearButton).x);
    line("ABOUT_CENTRE_X", Centre(AboutButton).x);
    line("BUTTON_CENTRE_Y", Centre(StartButton).y);
    out << "# The toolbar's height, from the top of the main window's client area.\n";
    line("TOOLBAR_H", ToolbarHeight);
    out << "# The drawing panel is the top of the point entry window, this high; where a click on\n"
           "# the Z box lands (its centre), in the window's client coordinates.\n";
    line("DRAWING_PANEL_H", DrawingPanelHeight);
    line("Z_BOX_CENTRE_X", Centre(ZBoxInWindow).x);
    line("Z_BOX_CENTRE_Y", Centre(ZBoxInWindow).y);
    out << "# The Z box's value when the point entry window first opens; a marker of that Z is\n"
           "# this many pixels across, the top-left corner of its square where the button was\n"
           "# released.\n";
    line("FIRST_Z", Tochki::FirstZ);
    line("MARKER_SIZE", Mechanics::MarkerSize(Tochki::FirstZ));
    out << "# The colours of the drawing panel and of what it shows.\n";
    line("PANEL", Colour(Toolkit::FormColour));
    line("WHITE", Colour(Mechanics::MarkerWhite));
    line("BLACK", Colour(QColor(Qt::black))); // the markers' outline
    line("RED", Colour(Mechanics::NearestRed));
    line("GREEN", Colour(Mechanics::CentreGreen));
    out.close();
    if (!out || std::rename(part.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
