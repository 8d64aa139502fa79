# SPDX-License-Identifier: GPL-3.0-or-later
"""The user's path (user_path.py) with the program as a native Wayland client of GNOME's
compositor.

Runs inside a mutter session (see mutter-session.sh) with PipeWire, from a shell that has
cleared Qt's scale settings (common.sh). Starts the program with QT_QPA_PLATFORM=wayland, drives
it through mutter's remote-desktop interface and finds its windows in screenshots of the screen
cast, since Wayland offers no way to list windows or to read their places: a window is the
largest area of the screen that a step changed. Besides the path's own checks: each window's
client size inside Qt's frame and its whole title; neither the point entry window nor the about
window covers the main window's title bar or toolbar, and the main window's client area looks
as at start-up where no window covers it; a click on a window that a box blocks leaves the box
shown; the boxes close with Return, the windows with their frames' close buttons.
"""
import os
import sys
import time

try:
    import numpy
except ImportError:
    sys.exit("FAIL: the screenshots are compared with numpy (python3-numpy)")

import layout
from mutter_remote import Remote, RemoteError
from user_path import HEIGHT, REST, WIDTH, Box, Desktop, Failure, Window

ERRORS = (RemoteError,)

# Qt draws its own frame around each window on Wayland (mutter 43 offers no server-side
# decorations): 3-pixel borders and a 30-pixel title bar with the close button at its right end.
FRAME_SIDE, FRAME_TOP = 3, 30
CLOSE_BUTTON_FROM_RIGHT, CLOSE_BUTTON_Y = 20, 15
# The title's letters and words are closer than TITLE_GAP; Qt cuts a long title 5 pixels before
# the buttons, so a whole one keeps more than TITLE_CLEARANCE from them.
TITLE_GAP, TITLE_CLEARANCE = 8, 6

# The windows' designed client sizes and the toolbar's height (layout.env).
MAIN_CLIENT = (layout.MAIN_W, layout.MAIN_H)
POINTS_CLIENT = (layout.POINTS_W, layout.POINTS_H)
ABOUT_CLIENT = (layout.ABOUT_W, layout.ABOUT_H)
TOOLBAR_HEIGHT = layout.TOOLBAR_H

KEYS = {"End": 0xFF57, "BackSpace": 0xFF08, "Return": 0xFF0D}
# How long a step may wait for what the screen must show: the sanitizers' build on 2 busy cores
# took more than 10 s to grow a window the desktop did not make active.
STEP_TIMEOUT_S = 30
# How long a click on a window that a modal box blocks is watched for what it must not do: with
# the box above that window the compositor gives the box the focus, and nothing else changes.
BLOCKED_CLICK_WATCH_S = 1.5
# Colour steps smaller than this are not changes: mutter dithers its background gradient anew
# whenever it repaints part of it.
CHANGE_THRESHOLD = 24


def pixels(frame):
    return numpy.frombuffer(frame.data, numpy.uint8).reshape(frame.height, frame.width, 3)


def changed_areas(a, b):
    """The bounding boxes of the 8-connected areas of pixels that differ between two frames,
    largest area first."""
    changed = (numpy.abs(pixels(a).astype(numpy.int16) - pixels(b)).max(axis=2) >
               CHANGE_THRESHOLD)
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


def outer(client):
    return (client[0] + 2 * FRAME_SIDE, client[1] + FRAME_TOP + FRAME_SIDE)


def sized(client):
    """A window whose client area has the size `client` inside Qt's frame."""
    size = outer(client)
    return lambda box: None if (box.w, box.h) == size else f"not {size[0]}x{size[1]}"


def at_least(w, h):
    return lambda box: None if box.w >= w and box.h >= h else f"smaller than {w}x{h}"


def framed(box):
    """The window whose frame is `box`, its client area inside Qt's frame."""
    return Window(box, (box.x + FRAME_SIDE, box.y + FRAME_TOP))


def close_button(box):
    return (box.x + box.w - CLOSE_BUTTON_FROM_RIGHT, box.y + CLOSE_BUTTON_Y)


def title_check(frame, box, what):
    """Qt's frame draws the title centred in the title bar and cuts it at the buttons where it
    does not fit: a whole title is the run of dark columns over the middle of the title bar,
    centred there, well clear of the icon on its left and the buttons on its right."""
    band = pixels(frame)[box.y + 6:box.y + FRAME_TOP - 6,
                         box.x + FRAME_SIDE:box.x + box.w - FRAME_SIDE]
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


def unchanged_share(a, b, box):
    """The share of the pixels of `box` (every 4th of every 4th row) alike in two frames."""
    spots = [(x, y) for x in range(box.x, box.x + box.w, 4) for y in range(box.y, box.y + box.h, 4)]
    return sum(a.pixel(x, y) == b.pixel(x, y) for x, y in spots) / len(spots)


class WaylandDesktop(Desktop):
    # Wayland lets no client move its windows.
    moves_windows = False
    ended_hint = " (is qt6-wayland installed?)"

    def __init__(self, program, work):
        super().__init__(program, work)
        self.title = os.path.basename(program)
        self.remote = Remote(WIDTH, HEIGHT)
        # The last frame a step waited for: the screen as the next step starts from it.
        self.frame = self.tip_before = None
        self.main = self.points = self.toolbar = self.startup = None

    # --- screen and input ---------------------------------------------------------------

    def keep(self, frame, name):
        path = os.path.join(self.work, f"{name}.png")
        frame.save_png(path)
        return path

    def rest(self):
        self.remote.move(*REST)

    def click(self, x, y):
        self.remote.click(x, y)
        self.rest()

    def key(self, name):
        self.remote.key(KEYS[name])

    def type(self, text):
        for character in text:
            self.remote.key(ord(character))

    def wait_frame(self, what, accept):
        """Takes frames until accept(frame) returns a result that is not None; fails after
        STEP_TIMEOUT_S with what accept last said (it returns (None, reason) to go on)."""
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while True:
            self.check_running("unasked")
            # A frame asked for before the deadline is followed by one more: on busy cores a
            # single frame of the screen cast can take the whole step's time.
            last_chance = time.monotonic() > deadline
            frame = self.remote.frame()
            result, reason = accept(frame)
            if result is not None:
                return frame, result
            if last_chance:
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

    def expect_panel(self, what, checks):
        """Waits until each (label, x, y, colour) pixel of the drawing panel has its colour."""
        origin = self.points.client

        def accept(frame):
            wrong = []
            for label, x, y, colour in checks:
                found = frame.pixel(origin[0] + x, origin[1] + y)
                if found != colour:
                    wrong.append(f"{label} at ({x},{y}): expected RGB {colour}, found {found}")
            return (True if not wrong else None), "; ".join(wrong)

        self.frame, _ = self.wait_frame(what, accept)
        print(f"ok: {what}")

    # --- windows ------------------------------------------------------------------------

    def start(self):
        self.rest()
        self.frame = self.remote.frame()
        self.launch("wayland")

    def whole_title(self, frame, window, what):
        cut = title_check(frame, window, what)
        if cut:
            raise Failure(f"{cut} (see {self.keep(frame, 'title')})")

    def clear_of_toolbar(self, frame, window, what):
        if window.intersects(self.toolbar):
            raise Failure(f"the {what} {window} covers the main window's title bar or "
                          f"toolbar {self.toolbar} (see {self.keep(frame, 'covered')})")

    def main_window(self):
        """The main window: its designed client size inside Qt's frame, its whole title."""
        frame, box = self.wait_window(self.frame, "main window", sized(MAIN_CLIENT))
        self.main = framed(box)
        self.whole_title(frame, box, "main window")
        print(f"ok: main window {box}, client area {MAIN_CLIENT[0]}x{MAIN_CLIENT[1]} "
              f"at {self.main.client}, whole title")
        self.toolbar = Box(box.x, box.y, box.w, FRAME_TOP + TOOLBAR_HEIGHT)
        self.frame = self.startup = frame
        return self.main

    def main_as_at_startup(self, frame_now, covering, when):
        """The main window's client area looks as at start-up where no window covers it, but
        for the Start, Find and Clear buttons, which Start and the points enable or disable."""
        left, top = self.main.client
        right = left + MAIN_CLIENT[0]
        bottom = min([top + MAIN_CLIENT[1]] + [c.y for c in covering if c.x < right])
        old, new = (pixels(f)[top:bottom, left:right].astype(numpy.int16)
                    for f in (self.startup, frame_now))
        differs = numpy.abs(old - new).max(axis=2) > CHANGE_THRESHOLD
        differs[layout.BUTTON_Y:layout.BUTTON_Y + layout.BUTTON_H,
                layout.START_X:layout.CLEAR_X + layout.BUTTON_W] = False
        if differs.any():
            raise Failure(f"{when}, {int(differs.sum())} pixels of the main window's client area "
                          f"above {bottom} differ from start-up (its content drawn elsewhere?) "
                          f"(see {self.keep(frame_now, 'main-changed')}, "
                          f"{self.keep(self.startup, 'startup')})")
        print(f"ok: {when}, the main window's client area above {bottom} looks as at start-up")

    def points_window(self, main, what, place=None):
        """Shown by Start: its client size, clear of the main window's toolbar, its whole
        title; the main window as at start-up beside it."""
        try:
            frame, box = self.wait_window(self.frame, what, sized(POINTS_CLIENT))
        except Failure:
            # The main window drawn anew where it changed may join the new window's area: its
            # toolbar, which no window may cover, tells the fault first.
            self.main_as_at_startup(self.remote.frame(),
                                    [Box(main.x, main.client[1] + TOOLBAR_HEIGHT, main.w, 1)],
                                    "after Start")
            raise
        self.clear_of_toolbar(frame, box, what)
        self.points = framed(box)
        self.whole_title(frame, box, what)
        print(f"ok: {what} {box}, client area at {self.points.client}, toolbar uncovered")
        self.frame = frame
        self.settled(f"with the {what} shown")
        return self.points

    def about_window(self, main):
        """Shown by About: its client size, clear of the main window's toolbar, its whole
        title."""
        before = self.frame
        frame, box = self.wait_window(before, "about window", sized(ABOUT_CLIENT),
                                      body_of=ABOUT_CLIENT)
        self.clear_of_toolbar(frame, box, "about window")
        self.whole_title(frame, box, "about window")
        print(f"ok: about window {box}, toolbar uncovered, whole title")
        about = framed(box)
        about.before = before
        self.frame = frame
        return about

    def settled(self, when):
        self.main_as_at_startup(self.frame, [self.points], when)

    def close_window(self, window, what):
        """Closed with its frame's close button: the screen there as before it was shown."""
        self.click(*close_button(window))

        def gone(frame_now):
            areas = [a for a in changed_areas(window.before, frame_now) if a.intersects(window)]
            return (True if not areas or areas[0].w * areas[0].h < window.w * window.h // 4
                    else None), f"the {what} is still shown"

        self.frame, _ = self.wait_frame(f"{what} closed by its close button", gone)
        print(f"ok: the {what} closed")

    def close_main(self, main):
        self.click(*close_button(main))

    # --- boxes and tooltips ---------------------------------------------------------------

    def box(self, owner, owner_name, caption, what, looks=False):
        """The message box: a window of no set size, which may be re-sized once shown, or still
        grow in mutter's map animation: it must hold still for three frames."""
        frame, found = self.wait_window(self.frame, f"message box for {what}", at_least(120, 70),
                                        frames=3)
        print(f"ok: {what}: message box {found}")
        box = Window(found, (found.x + FRAME_SIDE, found.y + FRAME_TOP))
        box.shown = frame
        return box

    def click_blocked(self, box, spot):
        """The box, modal, stays above a click on its blocked window."""
        self.click(*spot)
        deadline = time.monotonic() + BLOCKED_CLICK_WATCH_S
        while True:
            self.check_running("unasked")
            after = self.remote.frame()
            if unchanged_share(box.shown, after, box) < 0.95:
                raise Failure("a click on the point entry window hid the message box "
                              f"(see {self.keep(after, 'box-hidden')})")
            if time.monotonic() > deadline:
                break
        print("ok: the message box stays above a click on the blocked window")
        # That click may have given the blocked window the keyboard (mutter 43 does not know the
        # box is modal): a click on the box gives it back, as a user would do. On its bare
        # corner, not its title bar, where a click may start a move that takes the next key.
        self.click(box.x + FRAME_SIDE + 6, box.y + box.h - FRAME_SIDE - 6)

    def close_box(self, box, what):
        self.key("Return")

        def gone(frame_now):
            return (True if unchanged_share(box.shown, frame_now, box) < 0.5 else None), \
                "the message box is still shown"

        self.frame, _ = self.wait_frame(f"{what}: message box closed by Return", gone)
        print(f"ok: {what}: the message box closed with Return")

    def show_tooltip(self, at, label, active, when):
        """The tooltip: the largest area the pointer's rest changed next to it, of a size a
        tooltip can have."""
        self.tip_before = self.frame
        self.remote.move(*at)
        near = Box(at[0] - 40, at[1] - 40, 300, 120)

        def tooltip(box):
            if not box.intersects(near):
                return "not next to the pointer"
            return None if 20 <= box.w <= 400 and 10 <= box.h <= 150 else "not a tooltip's size"

        _, tip = self.wait_window(self.tip_before, f"tooltip of {label} {when}", tooltip)
        return tip

    def tooltip_gone(self, tip, label):
        """The tooltip goes when the pointer leaves."""
        self.rest()

        def gone(frame_now):
            areas = [a for a in changed_areas(self.tip_before, frame_now) if a.intersects(tip)]
            return (True if not areas else None), "the tooltip stays after the pointer left"

        self.frame, _ = self.wait_frame(f"tooltip of {label} hidden", gone)
        print(f"ok: the tooltip of {label} went when the pointer left")

    # --- the process ----------------------------------------------------------------------

    def screen_kept(self, name):
        return self.keep(self.remote.frame(), name)

    def stop(self):
        super().stop()
        self.remote.stop()
