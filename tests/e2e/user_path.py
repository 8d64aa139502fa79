#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The user's path through the program, written once and walked on each desktop.

Start; two points and a marker's tooltip while the point entry window is active; Find with two
points, whose box blocks a click on the panel; the third point and the boxes for a Z of 0 and an
empty Z; a re-size with Z 90; Find's circles and a tooltip while the main window is active;
Clear; About, and Find with the about window open; closing the about window; where the desktop
lets a client move its windows, moving, closing and reopening the point entry window; closing
the main window, which ends the program. The drawing panel's pixels are checked after each step.

A desktop (x11_desktop.X11Desktop, wayland_desktop.WaylandDesktop, and for the Windows program
under Wine tests/windows/wine_desktop.WineDesktop) gives the few operations
the path needs (clicks, keys, windows and boxes found, pixels of the panel, closing) and makes,
at each of them, the checks only it can make: window frames and properties on X11, windows
found in screenshots and their titles on Wayland.

usage: user_path.py x11 xvfb|openbox|mutter PROGRAM CLOSE_WINDOW WM_SYNC WORK REFERENCES
           LOOK_MISSING
       user_path.py wayland PROGRAM WORK
  REFERENCES: the look references of this release at scale 1, or '' with LOOK_MISSING saying why
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402

PANEL, WHITE, BLACK, RED, GREEN = layout.PANEL, layout.WHITE, layout.BLACK, layout.RED, layout.GREEN
WIDTH, HEIGHT = layout.SCREEN_W, layout.SCREEN_H
# Where the pointer rests between steps: bare screen, away from every window.
REST = (WIDTH - 10, HEIGHT - 14)

# Points with the default Z (10) are MARKER_SIZE across, the top-left corner of their square
# where the button was released. Point 3 is then given Z 90: 15 - 90/15 = 9 across; point 1
# Z 165: 15 - 165/15 = 4 across, all outline. The centre of all three is (150.33, 140.33),
# rounded (150, 140), with Z (165 + 10 + 90) / 3 = 88.33, rounded 88: 15 - 88/15 (truncated)
# = 10 across; point 3 is nearest (about 61.0, against 94.8 for point 2 and 100.4 for point 1).
P1, P2, P3 = (100, 100), (200, 120), (151, 201)
DIAMETER = layout.MARKER_SIZE
RESIZED_Z, RESIZED_DIAMETER = "90", 9
SMALL_Z, SMALL_DIAMETER = "165", 4
CENTRE, CENTRE_DIAMETER = (150, 140), 10
# Where placing with a refused Z is tried; where a click is tried while a box blocks the
# panel: the first of these spots that the box does not cover.
REFUSED = (300, 300)
BLOCKED_SPOTS = ((300, 300), (20, 300), (420, 300))


class Failure(Exception):
    pass


class Box:
    """A rectangle on the screen."""

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def intersects(self, o):
        return self.x < o.x + o.w and o.x < self.x + self.w and \
            self.y < o.y + o.h and o.y < self.y + self.h

    def __eq__(self, o):
        return (self.x, self.y, self.w, self.h) == (o.x, o.y, o.w, o.h)

    def __repr__(self):
        return f"{self.w}x{self.h} at ({self.x},{self.y})"


class Window(Box):
    """A window as a desktop found it: its box on the screen, the corner of its client area
    (client) and what the desktop knows it by (handle)."""

    def __init__(self, box, client, handle=None):
        super().__init__(box.x, box.y, box.w, box.h)
        self.client, self.handle = client, handle


class Desktop:
    """What each desktop does alike with the program's process: starts it on a Qt platform, its
    output in WORK/program.log, sees that it runs, waits for it to end, and ends it."""

    # Said after the exit code when the program ended too early.
    ended_hint = ""

    def __init__(self, program, work):
        self.program, self.work, self.process = program, work, None

    def launch(self, platform):
        environment = dict(os.environ, QT_QPA_PLATFORM=platform)
        # A library a test preloads into the program alone, not into the desktop's processes.
        if preload := os.environ.get("CENTROID_E2E_PROGRAM_PRELOAD"):
            environment["LD_PRELOAD"] = preload
        with open(os.path.join(self.work, "program.log"), "wb") as log:
            self.process = subprocess.Popen([self.program], env=environment,
                                            stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)

    def log_tail(self):
        with open(os.path.join(self.work, "program.log"), errors="replace") as log:
            return " | ".join(line.strip() for line in log.readlines()[-3:])

    def check_running(self, when):
        if self.process.poll() is not None:
            raise Failure(f"the program ended {when} with exit code {self.process.returncode}"
                          f"{self.ended_hint}: {self.log_tail()}")

    def screen_kept(self, name):
        """Where a picture of the screen now is kept, for a failure to name; None if none."""
        return None

    def wait_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            kept = self.screen_kept("still-running")
            traces = self.backtraces()
            path = os.path.join(self.work, "backtraces.txt")
            with open(path, "w") as file:
                file.write(traces)
            print(f"Every thread of the program that still runs:\n{traces}", file=sys.stderr,
                  flush=True)
            raise Failure(f"the program still runs {seconds} s after its main window was asked "
                          f"to close{f' (see {kept})' if kept else ''}; its threads' backtraces "
                          f"in {path}") from None

    def backtraces(self):
        """Where each thread of the running program waits, as gdb sees it."""
        command = ["gdb", "-p", str(self.process.pid), "-batch", "-nx",
                   "-iex", "set debuginfod enabled off", "-ex", "thread apply all bt"]
        try:
            done = subprocess.run(command, capture_output=True, text=True, errors="replace",
                                  timeout=120, check=False)
        except FileNotFoundError:
            return "no backtraces: gdb is not installed (Debian package: gdb)\n"
        except subprocess.TimeoutExpired:
            return "no backtraces: gdb did not finish within 120 s\n"
        return done.stdout + done.stderr

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


def marker_checks(label, corner, diameter, fill):
    """A circle marker whose square's top-left corner is `corner`: its fill in the middle, its
    outline at both ends of the middle row with the panel just beyond, so that its place and
    its diameter are both checked, and the panel in the square's corner. With no fill (None),
    the circle is all outline."""
    x, y = corner
    r = diameter // 2
    return ([(f"{label} fill", x + r, y + r, fill)] if fill else []) + [
            (f"{label} outline", x, y + r, BLACK),
            (f"{label} outline, right", x + diameter - 1, y + r, BLACK),
            (f"panel left of {label}", x - 1, y + r, PANEL),
            (f"panel right of {label}", x + diameter, y + r, PANEL),
            (f"panel in the corner of {label}'s square", x, y, PANEL)]


def type_z(d, points, text):
    """Replaces the Z box's text by typing, as a user does."""
    d.click(points.client[0] + layout.Z_BOX_CENTRE_X, points.client[1] + layout.Z_BOX_CENTRE_Y)
    d.key("End")
    for _ in range(4):
        d.key("BackSpace")
    if text:
        d.type(text)


def tooltip(d, at, corner, label, active, when):
    """Rests the pointer on a marker, whose square's corner is `corner`: a tooltip shows below
    and right of the pointer, four lines high (x, y, z and the point's number), and goes."""
    tip = d.show_tooltip(at, label, active, when)
    if not (corner[0] <= tip.x <= corner[0] + 60 and corner[1] <= tip.y <= corner[1] + 60):
        raise Failure(f"the tooltip of {label} is at ({tip.x},{tip.y}), not beside the pointer "
                      f"at {at}")
    if not (20 <= tip.w <= 400 and 4 * 11 <= tip.h <= 150):
        raise Failure(f"the tooltip of {label} is {tip.w}x{tip.h}, not a tooltip of four lines")
    print(f"ok: tooltip of {label} {when}: {tip}")
    d.tooltip_gone(tip, label)


def run(d):
    d.start()
    main = d.main_window()

    def button(centre_x):
        return (main.client[0] + centre_x, main.client[1] + layout.BUTTON_CENTRE_Y)

    d.click(*button(layout.START_CENTRE_X))
    points = d.points_window(main, "Points window")

    def on_panel(spot, dx=0, dy=0):
        return (points.client[0] + spot[0] + dx, points.client[1] + spot[1] + dy)

    middle = DIAMETER // 2

    # Two points, each a click on the bare panel; a marker's tooltip while the point entry
    # window is active.
    d.click(*on_panel(P1))
    d.click(*on_panel(P2))
    d.expect_panel("two points placed", marker_checks("point 1", P1, DIAMETER, WHITE) +
                   marker_checks("point 2", P2, DIAMETER, WHITE))
    tooltip(d, on_panel(P1, middle, middle), on_panel(P1), "point 1", points,
            "while the point entry window is active")

    # Find with two points: its box belongs to the main window, and a click on the panel it
    # blocks does nothing.
    d.click(*button(layout.FIND_CENTRE_X))
    box = d.box(main, "main window", d.title, "Find with two points", looks=True)
    spot = next((s for s in BLOCKED_SPOTS if not box.intersects(Box(*on_panel(s), 8, 8))), None)
    if spot is not None:
        d.click_blocked(box, on_panel(spot))
    d.close_box(box, "Find with two points")
    d.settled("after the message box")
    blocked = [] if spot is None else [
        ("panel clicked while Find's box was open", spot[0], spot[1], PANEL),
        ("panel clicked while Find's box was open", spot[0] + middle, spot[1] + middle, PANEL)]

    # The third point; refused input, whose boxes belong to the point entry window.
    d.click(*on_panel(P3))
    type_z(d, points, "0")
    d.click(*on_panel(REFUSED))
    d.close_box(d.box(points, "Points window", "Ошибка", "placing with Z 0"), "placing with Z 0")
    type_z(d, points, "")
    d.click(*on_panel(REFUSED))
    d.close_box(d.box(points, "Points window", d.title, "placing with an empty Z"),
                "placing with an empty Z")
    checks = marker_checks("point 1", P1, DIAMETER, WHITE) + \
        marker_checks("point 2", P2, DIAMETER, WHITE) + \
        marker_checks("point 3", P3, DIAMETER, WHITE) + blocked + [
            ("panel between points 1 and 2", (P1[0] + P2[0]) // 2, (P1[1] + P2[1]) // 2, PANEL),
            ("panel where a refused Z was placed", REFUSED[0] + middle, REFUSED[1] + middle,
             PANEL)]
    d.expect_panel("three points placed, none with a refused Z", checks)

    # Re-sizing: a press on point 3 with Z 90.
    type_z(d, points, RESIZED_Z)
    d.click(*on_panel(P3, middle, middle))
    d.expect_panel("point 3 re-sized", marker_checks("re-sized point 3", P3, RESIZED_DIAMETER,
                                                     WHITE) +
                   [("panel where point 3 reached before", P3[0] + 12, P3[1] + middle, PANEL)])

    # Point 1 re-sized to the smallest marker: a circle 4 pixels across is all outline.
    type_z(d, points, SMALL_Z)
    d.click(*on_panel(P1, middle, middle))
    d.expect_panel("point 1 re-sized", marker_checks("re-sized point 1", P1, SMALL_DIAMETER, None) +
                   [("panel where point 1 was filled", P1[0] + middle, P1[1] + middle, PANEL)])

    # Find: the centre green, the nearest point red; a tooltip while the main window, where
    # Find was pressed, is the active one.
    d.click(*button(layout.FIND_CENTRE_X))
    d.expect_panel("Find's circles",
                   marker_checks("re-sized point 1", P1, SMALL_DIAMETER, None) +
                   marker_checks("point 2", P2, DIAMETER, WHITE) +
                   marker_checks("nearest point 3", P3, RESIZED_DIAMETER, RED) +
                   marker_checks("centre", CENTRE, CENTRE_DIAMETER, GREEN))
    d.settled("after Find")
    tooltip(d, on_panel(P2, middle, middle), on_panel(P2), "point 2", main,
            "while the main window is active")

    # Clear: every circle gone, at the middle and the left end of every size of marker there.
    d.click(*button(layout.CLEAR_CENTRE_X))
    checks = []
    for x, y in (P1, P2, P3, CENTRE):
        for half in sorted({SMALL_DIAMETER // 2, RESIZED_DIAMETER // 2, CENTRE_DIAMETER // 2,
                            middle}):
            checks += [("panel where a circle was filled", x + half, y + half, PANEL),
                       ("panel where a circle was outlined", x, y + half, PANEL)]
    d.expect_panel("cleared", checks)

    # About; with both windows open the toolbar still takes clicks: Find with no points.
    d.click(*button(layout.ABOUT_CENTRE_X))
    about = d.about_window(main)
    d.click(*button(layout.FIND_CENTRE_X))
    d.close_box(d.box(main, "main window", d.title, "Find with the about window open"),
                "Find with the about window open")

    # Closing the about window hides it; the program goes on.
    d.close_window(about, "about window")
    d.check_running("when the about window was closed")

    # The user can move the point entry window anywhere, away from its owner too; closing it
    # hides it, and Start shows it again where the user left it.
    if d.moves_windows:
        moved = (700, 400)
        points = d.move_window(points, moved, "moved Points window", main)
        d.close_window(points, "Points window")
        d.click(*button(layout.START_CENTRE_X))
        points = d.points_window(main, "reopened Points window", moved)

    # Closing the main window ends the program while the Points window is still open.
    d.close_main(main)
    started = time.monotonic()
    status = d.wait_exit(30)
    if status != 0:
        raise Failure(f"expected exit code 0 after closing the main window, found {status}: "
                      f"{d.log_tail()}")
    print(f"ok: the program ended with exit code 0 "
          f"{(time.monotonic() - started) * 1000:.0f} ms after the close request")


def main():
    if len(sys.argv) == 9 and sys.argv[1] == "x11":
        import x11_desktop as backend
        make = backend.X11Desktop
    elif len(sys.argv) == 4 and sys.argv[1] == "wayland":
        import wayland_desktop as backend
        make = backend.WaylandDesktop
    else:
        sys.exit(__doc__)
    desktop = None
    try:
        desktop = make(*sys.argv[2:])
        run(desktop)
    except (Failure, *backend.ERRORS) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        if desktop is not None:
            desktop.stop()
    return 0


if __name__ == "__main__":
    # The desktops import this module by its name: run it as that module, not as __main__.
    import user_path
    sys.exit(user_path.main())
