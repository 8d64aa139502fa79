# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a screen reader reads it: Chromium's accessibility tree (DevTools'
Accessibility.getFullAXTree) and the page's live region, while the program is worked by mouse
and keyboard (browser_desktop.BrowserDesktop gives the operations).

The tree must hold the toolbar's four buttons by name, the task text, the Z box
by its name with its value, the drawing panel and each marker by name. The live region must
receive each announcement exactly once: a placement, each box's message, Find's answer (its
lines as sentences) and Clear's.
"""
import time

import layout
from user_path import P1, P2, P3, REFUSED, Failure, type_z
from x11_desktop import poll

# What the user must hear, stated here and not taken from the program.
TOO_FEW_POINTS = 'Множество не задано, минимум надо 3 точки'
Z_NOT_ABOVE_ZERO = 'Z должно быть больше 0'
EMPTY_Z = "'' is not a valid integer value."
CLEARED = 'Точки удалены'
BUTTONS = ('Start', 'Find', 'Clear', 'About')
Z_BOX, PANEL = 'Координата Z', 'Поле для точек'
# How long the live region is watched for a second announcement of the same step.
QUIET_S = 0.7


def tree(d):
    """The accessibility tree's nodes that a screen reader reads: (role, name, value,
    properties)."""
    nodes = []
    for node in d.browser.call('Accessibility.getFullAXTree')['nodes']:
        if node.get('ignored'):
            continue
        properties = {p['name']: p['value'].get('value') for p in node.get('properties', [])}
        nodes.append((node['role'].get('value'), node.get('name', {}).get('value', ''),
                      node.get('value', {}).get('value'), properties))
    return nodes


def expect_in_tree(d, what, match, seconds=5):
    """Waits for a node for which match(role, name, value, properties) is true."""
    found = poll(seconds, lambda: next((n for n in tree(d) if match(*n)), None))
    if found is None:
        named = sorted({f'{r} "{n}"' for r, n, _, _ in tree(d) if n})
        raise Failure(f'the accessibility tree lacks {what}; it names: {", ".join(named)}')
    print(f'ok: the accessibility tree has {what}: {found[0]} "{found[1]}"'
          f'{f" = {found[2]!r}" if found[2] is not None else ""}')
    return found


def expect_toolbar(d):
    """The toolbar's buttons by name. (Qt 6.8's mirror gives a button no disabled state: the
    toolbar's states are the look tests'.)"""
    for name in BUTTONS:
        expect_in_tree(d, f'the button "{name}"',
                       lambda r, n, v, p, name=name: r == 'button' and n == name)


class LiveRegion:
    """What the page's live region received since the last step."""

    def __init__(self, d):
        self.d, self.seen = d, 0

    def heard(self):
        return self.d.browser.evaluate('globalThis.centroidHeard ?? []')

    def expect(self, what, expected):
        """The live region receives `expected` (a list of texts) in order, each once, and
        nothing more while it is watched after them."""
        def arrived():
            return len(self.heard()) >= self.seen + len(expected)

        poll(5, arrived)
        time.sleep(QUIET_S)
        heard = self.heard()[self.seen:]
        self.seen += len(heard)
        if heard != expected:
            raise Failure(f'{what}: the live region received {heard}, expected {expected}')
        print(f'ok: {what}: the live region received {expected}')


def run(d):
    d.browser.call('Accessibility.enable')
    d.start()
    main = d.main_window()
    live = LiveRegion(d)
    expect_toolbar(d)
    expect_in_tree(d, 'the task text', lambda r, n, v, p: (v or n or '').startswith(
        'В трехмерном пространстве') and (v or n).rstrip().endswith('множества.'))
    d.key('alt+s')
    points = d.points_window(main, 'Points window opened by Alt+S')
    expect_in_tree(d, f'the Z box "{Z_BOX}" with its value {layout.FIRST_Z}',
                   lambda r, n, v, p: r == 'textbox' and n == Z_BOX and v == str(layout.FIRST_Z))
    expect_in_tree(d, f'the drawing panel "{PANEL}"', lambda r, n, v, p: n == PANEL)
    live.seen = len(live.heard())  # what opening the window said

    def on_panel(spot):
        return (points.client[0] + spot[0], points.client[1] + spot[1])

    def place(n, spot):
        d.click(*on_panel(spot))
        live.expect(f'point {n} placed',
                    [f'Точка {n}: X={spot[0]} Y={spot[1]} Z={layout.FIRST_Z}'])
        expect_in_tree(d, f'the marker of point {n}', lambda r, name, v, p: name == f'Точка {n}')

    def box(owner, owner_name, caption, what, message):
        """A box's message is said once while it is shown; what the focus's return says once
        it has closed is the focus's."""
        box = d.box(owner, owner_name, caption, what)
        live.expect(what, [message])
        d.close_box(box, what)
        time.sleep(QUIET_S)
        live.seen = len(live.heard())

    place(1, P1)
    d.key('alt+f')
    box(main, 'main window', d.title, 'Find with one point by Alt+F', TOO_FEW_POINTS)

    # The error report for an empty Z, then Z 0.
    type_z(d, points, '')
    live.seen = len(live.heard())
    d.click(*on_panel(REFUSED))
    box(points, 'Points window', d.title, 'placing with an empty Z', EMPTY_Z)
    type_z(d, points, '0')
    live.seen = len(live.heard())
    d.click(*on_panel(REFUSED))
    box(points, 'Points window', 'Ошибка', 'placing with Z 0', Z_NOT_ABOVE_ZERO)
    type_z(d, points, str(layout.FIRST_Z))
    expect_in_tree(d, f'the Z box with the typed value {layout.FIRST_Z}',
                   lambda r, n, v, p: r == 'textbox' and n == Z_BOX and v == str(layout.FIRST_Z))
    live.seen = len(live.heard())
    place(2, P2)
    place(3, P3)

    # Find's answer is said as its lines, in sentences, as the tree holds it.
    before = {v for _, _, v, _ in tree(d) if v}
    d.key('alt+f')
    answer = expect_in_tree(d, 'the answer', lambda r, n, v, p: v and '\n' in v and
                            v not in before)[2]
    live.expect("Find's answer", ['. '.join(' '.join(line.split())
                                            for line in answer.split('\n') if line.strip())])
    d.key('alt+c')
    live.expect('Clear', [CLEARED])
    d.close_main(main)
    d.wait_exit(30)
