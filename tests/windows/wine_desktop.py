# SPDX-License-Identifier: GPL-3.0-or-later
"""The user's path (tests/e2e/user_path.py) walked with the Windows program under Wine, on
openbox on Xvfb, and a shorter path worked with the keyboard alone.

Wine shows each top-level window of a Windows program as an X11 window that openbox manages,
so the X11 desktop's operations and checks (x11_desktop.py) serve, with these differences:
- Each window is checked as Windows sees it too, through windows-list.exe (the windows'
  rectangles, owners, taskbar buttons and z-order): the visible frame's corner at the designed
  place (Qt places that corner; Windows 10 and 11 draw no resize border on the left, right and
  bottom, and Wine draws none at all, since openbox frames the client area that Wine shows in
  the X11 window), the client area where Wine shows it, the owned windows owned by the main
  window, above it in the z-order also when it is clicked, and with no taskbar button.
- On X11, Wine marks an owned window transient for its owner and _NET_WM_STATE_SKIP_TASKBAR,
  both checked; openbox's frame is where openbox puts it round the client, not at the designed
  place, and is only reported.
- Wine marks no box modal (_NET_WM_STATE_MODAL): a box is the program's one new owned window,
  and Windows disables the windows it blocks, which is checked instead.
- A tooltip is an X11 window of no type that openbox does not manage (override-redirect): it
  is found as the program's window of that kind.
- The main window's look, and on the keyboard's path the bottom panel's after Find, are
  compared with pictures of the real program under this Wine (tests/look/wine-VERSION/
  program/), where there are any.

usage: wine_desktop.py mouse|keyboard PROGRAM TITLE CLOSE_WINDOW WM_SYNC WINDOWS_LIST WORK
           REFERENCES LOOK_MISSING
  TITLE: the caption the program takes from its file's name
  REFERENCES: the Wine look references at scale 1, or '' with LOOK_MISSING saying why
"""
import os
import runpy
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'e2e'))
import layout  # noqa: E402
import user_path  # noqa: E402
import x11_desktop  # noqa: E402
from user_path import Box, Failure, Window, marker_checks  # noqa: E402
from x11_desktop import output, poll, property_text  # noqa: E402


class Listed:
    """A top-level window as windows-list.exe printed it."""

    def __init__(self, line):
        fields = line.rstrip('\r\n').split('\t')
        numbers = [int(f) for f in fields[:15]]
        (self.hwnd, self.owner, self.x_window, left, top, width, height, frame_x, frame_y,
         client_x, client_y, client_w, client_h, taskbar, enabled) = numbers
        self.rectangle = Box(left, top, width, height)
        self.frame = (frame_x, frame_y)
        self.client = Box(client_x, client_y, client_w, client_h)
        self.taskbar, self.enabled = bool(taskbar), bool(enabled)
        self.class_name, self.title = fields[15], '\t'.join(fields[16:])

    def __repr__(self):
        return (f'"{self.title}" ({self.class_name}) {self.rectangle}, visible frame at '
                f'{self.frame}, client {self.client}')


class WineDesktop(x11_desktop.X11Desktop):
    def __init__(self, program, title, close_window, wm_sync, windows_list, work, references,
                 look_missing):
        super().__init__('openbox', program, close_window, wm_sync, work, references,
                         look_missing)
        self.title, self.windows_list = title, windows_list
        self.ended_hint = ' (under Wine)'
        # Whether the owned windows are checked to stay above the main window when it is
        # clicked: not on the keyboard's path, whose keys would then go to the main window.
        self.click_main = True

    def launch(self, platform):
        # Wine hands no QT_ variable to the program, which chooses Qt's Windows platform alone.
        # Its loader's trace tells every library the program's process loads.
        environment = dict(os.environ, WINEDEBUG='+pid,+loaddll')
        with open(os.path.join(self.work, 'program.log'), 'wb') as log:
            self.process = subprocess.Popen(['wine', self.program], stdout=log,
                                            stderr=subprocess.STDOUT, env=environment,
                                            start_new_session=True)

    def expect_libraries_from_folder(self):
        """Every library that the program loaded on the path, its plugins and those it loads
        by name among them, came from its folder or is one of Windows' own (the program folder
        check's rule, check-program-folder.py)."""
        rule = runpy.run_path(os.path.join(here, 'check-program-folder.py'))
        folder = output('winepath', '-w', os.path.dirname(self.program)).strip()
        from_folder, from_system = rule['loaded_at_run_time'](
            folder, os.path.basename(self.program), os.path.join(self.work, 'program.log'))
        if rule['failures']:
            raise Failure('; '.join(rule['failures']))
        print(f'ok: on the path the program loaded {from_folder} libraries from its folder and '
              f"{from_system} of Windows' own")

    # --- the windows as Windows sees them ---------------------------------------------------

    def expect_fonts_loaded(self):
        """The program loaded the fonts it carries: it tells on stderr each one it could not."""
        with open(os.path.join(self.work, 'program.log'), errors='replace') as log:
            told = [line.strip() for line in log if 'cannot load the font' in line]
        if told:
            raise Failure(f'the program could not load the fonts it carries: {" | ".join(told)}')
        print('ok: the program loaded the fonts it carries')

    def listed(self):
        """The visible top-level windows, from the top of the z-order down."""
        done = subprocess.run(['wine', self.windows_list], capture_output=True, text=True)
        if done.returncode != 0:
            raise Failure(f'windows-list.exe failed ({done.returncode}): {done.stderr.strip()}')
        return [Listed(line) for line in done.stdout.splitlines() if line.strip()]

    def listed_for(self, x_window):
        return next((w for w in self.listed() if w.x_window == x_window), None)

    def window_by_title(self, title):
        # Wine starts its own services with the first program of a prefix: more than 10 s on a
        # busy machine.
        found = poll(60, lambda: self.client_windows(
            x11_desktop.searched('--onlyvisible', '--name', f'^{title}$')))
        if not found:
            raise Failure(f'no visible window "{title}" within 60 s')
        if len(found) > 1:
            raise Failure(f'more than one window "{title}": {found}')
        return found[0]

    def expect_place(self, window, what, frame, size):
        """The frame the user sees at `frame` round a client of `size`, as Windows has it, and
        the X11 window where Wine shows that client area; returns the window with its client
        area."""
        left, right, top, bottom = self.frame_extents(window)
        seen = []

        def in_place():
            box, listed = self.client_box(window), self.listed_for(window)
            seen[:] = [box, listed]
            return box and listed and listed.frame == frame and \
                (listed.client.w, listed.client.h) == size and listed.client == box

        if not poll(10, in_place):
            box, listed = seen
            raise Failure(f'{what}: expected the visible frame at {frame} round a client of '
                          f'{size[0]}x{size[1]}, shown in the X11 window; Windows has {listed}, '
                          f'the X11 client is {box}')
        box, listed = seen
        print(f'ok: {what}: visible frame at {frame}, client {size[0]}x{size[1]} at '
              f'({box.x},{box.y}) in Windows and on X11 (window rectangle {listed.rectangle}; '
              f"openbox's frame at ({box.x - left},{box.y - top}), extents {left},{right},{top},"
              f'{bottom})')
        return Window(box, (box.x, box.y), window)

    def expect_one_taskbar_window(self, count):
        """On X11 as on Linux (every owned window transient for the main window), each owned
        window also kept off the taskbar; in Windows, of all the visible windows only the main
        window has a taskbar button, each other window of the program is owned by it and lies
        above it in the z-order."""
        super().expect_one_taskbar_window(count)
        for handle in self.program_windows():
            state = property_text(handle, '_NET_WM_STATE')
            skips = '_NET_WM_STATE_SKIP_TASKBAR' in state
            if skips != (handle != self.main.handle):
                raise Failure(f'window {handle}: _NET_WM_STATE is {state.strip()}, expected '
                              f"{'no ' if handle == self.main.handle else ''}"
                              '_NET_WM_STATE_SKIP_TASKBAR')
        self.expect_owned_above()

    def expect_owned_above(self):
        listed = self.listed()
        by_x = {w.x_window: w for w in listed}
        main = by_x.get(self.main.handle)
        if main is None:
            raise Failure('Windows does not list the main window as visible')
        buttons = [w for w in listed if w.taskbar]
        if buttons != [main]:
            raise Failure(f'expected a taskbar button for the main window alone, found {buttons}')
        order = [w.hwnd for w in listed]
        for handle in self.program_windows():
            if handle == self.main.handle:
                continue
            owned = by_x.get(handle)
            if owned is None:
                raise Failure(f'Windows does not list window {handle} as visible')
            if owned.owner != main.hwnd:
                raise Failure(f'{owned} is not owned by the main window in Windows')
            if order.index(owned.hwnd) > order.index(main.hwnd):
                raise Failure(f'{owned} lies below the main window in the z-order')
        print('ok: Windows lists one taskbar button, the main window\'s; each other window is '
              'owned by it and above it')

    def expect_kept_above(self, what):
        """A click on the main window's task text raises the main window, but not above the
        windows it owns, in Windows and on X11."""
        if not self.click_main:
            return
        self.click(self.main.client[0] + 160, self.main.client[1] + 150)
        if subprocess.run([self.wm_sync]).returncode != 0:
            raise Failure(f'{what}: no answer from the window manager after the click')

        def above():
            stacking = x11_desktop.window_ids(
                output('xprop', '-root', '_NET_CLIENT_LIST_STACKING').partition('#')[2])
            main = stacking.index(self.main.handle) if self.main.handle in stacking else -1
            return main >= 0 and all(h in stacking and stacking.index(h) > main
                                     for h in self.program_windows() if h != self.main.handle)

        if not poll(5, above):
            raise Failure(f'{what}: after a click on the main window, openbox stacks it above '
                          'a window it owns')
        self.expect_owned_above()
        print(f'ok: {what}: kept above the main window when the main window is clicked')

    # --- the program's windows --------------------------------------------------------------

    def main_window(self):
        main = super().main_window()
        self.expect_look('main-window', Box(*main.client, *x11_desktop.MAIN_SIZE),
                         'main-window-at-start-up.png')
        return main

    def points_window(self, main, what, place=x11_desktop.POINTS_FRAME):
        points = super().points_window(main, what, place)
        self.expect_kept_above(what)
        return points

    def about_window(self, main):
        about = super().about_window(main)
        self.expect_kept_above('about window')
        return about

    def move_window(self, window, place, what, main):
        """Moves the window so that its visible frame lies at `place`: Wine keeps an X11
        window's client area where it is moved to (static gravity), and the frame round it
        where Windows has it."""
        listed = self.listed_for(window.handle)
        dx, dy = listed.client.x - listed.frame[0], listed.client.y - listed.frame[1]
        subprocess.run(['xdotool', 'windowmove', str(window.handle), str(place[0] + dx),
                        str(place[1] + dy)], check=True)
        moved = self.expect_place(window.handle, what, place, (window.w, window.h))
        self.expect_place(main.handle, 'main window after the move', x11_desktop.MAIN_FRAME,
                          x11_desktop.MAIN_SIZE)
        if window is self.points:
            self.points = moved
        return moved

    # --- boxes and tooltips ---------------------------------------------------------------

    def box_window(self):
        """The one visible window of the program that is none of its own three, nor a tooltip,
        and that Windows lists with an owner."""
        found = [w for w in self.listed() if w.x_window and w.owner and
                 'ToolTip' not in w.class_name and w.x_window not in self.program_windows()]
        if len(found) != 1 or found[0].x_window not in self.client_list():
            return None
        return found[0].x_window

    def box(self, owner, owner_name, caption, what, looks=False):
        box = super().box(owner, owner_name, caption, what, looks)
        # Windows makes a box modal by disabling the windows it blocks: those that are shown.
        listed = {w.x_window: w for w in self.listed()}
        box_listed = listed.get(box.handle)
        if box_listed is None or box_listed.title != caption or not box_listed.enabled:
            raise Failure(f'{what}: Windows lists the box as {box_listed}')
        enabled = [listed[h] for h in self.program_windows() if h in listed and
                   listed[h].enabled]
        if enabled:
            raise Failure(f'{what}: while the box is open, these windows still take input: '
                          f'{enabled}')
        print(f"ok: {what}: the box blocks each of the program's windows")
        return box

    def sync_and_expect_on_top(self, box, what):
        """After clicks on the windows the box blocks, the box keeps the input and stays above
        the window it belongs to. Windows neither activates nor raises a disabled window that
        is clicked; openbox raises it, since Wine tells it nothing of the window's state (no
        _NET_WM_STATE_MODAL for the box): a disabled window raised above the box is reported,
        not failed."""
        if subprocess.run([self.wm_sync]).returncode != 0:
            raise Failure(f'{what}: no answer from the window manager after the clicks')
        owner = self.transient_for(box.handle)
        seen = []

        def on_top():
            stacking = x11_desktop.window_ids(
                output('xprop', '-root', '_NET_CLIENT_LIST_STACKING').partition('#')[2])
            order = [w.x_window for w in self.listed()]
            seen[:] = [stacking, order]
            return self.active_window() == box.handle and all(
                box.handle in s and owner in s and s.index(box.handle) > s.index(owner)
                for s in (stacking, order[::-1]))

        if not poll(5, on_top):
            raise Failure(f'{what}: after clicks on the windows it blocks, the box is not the '
                          f'active window above its owner (X11 stacking, bottom up: {seen[0]}; '
                          f'Windows z-order, top down: {seen[1]})')
        stacking = seen[0]
        raised = [h for h in self.program_windows()
                  if h in stacking and stacking.index(h) > stacking.index(box.handle)]
        if raised:
            print(f'note: {what}: openbox raised the clicked window(s) {raised}, which the box '
                  'blocks, above the box; the box keeps the input')

    def show_tooltip(self, at, label, active, when):
        if not poll(5, lambda: self.active_window() == active.handle):
            raise Failure(f'the window expected active for the tooltip of {label} is not '
                          f'({when})')
        subprocess.run(['xdotool', 'mousemove', str(at[0]), str(at[1])], check=True)

        program_class = property_text(self.main.handle, 'WM_CLASS')

        def shown():
            # Read from X11 alone, quickly: the tooltip shows for 2.5 s.
            for window in x11_desktop.searched('--onlyvisible', '--classname', '.'):
                if window not in self.program_windows() and \
                        property_text(window, 'WM_CLASS') == program_class and \
                        'Override Redirect State: yes' in output('xwininfo', '-id', str(window)):
                    return window
            return None

        tip = poll(5, shown)
        if tip is None:
            raise Failure(f'no tooltip over {label} {when}')
        return Window(self.client_box(tip), None, tip)


def keyboard_path(d):
    """Start, points placed with the drawing panel's crosshair, refused input, Find, Clear and
    About, all by keys; then the main window closed."""
    d.click_main = False
    d.start()
    main = d.main_window()
    d.key('alt+s')
    points = d.points_window(main, 'Points window opened by Alt+S')
    # Start puts the focus in the Z box; Tab takes it to the panel, whose crosshair starts in
    # the middle of the panel (the pointer was never on it); Space places a point there.
    first = (layout.POINTS_W // 2, layout.DRAWING_PANEL_H // 2)
    d.key('Tab')
    d.key('space')
    second = (first[0] + 31, first[1] + 20)
    for key in ['shift+Right'] * 3 + ['Right'] + ['shift+Down'] * 2:
        d.key(key)
    d.key('space')
    d.expect_panel('two points placed by keys',
                   marker_checks('point 1', first, user_path.DIAMETER, layout.WHITE) +
                   marker_checks('point 2', second, user_path.DIAMETER, layout.WHITE))
    # Digits typed on the panel go to the Z box: Z 0 is refused when Space places.
    for key in ['BackSpace'] * len(str(layout.FIRST_Z)) + ['0', 'Tab', 'space']:
        d.key(key)
    box = d.box(points, 'Points window', 'Ошибка', 'placing with Z 0 by keys')
    d.key('Escape')
    if not poll(5, lambda: not d.viewable(box.handle)):
        raise Failure('the box for Z 0 did not close on Esc')
    # Z 5, the crosshair 100 pixels left: the third point.
    for key in ['BackSpace', '5', 'Tab'] + ['shift+Left'] * 10 + ['space']:
        d.key(key)
    third = (second[0] - 100, second[1])
    # The centre is the mean of the three points' coordinates, rounded (a mean of three whole
    # numbers is never halfway between two): about 13 pixels left of point 1 and 13 below it,
    # wherever the crosshair started, so point 1 is nearest. Its Z, the mean of 10, 10 and 5,
    # is 8, whose marker is as large as the points'.
    centre = tuple(round(sum(c) / 3) for c in zip(first, second, third))
    middle = user_path.DIAMETER // 2
    d.key('alt+f')
    d.expect_panel("Find's circles by Alt+F",
                   marker_checks('nearest point 1', first, user_path.DIAMETER, layout.RED) +
                   marker_checks('point 2', second, user_path.DIAMETER, layout.WHITE) +
                   marker_checks('point 3', third, user_path.DIAMETER, layout.WHITE) +
                   [('centre fill', centre[0] + middle, centre[1] + middle, layout.GREEN)])
    # The small texts of the bottom panel as Windows draws them: the answer and the read-out.
    d.expect_look('bottom-panel',
                  Box(points.client[0], points.client[1] + layout.DRAWING_PANEL_H, layout.POINTS_W,
                      layout.POINTS_H - layout.DRAWING_PANEL_H), 'bottom-panel-after-Find.png')
    d.key('alt+c')
    d.expect_panel('cleared by Alt+C',
                   [('panel where a point was', x + middle, y + middle, layout.PANEL)
                    for x, y in (first, second, third, centre)])
    d.key('alt+a')
    about = d.about_window(main)
    d.key('Escape')
    if not poll(5, lambda: not d.viewable(about.handle)):
        raise Failure('the about window did not close on Esc')
    print('ok: the about window closed on Esc')
    d.about = None
    d.close_main(main)
    status = d.wait_exit(30)
    if status != 0:
        raise Failure(f'expected exit code 0 after closing the main window, found {status}: '
                      f'{d.log_tail()}')
    print('ok: the program ended with exit code 0')


def main():
    if len(sys.argv) != 10 or sys.argv[1] not in ('mouse', 'keyboard'):
        sys.exit(__doc__)
    desktop = None
    try:
        desktop = WineDesktop(*sys.argv[2:])
        if sys.argv[1] == 'mouse':
            user_path.run(desktop)
        else:
            keyboard_path(desktop)
        desktop.expect_fonts_loaded()
        desktop.expect_libraries_from_folder()
    except Failure as error:
        print(f'FAIL: {error}', file=sys.stderr)
        return 1
    finally:
        if desktop is not None:
            desktop.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())
