#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition in Debian's headless Chromium, driven through the DevTools protocol
(cdp.py) with the mouse and keyboard input a user's browser gets: the user's path
(tests/e2e/user_path.py) and the keyboard's path (tests/windows/wine_desktop.keyboard_path)
walked on the page, one after the other (the page's restart button starts the second); or the
accessible page and its live region.

The page is a desktop of its own: each window is a `div.qt-window` in the open shadow root of Qt's
container, with its title bar drawn in the page and its client area a canvas; the page's notice
says that the program has ended. Besides the paths' own checks: each window's client size and
place (the designed one, moved down where its title bar would leave the page, as Qt's browser
platform keeps it), its title, the owned windows above the main window also when it is clicked,
a box's caption and the windows it blocks, the looks of the windows' client areas against the
look references, and the page's end notice, whose restart button starts the program again.

usage: browser_desktop.py http|file paths|accessible PACKAGE LOOK WORK
  PACKAGE: build/web/package of scripts/web-package.sh (its folder centroid/ and the zip)
  LOOK: tests/look; WORK: a folder for the run's files (kept pictures of a failure)
  http: the folder served by `python3 -m http.server --bind 127.0.0.1 PORT`, as the README says;
  file: the zip unpacked and its page opened from disk.
"""
import glob
import os
import shutil
import socket
import struct
import subprocess
import sys
import time
import zipfile
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, '..', 'e2e'), os.path.join(here, '..', 'windows')]
import cdp  # noqa: E402
import layout  # noqa: E402
import user_path  # noqa: E402
import wine_desktop  # noqa: E402
from user_path import HEIGHT, REST, WIDTH, Box, Desktop, Failure, Window  # noqa: E402
from x11_desktop import ABOUT_TITLE, MAIN_TITLE, POINTS_TITLE, poll  # noqa: E402

ERRORS = (cdp.ProtocolError,)
# The caption the title rule gives a program with no file name.
TITLE = 'centroid'
ENDED = 'Программа завершена.'
# The look references the windows' client areas are compared with: the page's own, since Qt in
# the browser draws the same texts in the same face with a few pixels of each glyph's edge
# otherwise than on Debian 13 (thousands of pixels in each window). With CENTROID_LOOK_UPDATE=1
# each region, once two screenshots agree, is written there instead
# (scripts/update-look-references.sh web).
LOOK_SET = 'web-chromium'
UPDATE = os.environ.get('CENTROID_LOOK_UPDATE') == '1'

# The page's windows, top first: each one's handle (its element's id), title, classes, place in
# the stacking (z-index), and its frame's and client area's boxes in the page.
WINDOWS = r'''(() => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  if (!root) return [];
  const box = (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
  return [...root.querySelectorAll('div.qt-window')]
    .filter((w) => getComputedStyle(w).display !== 'none')
    .map((w) => ({ handle: w.id, title: w.querySelector('.window-name')?.textContent ?? '',
      classes: [...w.classList], z: Number(getComputedStyle(w).zIndex), frame: box(w),
      client: box(w.querySelector('canvas')),
      close: [...w.querySelectorAll('.title-bar .image-button')].map(box).pop() ?? null }))
    .sort((a, b) => b.z - a.z);
})()'''
NOTICE = r'''(() => { const e = document.getElementById('ended');
  return e.hidden ? null : document.getElementById('ended-text').textContent; })()'''

# Closed in turn with each key that closes a box.
BOX_KEYS = ('Enter', 'Space', 'Escape')
# xdotool's key names, as the paths give them, to the browser's.
KEY_NAMES = {'BackSpace': 'Backspace', 'Return': 'Enter', 'space': 'Space', 'Right': 'ArrowRight',
             'Left': 'ArrowLeft', 'Up': 'ArrowUp', 'Down': 'ArrowDown'}


# --- pictures: PNG read and written with the standard library ------------------------------

def png_pixels(data):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise Failure('not a PNG')
    at, idat = 8, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure(f'a PNG of depth {depth}, colour type {colour}, interlace '
                              f'{interlace}: not read here')
        elif kind == b'IDAT':
            idat += chunk
        at += 12 + length
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw, rows, previous = zlib.decompress(idat), [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else
                    bytes(b for x in range(width) for b in line[x * 4:x * 4 + 3]))
    return width, height, rows


def png_bytes(width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + \
            struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(b''.join(b'\0' + r for r in rows), 9))
            + chunk(b'IEND', b''))


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class BrowserDesktop(Desktop):
    # The page's windows can be dragged by their title bars, but the program places them where
    # they are dragged to as the platform does, not as a desktop's window manager would: there is
    # nothing of the desktop's to check, and the path's move is left out.
    moves_windows = False
    ended_hint = ' (the page says so)'

    def __init__(self, way, package, look, work):
        super().__init__(None, work)
        self.title = TITLE
        folder = os.path.join(package, 'centroid')
        zips = glob.glob(os.path.join(package, 'centroid-*-web.zip'))
        if not os.path.isfile(os.path.join(folder, 'index.html')) or len(zips) != 1:
            raise Failure(f'no browser package in {package} (its folder centroid/ and one '
                          'centroid-VERSION-web.zip): make it with scripts/web-package.sh')
        self.server = None
        if way == 'http':
            port = free_port()
            self.server = subprocess.Popen(
                [sys.executable, '-m', 'http.server', '--bind', '127.0.0.1', str(port)],
                cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not poll(10, lambda: self._accepts(port)):
                raise Failure(f'python3 -m http.server did not listen on port {port}')
            self.url = f'http://127.0.0.1:{port}/'
        else:
            unpacked = os.path.join(work, 'unpacked')
            shutil.rmtree(unpacked, ignore_errors=True)
            with zipfile.ZipFile(zips[0]) as archive:
                archive.extractall(unpacked)
            self.url = 'file://' + os.path.join(unpacked, 'centroid', 'index.html')
        self.references = os.path.join(look, LOOK_SET, 'scale1')
        self.browser = cdp.Browser(WIDTH, HEIGHT)
        # Every announcement the live region receives, in order, as a screen reader hears it.
        self.browser.call('Page.addScriptToEvaluateOnNewDocument', source=r'''
          globalThis.centroidHeard = [];
          document.addEventListener('DOMContentLoaded', () => {
            new MutationObserver((changes) => {
              for (const change of changes)
                for (const node of change.addedNodes)
                  if (node.textContent) centroidHeard.push(node.textContent);
            }).observe(document.getElementById('announcements'), { childList: true });
          });''')
        self.main = self.points = self.about = None
        self.started = False
        self.boxes = 0

    @staticmethod
    def _accepts(port):
        try:
            socket.create_connection(('127.0.0.1', port), 1).close()
            return True
        except OSError:
            return False

    # --- the page ---------------------------------------------------------------------------

    def windows(self):
        return self.browser.evaluate(WINDOWS)

    def window_at(self, x, y):
        """The handle of the window that takes a click at (x, y) in the page."""
        return self.browser.evaluate(
            "document.querySelector('#qt-shadow-container')?.shadowRoot"
            f".elementFromPoint({x}, {y})?.closest('.qt-window')?.id ?? null")

    def window(self, handle):
        return next((w for w in self.windows() if w['handle'] == handle), None)

    def check_running(self, when):
        notice = self.browser.evaluate(NOTICE)
        if notice is not None:
            raise Failure(f'the program ended {when}: the page says "{notice}"')
        errors = [e['params']['exceptionDetails'] for e in self.browser.events
                  if e.get('method') == 'Runtime.exceptionThrown']
        if errors:
            raise Failure(f'the page threw {when}: {errors[0].get("exception", errors[0])}')

    def log_tail(self):
        lines = [' '.join(str(a.get('value', a.get('description', ''))) for a in
                          e['params'].get('args', []))
                 for e in self.browser.events if e.get('method') == 'Runtime.consoleAPICalled']
        return ' | '.join(lines[-3:])

    def keep(self, name, box=None):
        path = os.path.join(self.work, f'{name}.png')
        with open(path, 'wb') as kept:
            kept.write(self.browser.screenshot(box and (box.x, box.y, box.w, box.h)))
        return path

    def screenshot(self, box):
        return png_pixels(self.browser.screenshot((box.x, box.y, box.w, box.h)))

    # --- input ------------------------------------------------------------------------------

    def click(self, x, y):
        self.browser.click(x, y)
        self.browser.mouse('mouseMoved', *REST)

    def key(self, name):
        *modifiers, key = name.split('+')
        self.browser.key(KEY_NAMES.get(key, key), [m.capitalize() for m in modifiers])

    def type(self, text):
        for character in text:
            self.browser.key(character)

    # --- windows ----------------------------------------------------------------------------

    def start(self):
        if not self.started:
            self.browser.navigate(self.url)
        self.started = False
        self.main = self.points = self.about = None

    def program_windows(self):
        return [w.handle for w in (self.main, self.points, self.about) if w is not None]

    def find_window(self, title, what, seconds=30):
        """The one shown window with that title, once its client area has a size."""
        found = []

        def shown():
            try:
                found[:] = [w for w in self.windows() if w['title'] == title and w['client'][2]]
            except cdp.ProtocolError:
                found[:] = []  # the page is still loading
            return len(found) == 1

        if not poll(seconds, shown):
            raise Failure(f'{what}: expected one window "{title}" within {seconds} s, found '
                          f'{len(found)} (see {self.keep("no-" + what.replace(" ", "-"))})')
        return found[0]

    def expect_place(self, title, what, place, size):
        """The window's title, its client size, and its client corner at the designed place;
        Qt's browser platform moves a window down so far that its title bar starts inside the
        page."""
        seen = {}

        def in_place():
            seen.update(self.find_window(title, what))
            x, y, w, h = seen['client']
            top = y - seen['frame'][1]  # the frame's border and title bar
            return (x, y, w, h) == (place[0], max(place[1], top), *size)

        if not poll(5, in_place):
            raise Failure(f'{what}: expected a client area of {size[0]}x{size[1]} at {place} '
                          f'(lower where its title bar would leave the page), found it at '
                          f'{seen["client"]}, its frame at {seen["frame"]}')
        x, y, w, h = (int(v) for v in seen['client'])
        print(f'ok: {what} "{title}": client {w}x{h} at ({x},{y}), frame at '
              f'({seen["frame"][0]:.0f},{seen["frame"][1]:.0f})')
        window = Window(Box(x, y, w, h), (x, y), seen['handle'])
        window.close = seen['close']
        return window

    def expect_look(self, name, box, reference):
        """Takes screenshots until the page's region `box` equals the reference's top-left
        region of that size, for up to 5 s; then fails with the number of differing pixels and
        keeps both and a picture of the difference."""
        path = os.path.join(self.references, reference)
        if UPDATE:
            return self.update_look(name, box, path)
        if not os.path.isfile(path):
            raise Failure(f'no reference picture {path}')
        with open(path, 'rb') as file:
            ref_w, ref_h, ref_rows = png_pixels(file.read())
        if (ref_w, ref_h) < (box.w, box.h):
            raise Failure(f'{name}: the reference {reference} is {ref_w}x{ref_h}, smaller than '
                          f'the region {box}')
        wanted = [row[:box.w * 3] for row in ref_rows[:box.h]]
        deadline = time.monotonic() + 5
        while True:
            _, _, rows = self.screenshot(box)
            differing = sum(1 for a, b in zip(rows, wanted) if a != b for x in range(box.w)
                            if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3])
            if not differing:
                print(f'ok: {name} looks as in {LOOK_SET}/{reference}')
                return
            if time.monotonic() > deadline:
                diff = [bytes(v for x in range(box.w) for v in
                              ((255, 0, 0) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3] else
                               tuple(c // 3 + 170 for c in a[x * 3:x * 3 + 3])))
                        for a, b in zip(rows, wanted)]
                for suffix, picture in (('', rows), ('-reference', wanted), ('-diff', diff)):
                    with open(os.path.join(self.work, f'{name}{suffix}.png'), 'wb') as file:
                        file.write(png_bytes(box.w, box.h, picture))
                raise Failure(f'{name}: {differing} of {box.w * box.h} pixels differ from '
                              f'{LOOK_SET}/{reference} (see {self.work}/{name}.png, '
                              f'{name}-reference.png, {name}-diff.png)')
            time.sleep(0.1)

    def update_look(self, name, box, path):
        shot = poll(5, lambda: (lambda a, b: a == b and a)(self.screenshot(box),
                                                           self.screenshot(box)))
        if not shot:
            raise Failure(f'{name}: the region {box} does not hold still for a reference')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as file:
            file.write(png_bytes(*shot))
        print(f'note: {name} written to {path}')

    def expect_owned_above(self, what):
        """Each shown window but the main window lies above it in the page's stacking, within
        a moment."""
        stacking, below = {}, []

        def above():
            stacking.update({w['handle']: w['z'] for w in self.windows()})
            main = stacking.get(self.main.handle)
            below[:] = [h for h in self.program_windows() if h != self.main.handle and
                        stacking.get(h, -1) <= main]
            return not below

        if not poll(3, above):
            raise Failure(f'{what}: window(s) {below} lie below the main window (stacking: '
                          f'{stacking}) (see {self.keep("stacking")})')

    def expect_kept_above(self, what):
        """A click on the main window's task text makes the main window active, and the windows
        it owns stay above it."""
        self.expect_owned_above(what)
        if not self.click_main:
            return
        self.click(self.main.client[0] + 160, self.main.client[1] + 150)
        if not poll(5, lambda: 'inactive' not in self.window(self.main.handle)['classes']):
            raise Failure(f'{what}: a click on the main window did not make it active')
        self.expect_owned_above(f'{what}, after a click on the main window')
        print(f'ok: {what}: kept above the main window when the main window is clicked')

    click_main = True

    def main_window(self):
        self.main = self.expect_place(MAIN_TITLE, 'main window', (layout.MAIN_X, layout.MAIN_Y),
                                      (layout.MAIN_W, layout.MAIN_H))
        shown = [w['title'] for w in self.windows()]
        if shown != [MAIN_TITLE]:
            raise Failure(f'at start-up the page shows the windows {shown}, expected the main '
                          'window alone')
        self.expect_look('main-window', self.main, 'main-window-at-start-up.png')
        return self.main

    def points_window(self, main, what, place=None):
        self.points = self.expect_place(POINTS_TITLE, what, (layout.POINTS_X, layout.POINTS_Y),
                                        (layout.POINTS_W, layout.POINTS_H))
        if self.about is None and not self.points_seen:
            # The toolbar's states after Start, and the empty point entry window.
            self.expect_look('main-window-after-Start', self.main, 'main-window-after-Start.png')
            self.expect_look('point-entry-window', self.points, 'point-entry-window-empty.png')
        self.points_seen = True
        self.expect_kept_above(what)
        return self.points

    points_seen = False

    def about_window(self, main):
        self.about = self.expect_place(ABOUT_TITLE, 'about window',
                                       (layout.ABOUT_WINDOW_X, layout.ABOUT_WINDOW_Y),
                                       (layout.ABOUT_W, layout.ABOUT_H))
        self.expect_look('about-window', self.about, 'about-window.png')
        self.expect_kept_above('about window')
        return self.about

    def viewable(self, handle):
        return self.window(handle) is not None

    def close_by_button(self, window, what):
        """A click on the close button of the window's title bar; the window goes."""
        # A box that blocked the window has closed, but the page may still show it blocked a
        # moment longer, its title bar's buttons taking no click.
        poll(5, lambda: 'blocked' not in (self.window(window.handle) or {}).get('classes', []))
        x, y, w, h = window.close
        x, y = x + w / 2, y + h / 2
        if self.window_at(x, y) != window.handle:
            # Another window came above it (the point entry window does, when it is made active
            # again after a box closes): the user brings it up by its title bar first.
            print(f'note: the {what}\'s close button lies under window {self.window_at(x, y)}: '
                  'its title bar clicked first')
            self.click(window.x + 60, window.y - 11)
        self.click(x, y)
        if not poll(5, lambda: not self.viewable(window.handle)):
            raise Failure(f'the {what} did not close by its close button '
                          f'(see {self.keep("not-closed")})')

    def close_window(self, window, what):
        self.close_by_button(window, what)
        self.check_running(f'when the {what} was closed')
        print(f'ok: the {what} closed by its close button')
        if window is self.about:
            self.about = None

    def close_main(self, main):
        x, y, w, h = main.close
        self.click(x + w / 2, y + h / 2)

    def settled(self, when):
        pass

    def wait_exit(self, seconds):
        """The page's notice that the program has ended, with its restart button focused."""
        notice = poll(seconds, lambda: self.browser.evaluate(NOTICE))
        if notice is None:
            raise Failure(f'the page does not say within {seconds} s that the program ended '
                          f'(see {self.keep("still-running")})')
        if notice != ENDED:
            raise Failure(f'the page says "{notice}", expected "{ENDED}"')
        focused = self.browser.evaluate('document.activeElement?.id')
        if focused != 'restart':
            raise Failure(f'the end notice is shown with the focus on "{focused}", not on its '
                          'restart button')
        print(f'ok: the page says "{notice}", its restart button focused')
        return 0

    def restart(self):
        """The restart button, clicked, starts the program again."""
        x, y, w, h = self.browser.evaluate(
            "(() => { const r = document.getElementById('restart').getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]; })()")
        self.browser.events.clear()
        self.click(x + w / 2, y + h / 2)
        self.started = True
        self.boxes = 0
        self.points_seen = False

    # --- boxes and tooltips -----------------------------------------------------------------

    def box(self, owner, owner_name, caption, what, looks=False):
        """The box: a window of its own with that caption, above every other, which blocks each
        of the program's windows."""
        found = []

        def shown():
            found[:] = [w for w in self.windows()
                        if w['handle'] not in self.program_windows() and 'has-title' in w['classes']]
            return len(found) == 1

        if not poll(10, shown):
            raise Failure(f'{what}: expected one box, found {[w["title"] for w in found]} '
                          f'(see {self.keep("no-box")})')
        box = found[0]
        if box['title'] != caption:
            raise Failure(f'{what}: the box\'s caption is "{box["title"]}", expected "{caption}"')
        windows = self.windows()
        if windows[0]['handle'] != box['handle']:
            raise Failure(f'{what}: the box is not above every window: {windows}')
        free = [w['title'] for w in windows if w['handle'] in self.program_windows() and
                'blocked' not in w['classes']]
        if free:
            raise Failure(f'{what}: the box does not block {free}')
        x, y, w, h = (int(v) for v in box['client'])
        print(f'ok: {what}: box "{caption}", client {w}x{h} at ({x},{y}), above the program\'s '
              'windows, which it blocks')
        found = Window(Box(x, y, w, h), (x, y), box['handle'])
        if looks:
            self.expect_look('box', found, 'box-for-Find-with-fewer-than-3-points.png')
        return found

    def click_blocked(self, box, spot):
        self.click(*spot)
        if not self.viewable(box.handle) or self.windows()[0]['handle'] != box.handle:
            raise Failure('a click on the point entry window that the box blocks hid the box')
        print('ok: a click on the panel the box blocks, with the box still open above it')
        # That click took the page's keyboard focus from the box, whose keys then reach nobody
        # (Qt 6.8; a click on the box's title bar or bare corner does not give it back): a click
        # on the box's text does, as a user would do.
        self.click(box.x + box.w // 2, box.y + 17)

    def close_box(self, box, what):
        key = BOX_KEYS[self.boxes % len(BOX_KEYS)]
        self.boxes += 1
        self.browser.key(key)
        if not poll(5, lambda: not self.viewable(box.handle)):
            raise Failure(f'{what}: the box did not close on {key} (see {self.keep("box-open")})')
        print(f'ok: {what}: the box closed on {key}')
        # The window the box belonged to is active again, below the windows it owns, also once
        # the platform has raised it (a moment after the box went).
        time.sleep(0.3)
        self.expect_owned_above(f'{what}, after its box closed')

    def expect_panel(self, what, checks):
        """Takes screenshots of the point entry window's client area until each drawing panel
        pixel has its colour, for up to 5 s, then reports every pixel that does not."""
        deadline = time.monotonic() + 5
        while True:
            width, _, rows = self.screenshot(self.points)
            wrong = [f'{label} at panel ({x},{y}): expected RGB {colour}, found '
                     f'{tuple(rows[y][x * 3:x * 3 + 3])}'
                     for label, x, y, colour in checks if tuple(rows[y][x * 3:x * 3 + 3]) != colour]
            if not wrong:
                print(f'ok: {what}')
                return
            if time.monotonic() > deadline:
                raise Failure(f'{what}: the panel does not show what was expected (see '
                              f'{self.keep(what.replace(" ", "-"), self.points)}): '
                              + '; '.join(wrong))
            time.sleep(0.1)

    def show_tooltip(self, at, label, active, when):
        """The pointer rests on the marker: a window of the program with no frame shows."""
        if 'inactive' in self.window(active.handle)['classes']:
            raise Failure(f'the window expected active for the tooltip of {label} is not '
                          f'({when})')
        self.browser.mouse('mouseMoved', *at)

        def shown():
            return next((w for w in self.windows() if 'has-border' not in w['classes']), None)

        tip = poll(5, shown)
        if tip is None:
            raise Failure(f'no tooltip over {label} {when} (see {self.keep("no-tooltip")})')
        x, y, w, h = (int(v) for v in tip['client'])
        return Window(Box(x, y, w, h), None, tip['handle'])

    def tooltip_gone(self, tip, label):
        self.browser.mouse('mouseMoved', *REST)
        if not poll(5, lambda: not self.viewable(tip.handle)):
            raise Failure(f'the tooltip of {label} stayed after the pointer left')
        print(f'ok: the tooltip of {label} went when the pointer left')

    def stop(self):
        self.browser.close()
        if self.server:
            self.server.kill()
            self.server.wait()


def paths(d):
    """The user's path, the page's restart, then the keyboard's path."""
    user_path.run(d)
    d.restart()
    wine_desktop.keyboard_path(d)


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ('http', 'file') or \
            sys.argv[2] not in ('paths', 'accessible'):
        sys.exit(__doc__)
    way, what, package, look, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    desktop = None
    try:
        desktop = BrowserDesktop(way, package, look, work)
        started = time.monotonic()
        if what == 'paths':
            paths(desktop)
        else:
            import accessible_page
            accessible_page.run(desktop)
        print(f'ok: {what} on the page {desktop.url} in {time.monotonic() - started:.1f} s')
    except (Failure, *ERRORS) as error:
        print(f'FAIL: {error}', file=sys.stderr)
        return 1
    finally:
        if desktop is not None:
            desktop.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())
