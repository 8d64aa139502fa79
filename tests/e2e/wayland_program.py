#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end test of the program as a native Wayland client of GNOME's compositor.

Runs inside a mutter session (see mutter-session.sh) with PipeWire, from a shell that has cleared
Qt's scale settings (common.sh). Starts the program with
QT_QPA_PLATFORM=wayland, drives it through mutter's remote-desktop interface and finds its
windows in screenshots of the screen cast, since Wayland offers no way to list windows or to
read their places: a window is the largest area of the screen that a step changed. Then walks
the user's path: Start, a message box, placing points, tooltips, re-sizing a point, Find's
circles, Clear, About and closing, with the pixels checked after every step. Every command is
clicked with the mouse on the main window's toolbar, and neither the point entry window nor the
about window may cover the main window's title bar or toolbar.

usage: wayland_program.py PROGRAM WORK_DIR     screenshots of a failure are kept in WORK_DIR
"""
import os
import subprocess
import sys
import time

try:
    import numpy
except ImportError:
    sys.exit("FAIL: the screenshots are compared with numpy (python3-numpy)")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
from mutter_remote import Remote, RemoteError  # noqa: E402

WIDTH, HEIGHT = 1280, 1024
# Where the pointer rests between steps: bare desktop, away from every window.
REST = (WIDTH - 10, HEIGHT - 10)

PANEL, WHITE, BLACK, RED, GREEN = layout.PANEL, layout.WHITE, layout.BLACK, layout.RED, layout.GREEN

# Qt draws its own frame around each window on Wayland (mutter 43 offers no server-side
# decorations): 3-pixel borders and a 30-pixel title bar with the close button at its right end.
FRAME_SIDE, FRAME_TOP = 3, 30
CLOSE_BUTTON_FROM_RIGHT, CLOSE_BUTTON_Y = 20, 15
# The title's letters and words are closer than TITLE_GAP; Qt cuts a long title 5 pixels before
# the buttons, so a whole one keeps more than TITLE_CLEARANCE from them.
TITLE_GAP, TITLE_CLEARANCE = 8, 6

# The windows' designed client sizes; the toolbar buttons (client coordinates); the Z box in
# the point entry window's bottom panel (layout.env).
MAIN_CLIENT = (layout.MAIN_W, layout.MAIN_H)
POINTS_CLIENT = (layout.POINTS_W, layout.POINTS_H)
ABOUT_CLIENT = (layout.ABOUT_W, layout.ABOUT_H)
START_X, FIND_X, CLEAR_X, ABOUT_X = layout.START_X, layout.FIND_X, layout.CLEAR_X, layout.ABOUT_X
BUTTON_Y, BUTTON_W, BUTTON_H = layout.BUTTON_Y, layout.BUTTON_W, layout.BUTTON_H
TOOLBAR_HEIGHT = BUTTON_Y + BUTTON_H
Z_BOX = (layout.Z_BOX_X, layout.Z_BOX_Y)

# Points with the default Z (10) are 15 pixels across, the top-left corner of their square where
# the button was released. Point 1 is then given Z = 165, which makes it 4 pixels across. The
# centre of all three is then (150, 140, 62), drawn 11 pixels across; point 2 is nearest
# (about 74.9, against 80.2 for point 3 and 104.0 for point 1).
P1, P2, P3 = (100, 100), (200, 120), (151, 201)
CENTRE, CENTRE_DIAMETER = (150, 140), 11
DIAMETER, SMALL_DIAMETER, SMALL_Z = layout.MARKER_SIZE, 4, "165"

KEY_END, KEY_BACKSPACE, KEY_RETURN = 0xFF57, 0xFF08, 0xFF0D
STEP_TIMEOUT_S = 10
# How long a click on a window that a modal box blocks is watched for what it must not do: with
# the box above that window the compositor gives the box the focus, and nothing else changes.
BLOCKED_CLICK_WATCH_S = 1.5


class Failure(Exception):
    pass


class Box:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def intersects(self, o):
        return self.x < o.x + o.w and o.x < self.x + self.w and \
            self.y < o.y + o.h and o.y < self.y + self.h

    def __eq__(self, o):
        return (self.x, self.y, self.w, self.h) == (o.x, o.y, o.w, o.h)

    def __repr__(self):
        return f"{self.w}x{self.h} at ({self.x},{self.y})"


# Colour steps smaller than this are not changes: mutter dithers its background gradient anew
# whenever it repaints part of it.
CHANGE_THRESHOLD = 24


def changed_areas(a, b):
    """The bounding boxes of the 8-connected areas of pixels that differ between two frames,
    largest area first."""
    first = numpy.frombuffer(a.data, numpy.uint8).reshape(a.height, a.width, 3)
    second = numpy.frombuffer(b.data, numpy.uint8).reshape(b.height, b.width, 3)
    changed = (numpy.abs(first.astype(numpy.int16) - second).max(axis=2) > CHANGE_THRESHOLD)
    parent = []

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    runs, previous = [], []  # runs: (y, x0, x1); previous: indices of the last row's runs
    for y in numpy.flatnonzero(changed.any(axis=1)):
        row = numpy.concatenate(([0], changed[y].view(numpy.int8), [0]))
        edges = numpy.flatnonzero(numpy.diff(row))
        current = []
        for x0, x1 in zip(edges[0::2], edges[1::2] - 1):
            i = len(runs)
            runs.append((int(y), int(x0), int(x1)))
            parent.append(i)
            current.append(i)
            if previous and runs[previous[0]][0] == y - 1:
                for j in previous:
                    _, p0, p1 = runs[j]
                    if p0 <= x1 + 1 and x0 <= p1 + 1:
                        parent[find(i)] = find(j)
        previous = current
    areas, sizes = {}, {}
    for i, (y, x0, x1) in enumerate(runs):
        root = find(i)
        left, top, right, bottom = areas.get(root, (x0, y, x1, y))
        areas[root] = (min(left, x0), min(top, y), max(right, x1), max(bottom, y))
        sizes[root] = sizes.get(root, 0) + x1 - x0 + 1
    order = sorted(areas, key=lambda r: -sizes[r])
    return [Box(l, t, r - l + 1, b - t + 1) for l, t, r, b in (areas[k] for k in order)]


def aligned_joined(areas):
    """The areas with those of the same left edge and width joined into one: a window whose
    pixels match what it covers in a full-width band (a title bar over another's, on mutter 48)
    changes in parts above each other. Largest first."""
    joined = {}
    for area in areas:
        key = (area.x, area.w)
        if key in joined:
            o = joined[key]
            top, bottom = min(o.y, area.y), max(o.y + o.h, area.y + area.h)
            joined[key] = Box(area.x, top, area.w, bottom - top)
        else:
            joined[key] = area
    return sorted(joined.values(), key=lambda box: -box.w * box.h)


class Test:
    def __init__(self, program, work):
        self.program, self.work = program, work
        self.remote = Remote(WIDTH, HEIGHT)
        self.process = None
        self.shots = 0

    # --- screen and input ---------------------------------------------------------------

    def frame(self):
        return self.remote.frame()

    def keep(self, frame, name):
        path = os.path.join(self.work, f"{name}.png")
        frame.save_png(path)
        return path

    def rest(self):
        self.remote.move(*REST)

    def click(self, x, y):
        self.remote.click(x, y)
        self.rest()

    def log_tail(self):
        with open(os.path.join(self.work, "program.log"), errors="replace") as log:
            return " | ".join(line.strip() for line in log.readlines()[-3:])

    def check_running(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended unasked with exit code {self.process.returncode} "
                          f"(is qt6-wayland installed?): {self.log_tail()}")

    def wait_frame(self, what, accept):
        """Takes frames until accept(frame) returns a result that is not None; fails after
        STEP_TIMEOUT_S with what accept last said (it returns (None, reason) to go on)."""
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while True:
            self.check_running()
            frame = self.frame()
            result, reason = accept(frame)
            if result is not None:
                return frame, result
            if time.monotonic() > deadline:
                raise Failure(f"{what}: {reason} (see {self.keep(frame, 'failed')})")

    def wait_window(self, before, what, fits, frames=2, body_of=None):
        """The window that appeared since frame `before`: the largest changed area for which
        fits(box) says why it does not fit (None: it fits), once `frames` frames in a row show
        it the same. Returns (frame, box). With body_of (a client size), an area of that
        window's size less its title bar stands for the window with its title bar above it:
        a title bar laid over another window's at the same height may change too few pixels
        to be seen; the caller checks the title in it."""
        last = []

        def accept(frame):
            reasons = []
            for area in aligned_joined(changed_areas(before, frame)):
                if body_of and (area.w, area.h + FRAME_TOP) == outer(body_of):
                    area = Box(area.x, area.y - FRAME_TOP, area.w, area.h + FRAME_TOP)
                reason = fits(area)
                if reason is None:
                    if last and last[0] != area:
                        last.clear()
                    last.append(area)
                    return (area if len(last) >= frames else None), f"{area} still changing"
                if len(reasons) < 3:
                    reasons.append(f"{area}: {reason}")
            last.clear()
            return None, "; ".join(reasons) or "nothing new on the screen"

        try:
            return self.wait_frame(what, accept)
        except Failure as failure:
            raise Failure(f"{failure}; the frame before: {self.keep(before, 'before')}") from None

    def wait_pixels(self, what, origin, checks):
        """Waits until each (label, x, y, colour) pixel, relative to origin, has its colour."""

        def accept(frame):
            wrong = []
            for label, x, y, colour in checks:
                found = frame.pixel(origin[0] + x, origin[1] + y)
                if found != colour:
                    wrong.append(f"{label} at ({x},{y}): expected RGB {colour}, found {found}")
            return (True if not wrong else None), "; ".join(wrong)

        frame, _ = self.wait_frame(what, accept)
        print(f"ok: {what}")
        return frame

    # --- the program ---------------------------------------------------------------------

    def start(self, environment):
        log = open(os.path.join(self.work, "program.log"), "wb")
        self.process = subprocess.Popen([self.program], env=environment, stdout=log,
                                        stderr=subprocess.STDOUT)

    def wait_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {seconds} s after its main window closed")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def outer(client):
    return (client[0] + 2 * FRAME_SIDE, client[1] + FRAME_TOP + FRAME_SIDE)


def sized(client):
    """A window whose client area has the size `client` inside Qt's frame."""
    size = outer(client)
    return lambda box: None if (box.w, box.h) == size else f"not {size[0]}x{size[1]}"


def at_least(w, h):
    return lambda box: None if box.w >= w and box.h >= h else f"smaller than {w}x{h}"


def client_origin(box):
    return (box.x + FRAME_SIDE, box.y + FRAME_TOP)


def close_button(box):
    return (box.x + box.w - CLOSE_BUTTON_FROM_RIGHT, box.y + CLOSE_BUTTON_Y)


def title_check(frame, box, what):
    """Qt's frame draws the title centred in the title bar and cuts it at the buttons where it
    does not fit: a whole title is the run of dark columns over the middle of the title bar,
    centred there, well clear of the icon on its left and the buttons on its right."""
    pixels = numpy.frombuffer(frame.data, numpy.uint8).reshape(frame.height, frame.width, 3)
    band = pixels[box.y + 6:box.y + FRAME_TOP - 6, box.x + FRAME_SIDE:box.x + box.w - FRAME_SIDE]
    dark = (band.max(axis=2) < 110).any(axis=0)
    columns = numpy.flatnonzero(dark)
    # Runs of dark columns, joined across the gaps between letters and words.
    groups = []
    for x in columns:
        if groups and x - groups[-1][1] <= TITLE_GAP:
            groups[-1][1] = x
        else:
            groups.append([x, x])
    middle = box.w // 2 - FRAME_SIDE
    title = next((i for i, (a, b) in enumerate(groups) if a <= middle <= b), None)
    if title is None or title == 0 or title == len(groups) - 1:
        return (f"{what}: the title does not stand clear between the icon and the buttons "
                f"(dark columns {groups}): it is cut")
    left, right = groups[title]
    centre = (left + right) / 2
    if abs(centre - middle) > 3:
        return (f"{what}: the title is not centred in the title bar (columns {left}..{right}, "
                f"middle {middle}): it is cut")
    gaps = (left - groups[title - 1][1], groups[title + 1][0] - right)
    if min(gaps) <= TITLE_CLEARANCE:
        return f"{what}: the title touches the icon or the buttons (gaps {gaps}): it is cut"
    return None


def marker_checks(label, corner, diameter, fill):
    """A circle marker whose square's top-left corner is `corner`: its fill in the middle, its
    outline at both ends of the middle row with the panel just beyond, so that its place and
    its diameter are both checked, and the panel in the square's corner."""
    x, y = corner
    r = diameter // 2
    checks = [(f"{label} outline", x, y + r, BLACK),
              (f"{label} outline, right", x + diameter - 1, y + r, BLACK),
              (f"panel left of {label}", x - 1, y + r, PANEL),
              (f"panel right of {label}", x + diameter, y + r, PANEL),
              (f"panel in the corner of {label}'s square", x, y, PANEL)]
    return checks + ([(f"{label} fill", x + r, y + r, fill)] if fill else [])


def cleared_checks(corner, diameter):
    x, y = corner
    r = diameter // 2
    return [("panel where a circle was filled", x + r, y + r, PANEL),
            ("panel where a circle was outlined", x, y + r, PANEL)]


def run(test):
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland")
    t = test
    t.rest()
    desktop = t.frame()
    t.start(environment)

    # The main window: its designed client size inside Qt's frame.
    frame, main = t.wait_window(desktop, "main window", sized(MAIN_CLIENT))
    main_client = client_origin(main)
    cut = title_check(frame, main, "main window")
    if cut:
        raise Failure(f"{cut} (see {t.keep(frame, 'title')})")
    print(f"ok: main window {main}, client area {MAIN_CLIENT[0]}x{MAIN_CLIENT[1]} "
          f"at {main_client}, whole title")
    toolbar = Box(main.x, main.y, main.w, FRAME_TOP + TOOLBAR_HEIGHT)
    startup = frame
    toolbar_bottom = Box(main.x, main_client[1] + TOOLBAR_HEIGHT, main.w, 1)

    def main_as_at_startup(frame_now, covering, when):
        """The main window's client area looks as at start-up where no window covers it, but
        for the Start, Find and Clear buttons, which Start and the points enable or disable."""
        top = main_client[1]
        bottom = min([top + MAIN_CLIENT[1]] +
                     [c.y for c in covering if c.x < main_client[0] + MAIN_CLIENT[0]])
        left, right = main_client[0], main_client[0] + MAIN_CLIENT[0]
        old, new = (numpy.frombuffer(f.data, numpy.uint8).reshape(f.height, f.width, 3)
                    [top:bottom, left:right].astype(numpy.int16) for f in (startup, frame_now))
        differs = numpy.abs(old - new).max(axis=2) > CHANGE_THRESHOLD
        differs[BUTTON_Y:BUTTON_Y + BUTTON_H, START_X:CLEAR_X + BUTTON_W] = False
        if differs.any():
            raise Failure(f"{when}, {int(differs.sum())} pixels of the main window's client area "
                          f"above {bottom} differ from start-up (its content drawn elsewhere?) "
                          f"(see {t.keep(frame_now, 'main-changed')}, {t.keep(startup, 'startup')})")
        print(f"ok: {when}, the main window's client area above {bottom} looks as at start-up")

    def button(left):
        return (main_client[0] + left + BUTTON_W // 2, main_client[1] + BUTTON_Y + BUTTON_H // 2)

    # Start: the point entry window, clear of the main window's toolbar.
    t.click(*button(START_X))
    try:
        frame, points = t.wait_window(frame, "point entry window", sized(POINTS_CLIENT))
    except Failure:
        # The main window drawn anew where it changed may join the new window's area: its
        # toolbar, which no window may cover, tells the fault first.
        main_as_at_startup(t.frame(), [toolbar_bottom], "after Start")
        raise
    if points.intersects(toolbar):
        raise Failure(f"the point entry window {points} covers the main window's title bar or "
                      f"toolbar {toolbar} (see {t.keep(frame, 'covered')})")
    panel = client_origin(points)
    cut = title_check(frame, points, "point entry window")
    if cut:
        raise Failure(f"{cut} (see {t.keep(frame, 'title')})")
    print(f"ok: point entry window {points}, client area at {panel}, toolbar uncovered")
    main_as_at_startup(frame, [points], "with the point entry window shown")

    def on_panel(corner, dx=0, dy=0):
        return (panel[0] + corner[0] + dx, panel[1] + corner[1] + dy)

    # Two points, each a click on the bare panel.
    t.click(*on_panel(P1))
    t.click(*on_panel(P2))
    checks = marker_checks("point 1", P1, DIAMETER, WHITE) + \
        marker_checks("point 2", P2, DIAMETER, WHITE)
    frame = t.wait_pixels("two points placed", panel, checks)

    # A marker's tooltip while the point entry window is active.
    check_tooltip(t, frame, on_panel(P1, DIAMETER // 2, DIAMETER // 2), "point 1",
                  "while the point entry window is active")

    # Find with two points: the message box, modal, stays above a click on its blocked window.
    before = t.frame()
    t.click(*button(FIND_X))
    # A window of no set size may be re-sized once shown, or still grow in mutter's map
    # animation: it must hold still for three frames.
    frame, box = t.wait_window(before, "message box after Find with two points",
                               at_least(120, 70), frames=3)
    print(f"ok: message box {box}")
    spot = next((on_panel((x, 300)) for x in (20, 220, 420)
                 if not box.intersects(Box(*on_panel((x, 300)), 1, 1))), None)
    if spot is not None:
        t.click(*spot)
        deadline = time.monotonic() + BLOCKED_CLICK_WATCH_S
        while True:
            t.check_running()
            after = t.frame()
            if unchanged_share(frame, after, box) < 0.95:
                raise Failure("a click on the point entry window hid the message box "
                              f"(see {t.keep(after, 'box-hidden')})")
            if time.monotonic() > deadline:
                break
        if after.pixel(*spot) != PANEL or after.pixel(spot[0] + 7, spot[1] + 7) != PANEL:
            raise Failure("a click on the panel placed a point while the message box was open "
                          f"(see {t.keep(after, 'box-not-modal')})")
        print("ok: the message box stays above a click on the blocked window, which does nothing")
        # That click may have given the blocked window the keyboard (mutter 43 does not know the
        # box is modal): a click on the box gives it back, as a user would do. On its bare
        # corner, not its title bar, where a click may start a move that takes the next key.
        t.click(box.x + FRAME_SIDE + 6, box.y + box.h - FRAME_SIDE - 6)
    t.remote.key(KEY_RETURN)

    def box_gone(frame_now):
        gone = unchanged_share(frame, frame_now, box) < 0.5
        return (True if gone else None), "the message box is still shown"

    frame, _ = t.wait_frame("message box closed by Return", box_gone)
    print("ok: the message box closed with Return")
    main_as_at_startup(frame, [points], "after the message box")

    # The third point, then point 1 re-sized: a new Z in the box, a press on its marker.
    t.click(*on_panel(P3))
    t.click(*z_box_on(panel))
    t.remote.key(KEY_END)
    for _ in range(4):
        t.remote.key(KEY_BACKSPACE)
    for digit in SMALL_Z:
        t.remote.key(ord(digit))
    t.click(*on_panel(P1, DIAMETER // 2, DIAMETER // 2))
    # A circle 4 pixels across is all outline.
    checks = marker_checks("point 3", P3, DIAMETER, WHITE) + \
        marker_checks("re-sized point 1", P1, SMALL_DIAMETER, None) + \
        [("panel where point 1 was filled", P1[0] + DIAMETER // 2, P1[1] + DIAMETER // 2, PANEL)]
    t.wait_pixels("point 3 placed, point 1 re-sized", panel, checks)

    # Find: the centre green, the nearest point red.
    t.click(*button(FIND_X))
    checks = marker_checks("re-sized point 1", P1, SMALL_DIAMETER, None) + \
        marker_checks("point 3", P3, DIAMETER, WHITE) + \
        marker_checks("nearest point 2", P2, DIAMETER, RED) + \
        marker_checks("centre", CENTRE, CENTRE_DIAMETER, GREEN)
    frame = t.wait_pixels("Find's circles", panel, checks)
    main_as_at_startup(frame, [points], "after Find")
    # A marker's tooltip while the main window is active.
    check_tooltip(t, frame, on_panel(P3, DIAMETER // 2, DIAMETER // 2), "point 3",
                  "while the main window is active")

    # Clear: every circle gone.
    t.click(*button(CLEAR_X))
    checks = []
    for corner, diameter in ((P1, SMALL_DIAMETER), (P2, DIAMETER), (P3, DIAMETER),
                             (CENTRE, CENTRE_DIAMETER)):
        checks += cleared_checks(corner, diameter)
    frame = t.wait_pixels("cleared", panel, checks)

    # About: its window, clear of the toolbar; closed with its frame's close button.
    t.click(*button(ABOUT_X))
    frame_about, about = t.wait_window(frame, "about window", sized(ABOUT_CLIENT),
                                       body_of=ABOUT_CLIENT)
    if about.intersects(toolbar):
        raise Failure(f"the about window {about} covers the main window's title bar or toolbar "
                      f"(see {t.keep(frame_about, 'covered')})")
    cut = title_check(frame_about, about, "about window")
    if cut:
        raise Failure(f"{cut} (see {t.keep(frame_about, 'title')})")
    print(f"ok: about window {about}, toolbar uncovered, whole title")

    # With both windows open the toolbar still takes clicks: Find with no points shows its box.
    t.click(*button(FIND_X))
    frame_box, box = t.wait_window(frame_about, "message box after Find with the about window open",
                                   at_least(120, 70), frames=3)
    t.remote.key(KEY_RETURN)

    def last_box_gone(frame_now):
        gone = unchanged_share(frame_box, frame_now, box) < 0.5
        return (True if gone else None), "the message box is still shown"

    t.wait_frame("message box closed by Return", last_box_gone)
    print(f"ok: Find clicked with the about window open: message box {box}, closed with Return")
    t.click(*close_button(about))

    def about_gone(frame_now):
        areas = [a for a in changed_areas(frame, frame_now) if a.intersects(about)]
        return (True if not areas or areas[0].w * areas[0].h < about.w * about.h // 4
                else None), "the about window is still shown"

    t.wait_frame("about window closed by its close button", about_gone)
    print("ok: the about window closed")

    # Closing the main window ends the program while the point entry window is open.
    t.click(*close_button(main))
    started = time.monotonic()
    try:
        status = t.wait_exit(30)
    except Failure as failure:
        raise Failure(f"{failure} (see {t.keep(t.frame(), 'still-running')})") from None
    if status != 0:
        raise Failure(f"expected exit code 0 after closing the main window, found {status}: "
                      f"{t.log_tail()}")
    print(f"ok: the program ended with exit code 0 "
          f"{(time.monotonic() - started) * 1000:.0f} ms after the close click")


def unchanged_share(a, b, box):
    """The share of the pixels of `box` (every 4th of every 4th row) alike in two frames."""
    spots = [(x, y) for x in range(box.x, box.x + box.w, 4) for y in range(box.y, box.y + box.h, 4)]
    return sum(a.pixel(x, y) == b.pixel(x, y) for x, y in spots) / len(spots)


def z_box_on(panel):
    return (panel[0] + Z_BOX[0], panel[1] + Z_BOX[1])


def check_tooltip(t, before, at, label, when):
    """Rests the pointer on a marker: a tooltip must appear next to it, and go when it leaves."""
    t.remote.move(*at)
    near = Box(at[0] - 40, at[1] - 40, 300, 120)

    def tooltip(box):
        if not box.intersects(near):
            return "not next to the pointer"
        return None if 20 <= box.w <= 400 and 10 <= box.h <= 150 else "not a tooltip's size"

    frame, tip = t.wait_window(before, f"tooltip of {label} {when}", tooltip)
    print(f"ok: tooltip of {label} {when}: {tip}")
    t.rest()

    def gone(frame_now):
        areas = [a for a in changed_areas(before, frame_now) if a.intersects(tip)]
        return (True if not areas else None), "the tooltip stays after the pointer left"

    t.wait_frame(f"tooltip of {label} hidden", gone)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, work = sys.argv[1], sys.argv[2]
    try:
        test = Test(program, work)
    except RemoteError as error:
        sys.exit(f"FAIL: {error}")
    try:
        run(test)
    except (Failure, RemoteError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        test.stop()
        test.remote.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
