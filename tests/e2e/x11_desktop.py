# SPDX-License-Identifier: GPL-3.0-or-later
"""The user's path (user_path.py) on X11: Xvfb alone, or a desktop with a real window manager
(openbox on Xvfb, mutter through its XWayland), in the X display of the environment.

The program gets real X input (xdotool, XTEST); its windows are found by their titles and read
with xwininfo, xprop and import. Besides the path's own checks: each window's place (its frame
corner under a window manager, its client corner without one) and client size, each window and
box transient for its owner and the main window alone at taskbar level, a box's caption and its
place in the screen's middle. Under a window manager also the actions it offers, the border each
window asks for, the boxes kept active on top when the windows they block are clicked, and the
window a tooltip shows over. On Xvfb alone also that the main window and a message box's text
look as in the look tests' reference images of this release.
"""
import os
import re
import subprocess
import time

import layout
from user_path import BLOCKED_SPOTS, HEIGHT, REST, WIDTH, Box, Desktop, Failure, Window

ERRORS = ()
MAIN_TITLE, POINTS_TITLE, ABOUT_TITLE = 'Задача о центре тяжести', 'Points', 'О программе'
# The designed places (layout.env): each window's frame corner on the screen and its client size.
MAIN_FRAME, MAIN_SIZE = (layout.MAIN_X, layout.MAIN_Y), (layout.MAIN_W, layout.MAIN_H)
POINTS_FRAME, POINTS_SIZE = (layout.POINTS_X, layout.POINTS_Y), (layout.POINTS_W, layout.POINTS_H)
ABOUT_FRAME = (layout.ABOUT_WINDOW_X, layout.ABOUT_WINDOW_Y)
ABOUT_SIZE = (layout.ABOUT_W, layout.ABOUT_H)
# A one-line message box's text lies in its top 30 rows, above its button.
BOX_TEXT_ROWS = 30
BOX_REFERENCE = 'box-for-Find-with-fewer-than-3-points.png'


def poll(seconds, condition):
    """Runs condition() until it returns something true, for up to `seconds`; returns that,
    or None. A bounded wait for a condition that no event announces."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result or None
        time.sleep(0.05)


def output(*command):
    """What the command printed, or '' when it failed."""
    done = subprocess.run(command, capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else ''


def property_text(window, name):
    return output('xprop', '-id', str(window), name)


def window_ids(text):
    """The window ids in xprop's text."""
    return [int(word, 0) for word in re.findall(r'0x[0-9a-fA-F]+', text)]


def searched(*criteria):
    """The windows xdotool finds, by their ids."""
    return [int(word) for word in output('xdotool', 'search', *criteria).split()]


class X11Desktop(Desktop):
    moves_windows = True

    def __init__(self, desktop, program, close_window, wm_sync, work, references, look_missing):
        super().__init__(program, work)
        self.desktop = desktop
        self.close_helper, self.wm_sync = close_window, wm_sync
        self.references, self.look_missing = references, look_missing
        self.managed = desktop != 'xvfb'
        self.title = os.path.basename(program)
        self.main = self.points = self.about = None

    # --- input and screen -----------------------------------------------------------------

    def click(self, x, y):
        subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', '1',
                        'mousemove', str(REST[0]), str(REST[1])], check=True)

    def key(self, name):
        subprocess.run(['xdotool', 'key', '--clearmodifiers', name], check=True)

    def type(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '20', text], check=True)

    def screenshot(self, window):
        """(width, height, RGB rows) of the window's client area, or None when it cannot be read."""
        done = subprocess.run(['import', '-window', str(window), '-depth', '8', 'ppm:-'],
                              capture_output=True)
        header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', done.stdout)
        if done.returncode != 0 or not header:
            return None
        return int(header[1]), int(header[2]), done.stdout[header.end():]

    def keep(self, shot, name):
        path = os.path.join(self.work, f'{name}.ppm')
        with open(path, 'wb') as kept:
            kept.write(b'P6 %d %d 255\n' % shot[:2] + shot[2])
        return path

    def expect_panel(self, what, checks):
        """Takes screenshots of the point entry window until each drawing panel pixel (panel
        coordinates, which are the window's client coordinates) has its colour, for up to 5 s,
        then reports every pixel that does not."""
        deadline = time.monotonic() + 5
        while True:
            shot, wrong = self.screenshot(self.points.handle), []
            if shot is None:
                wrong.append('no screenshot of the point entry window')
            else:
                width, _, data = shot
                for label, x, y, colour in checks:
                    i = (y * width + x) * 3
                    found = tuple(data[i:i + 3])
                    if found != colour:
                        wrong.append(f'{label} at panel ({x},{y}): expected RGB {colour}, '
                                     f'found {found}')
            if not wrong:
                print(f'ok: {what}')
                return
            if time.monotonic() > deadline:
                kept = f' (see {self.keep(shot, what.replace(" ", "-"))})' if shot else ''
                raise Failure(f'{what}: the panel does not show what was expected{kept}: '
                              + '; '.join(wrong))
            time.sleep(0.1)

    # --- windows --------------------------------------------------------------------------

    def client_box(self, window):
        """The client area on the screen, or None when the window is gone."""
        fields = dict(re.findall(r'^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):'
                                 r'\s*(-?\d+)', output('xwininfo', '-id', str(window)), re.M))
        if len(fields) != 4:
            return None
        return Box(int(fields['Absolute upper-left X']), int(fields['Absolute upper-left Y']),
                   int(fields['Width']), int(fields['Height']))

    def viewable(self, window):
        return 'IsViewable' in output('xwininfo', '-id', str(window))

    def window_manager_ready(self):
        return 'window id' in output('xprop', '-root', '_NET_SUPPORTING_WM_CHECK')

    def client_windows(self, ids):
        """Those of the windows that are clients: under a window manager, the windows in its
        client list (its own windows left out, such as the frames that mutter 48 draws with an
        X client of its own, which carry their client's title); with none, all of them."""
        if not self.window_manager_ready():
            return ids
        managed = window_ids(output('xprop', '-root', '-notype', '_NET_CLIENT_LIST'))
        return [i for i in ids if i in managed]

    def window_by_title(self, title):
        """Waits for the one visible client window with that caption."""
        def found():
            return self.client_windows(searched('--onlyvisible', '--name', f'^{title}$'))

        # A window manager lists a new window some time after it is mapped.
        windows = poll(10, found)
        if not windows:
            raise Failure(f'no visible window "{title}" within 10 s')
        if len(windows) > 1:
            raise Failure(f'more than one window "{title}": {windows}')
        return windows[0]

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager drew around the window
        (none with no window manager)."""
        if not self.managed:
            return (0, 0, 0, 0)
        text = poll(5, lambda: '=' in property_text(window, '_NET_FRAME_EXTENTS') and
                    property_text(window, '_NET_FRAME_EXTENTS'))
        if not text:
            raise Failure(f'the window manager set no _NET_FRAME_EXTENTS on window {window}')
        return tuple(int(v) for v in text.split('=')[1].split(','))

    def expect_place(self, window, what, frame, size):
        """The frame's corner and the client size (with no window manager, the client's
        corner); returns the window with its client area."""
        left, right, top, bottom = self.frame_extents(window)
        seen = []

        # The window manager may still be moving the frame into place after mapping it.
        def in_place():
            box = self.client_box(window)
            seen[:] = [box]
            return box and (box.x - left, box.y - top) == frame and (box.w, box.h) == size

        if not poll(5, in_place):
            box = seen[0]
            raise Failure(f'{what}: expected the frame at {frame} around a client of '
                          f'{size[0]}x{size[1]}, found the client {box} (frame extents '
                          f'{left},{right},{top},{bottom})')
        if self.managed:
            print(f'ok: {what}: frame at {frame}, extents left {left} right {right} top {top} '
                  f'bottom {bottom}, client {size[0]}x{size[1]}')
        else:
            print(f'ok: {what}: client {size[0]}x{size[1]} at {frame}')
        box = seen[0]
        return Window(box, (box.x, box.y), window)

    def transient_for(self, window):
        ids = window_ids(property_text(window, 'WM_TRANSIENT_FOR').partition('#')[2])
        return ids[0] if ids else None

    def program_windows(self):
        return [w.handle for w in (self.main, self.points, self.about) if w is not None]

    def client_list(self):
        """The window manager's list of managed windows; with no window manager, those of the
        program's windows that are shown."""
        if not self.managed:
            return [w for w in self.program_windows() if self.viewable(w)]
        return window_ids(output('xprop', '-root', '_NET_CLIENT_LIST').partition('#')[2])

    def expect_one_taskbar_window(self, count):
        """Of the program's managed windows only the main window has no owner; every other one
        is transient for the main window."""
        seen, owned = 0, []
        for window in self.client_list():
            if window not in self.program_windows():
                continue
            seen += 1
            owner = self.transient_for(window)
            if window == self.main.handle:
                if owner is not None:
                    raise Failure(f'the main window is transient for window {owner}')
            else:
                name = output('xdotool', 'getwindowname', str(window)).strip()
                if owner != self.main.handle:
                    raise Failure(f'window {window} ({name}) is not transient for the main '
                                  f'window (WM_TRANSIENT_FOR: {owner})')
                owned.append(name)
        if seen != count:
            where = '_NET_CLIENT_LIST' if self.managed else 'the shown windows'
            raise Failure(f"expected {count} of the program's windows in {where}, found {seen}")
        print(f"ok: one taskbar-level window; transient for it: {' '.join(owned) or 'none'}")

    def expect_actions(self, window, what, *actions):
        """The window manager offers what the window's border asks for."""
        if not self.managed:
            return
        offered = property_text(window, '_NET_WM_ALLOWED_ACTIONS')
        missing = [a for a in actions if f'_NET_WM_ACTION_{a}' not in offered]
        if missing:
            raise Failure(f"{what}: {self.desktop} does not offer {' '.join(missing)}: {offered}")
        print(f"ok: {what}: {self.desktop} offers {' '.join(actions)}")

    def expect_main_border(self, window, what):
        """The window asks for the border of the main window (title, system menu, minimise,
        maximise and close boxes, resizable), through the Motif hints Qt writes."""
        hints = property_text(window, '_MOTIF_WM_HINTS').partition('= ')[2].strip()
        main_hints = property_text(self.main.handle, '_MOTIF_WM_HINTS').partition('= ')[2].strip()
        if hints != main_hints:
            raise Failure(f'{what} asks for another border than the main window: {hints} '
                          f'against {main_hints}')
        print(f"ok: {what} asks for the main window's border (Motif hints {hints})")

    def expect_look(self, name, box, reference):
        """Takes screenshots until the screen's region `box` equals the reference picture's
        top-left region of that size, for up to 5 s; then fails with the number of differing
        pixels and keeps both regions and their difference. Without references, keeps the
        region once two screenshots in a row show it alike, as a picture to make one from."""
        file = lambda suffix: os.path.join(self.work, f'{name}{suffix}.png')  # noqa: E731
        crop = f'{box.w}x{box.h}+{box.x}+{box.y}'
        if not self.references:
            def region(suffix):
                subprocess.run(['import', '-window', 'root', file(suffix)], check=True)
                subprocess.run(['convert', file(suffix), '-crop', crop, '+repage',
                                file(suffix)], check=True)
                return file(suffix)

            region('-region')
            for _ in range(50):
                time.sleep(0.1)
                done = subprocess.run(['compare', '-metric', 'AE', file('-region'),
                                       region('-again'), os.devnull],
                                      capture_output=True, text=True)
                if done.stderr.strip() == '0':
                    break
                os.replace(file('-again'), file('-region'))
            print(f'SKIP: {name} not compared: {self.look_missing} (its picture: '
                  f'{file("-region")})')
            return
        reference_path = os.path.join(self.references, reference)
        if not os.path.isfile(reference_path):
            raise Failure(f'no reference picture {reference_path}')
        subprocess.run(['convert', reference_path, '-crop', f'{box.w}x{box.h}+0+0', '+repage',
                        file('-reference')], check=True)
        deadline = time.monotonic() + 5
        while True:
            subprocess.run(['import', '-window', 'root', file('')], check=True)
            subprocess.run(['convert', file(''), '-crop', crop, '+repage', file('-region')],
                           check=True)
            done = subprocess.run(['compare', '-metric', 'AE', file('-region'),
                                   file('-reference'), file('-diff')],
                                  capture_output=True, text=True)
            differing = done.stderr.strip()
            if differing == '0':
                break
            if time.monotonic() > deadline:
                raise Failure(f'{name}: {differing} of {box.w * box.h} pixels differ from '
                              f'{reference} (see {file("-region")}, {name}-reference.png, '
                              f'{name}-diff.png)')
            time.sleep(0.1)
        print(f'ok: {name} looks as in {reference}')

    # --- the program's windows --------------------------------------------------------------

    def start(self):
        self.launch('xcb')

    def main_window(self):
        self.main = self.expect_place(self.window_by_title(MAIN_TITLE), 'main window',
                                      MAIN_FRAME, MAIN_SIZE)
        self.expect_actions(self.main.handle, 'main window', 'MOVE', 'RESIZE', 'MINIMIZE',
                            'MAXIMIZE_HORZ', 'MAXIMIZE_VERT', 'CLOSE')
        self.expect_one_taskbar_window(1)
        # The task text and the toolbar captions in the windows' font at their sizes, the
        # style's flat buttons: the whole client area as the look test renders it.
        if self.desktop == 'xvfb':
            self.expect_look('main-window', Box(*self.main.client, *MAIN_SIZE),
                             'main-window-at-start-up.png')
        return self.main

    def points_window(self, main, what, place=POINTS_FRAME):
        self.points = self.expect_place(self.window_by_title(POINTS_TITLE), what, place,
                                        POINTS_SIZE)
        self.expect_one_taskbar_window(2 if self.about is None else 3)
        self.expect_main_border(self.points.handle, what)
        # mutter offers neither minimising nor maximising for a window it keeps off the
        # taskbar (a transient dialog); openbox offers both, as the window's border asks.
        if self.desktop == 'openbox':
            self.expect_actions(self.points.handle, what, 'MOVE', 'RESIZE', 'MINIMIZE',
                                'MAXIMIZE_HORZ', 'CLOSE')
        else:
            self.expect_actions(self.points.handle, what, 'MOVE', 'RESIZE', 'CLOSE')
        return self.points

    def about_window(self, main):
        self.about = self.expect_place(self.window_by_title(ABOUT_TITLE), 'about window',
                                       ABOUT_FRAME, ABOUT_SIZE)
        self.expect_one_taskbar_window(3)
        self.expect_main_border(self.about.handle, 'about window')
        return self.about

    def move_window(self, window, place, what, main):
        subprocess.run(['xdotool', 'windowmove', str(window.handle), str(place[0]),
                        str(place[1])], check=True)
        moved = self.expect_place(window.handle, what, place, (window.w, window.h))
        self.expect_place(main.handle, 'main window after the move', MAIN_FRAME, MAIN_SIZE)
        if window is self.points:
            self.points = moved
        return moved

    def close_request(self, window, what):
        """As a user closes a window, with its frame's close box: WM_DELETE_WINDOW."""
        if subprocess.run([self.close_helper, str(window.handle)]).returncode != 0:
            raise Failure(f'could not send WM_DELETE_WINDOW to the {what}')

    def close_window(self, window, what):
        self.close_request(window, what)
        if not poll(5, lambda: not self.viewable(window.handle)):
            raise Failure(f'the {what} did not hide when closed')
        print(f'ok: the {what} hid when closed')
        if window is self.about:
            self.about = None

    def close_main(self, main):
        self.close_request(main, 'main window')

    def settled(self, when):
        pass

    # --- boxes and tooltips ---------------------------------------------------------------

    def box_window(self):
        """The one visible modal box, if there is one."""
        found = []
        for window in self.client_windows(searched('--onlyvisible', '--name', '.')):
            if window in self.program_windows():
                continue
            if '_NET_WM_STATE_MODAL' in property_text(window, '_NET_WM_STATE'):
                found.append(window)
        return found[0] if len(found) == 1 else None

    def box_on_top(self, box):
        """The box is the active window and lies above each of the program's windows."""
        active = window_ids(output('xprop', '-root', '_NET_ACTIVE_WINDOW').partition('#')[2])
        if active != [box.handle]:
            return False
        stacking = window_ids(output('xprop', '-root', '_NET_CLIENT_LIST_STACKING')
                              .partition('#')[2])  # bottom to top
        if box.handle not in stacking:
            return False
        above = stacking[stacking.index(box.handle) + 1:]
        return not any(w in above for w in (self.main.handle, self.points.handle))

    def expect_on_top(self, box, what, when):
        if not poll(5, lambda: self.box_on_top(box)):
            raise Failure(f'{what}: {when}, the box is not the active window on top of the '
                          "program's windows")

    def box(self, owner, owner_name, caption, what, looks=False):
        """A modal box with that caption is transient for the owner and centred on the screen
        (not on its owner). Under a window manager the desktop keeps it above every window it
        blocks and gives it the input, also when the user clicks one of those windows."""
        handle = poll(10, self.box_window)
        if handle is None:
            raise Failure(f'no message box for {what}')
        found = output('xdotool', 'getwindowname', str(handle)).rstrip('\n')
        if found != caption:
            raise Failure(f'{what}: the box\'s caption is "{found}", expected "{caption}"')
        owned_by = self.transient_for(handle)
        if owned_by != owner.handle:
            raise Failure(f'{what}: the box is not transient for the {owner_name} '
                          f'(WM_TRANSIENT_FOR: {owned_by})')
        client = self.client_box(handle)
        # Qt places a box as if its frame had the frame extents it guesses, which differ from
        # the real ones by some pixels: centred means within 50 pixels of the screen's centre.
        dx, dy = client.x + client.w // 2 - WIDTH // 2, client.y + client.h // 2 - HEIGHT // 2
        if dx * dx + dy * dy > 50 * 50:
            raise Failure(f"{what}: the box's middle is at ({client.x + client.w // 2},"
                          f"{client.y + client.h // 2}), not near the screen's centre")
        print(f'ok: {what}: box "{found}" transient for the {owner_name}, client {client}')
        box = Window(client, (client.x, client.y), handle)
        if looks and self.desktop == 'xvfb':
            self.box_looks(box)
        if self.managed:
            self.expect_on_top(box, what, 'when shown')
            spot = BLOCKED_SPOTS[0]
            self.click(self.points.client[0] + spot[0], self.points.client[1] + spot[1])
            self.click(self.main.client[0] + 160, self.main.client[1] + 150)
            self.sync_and_expect_on_top(box, what)
            print(f'ok: {what}: the box stays active on top when the windows it blocks are '
                  'clicked')
        return box

    def sync_and_expect_on_top(self, box, what):
        # Once the window manager has handled the clicks, the program may still move the input
        # back to the box: wait for the box to be on top again.
        if subprocess.run([self.wm_sync]).returncode != 0:
            raise Failure(f'{what}: no answer from the window manager after the clicks')
        self.expect_on_top(box, what, 'after clicks on the windows it blocks')

    def box_looks(self, box):
        """The box's text is in the font the program gives the application, so the box has the
        reference's width and its text rows (above the button, whose icon comes from the
        desktop's theme) match the reference's."""
        if self.references:
            reference = os.path.join(self.references, BOX_REFERENCE)
            width = output('identify', '-format', '%w', reference)
            if not width:
                raise Failure(f'no reference picture {reference}')
            if box.w != int(width):
                raise Failure(f'the box for Find with fewer than 3 points is {box.w} pixels wide, '
                              f'{width} in {BOX_REFERENCE}')
        self.expect_look('box-text', Box(box.x, box.y, box.w, BOX_TEXT_ROWS), BOX_REFERENCE)

    def click_blocked(self, box, spot):
        self.click(*spot)
        if self.managed:
            self.sync_and_expect_on_top(box, 'a click on the panel the box blocks')
        print('ok: a click on the panel the box blocks, with the box still open')

    def close_box(self, box, what):
        self.close_request(box, 'box')
        if not poll(5, lambda: not self.viewable(box.handle)):
            raise Failure(f'{what}: the box did not close')

    def active_window(self):
        ids = window_ids(output('xprop', '-root', '_NET_ACTIVE_WINDOW').partition('#')[2])
        return ids[0] if ids else None

    def show_tooltip(self, at, label, active, when):
        """The tooltip's window, shown while the given window is the active one."""
        if self.managed and not poll(5, lambda: self.active_window() == active.handle):
            raise Failure(f'the window expected active for the tooltip of {label} is not '
                          f'({when})')
        subprocess.run(['xdotool', 'mousemove', str(at[0]), str(at[1])], check=True)

        def shown():
            for window in searched('--onlyvisible', '--class', 'centroid'):
                if '_NET_WM_WINDOW_TYPE_TOOLTIP' in property_text(window, '_NET_WM_WINDOW_TYPE'):
                    return window
            return None

        tip = poll(5, shown)
        if tip is None:
            raise Failure(f'no tooltip over {label} {when}')
        return Window(self.client_box(tip), None, tip)

    def tooltip_gone(self, tip, label):
        """The tooltip hides by itself while the pointer rests."""
        if not poll(5, lambda: not self.viewable(tip.handle)):
            raise Failure(f'the tooltip of {label} did not hide while the pointer rested')
        subprocess.run(['xdotool', 'mousemove', str(REST[0]), str(REST[1])], check=True)
        print(f'ok: the tooltip of {label} hid by itself')

