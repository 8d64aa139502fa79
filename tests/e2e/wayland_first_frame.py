# SPDX-License-Identifier: GPL-3.0-or-later
"""A window's first frame natively on Wayland, where the program shows an owned window as its
title bar alone, lets the desktop place it and then grows it: a window closed while it may still
be its title bar opens in full the next time, and a window the desktop does not make active,
the focus kept on the main window, still grows.

Runs inside a mutter session with PipeWire (see run-wayland.sh); the windows are found in
screenshots (wayland_desktop.py).

usage: wayland_first_frame.py PROGRAM WORK
"""
import sys
import time

import layout
import wayland_desktop
from user_path import Failure

ESCAPE = 0xFF1B
# A window larger than this, left where a closed one was, is that window still shown.
LEFT_OVER = (40, 20)
SETTLE_S = 0.5
# When the close button is clicked after About: the about window is then not yet shown, its
# title bar alone or whole, depending on the machine.
CLOSE_DELAYS_MS = (5, 15, 25, 35, 50, 70, 100)


def button(main, centre_x):
    return (main.client[0] + centre_x, main.client[1] + layout.BUTTON_CENTRE_Y)


def whole_window_shown(before, frame, client):
    """Whether the screen shows, beside `before`, an area of at least the window's size."""
    w, h = wayland_desktop.outer(client)
    return any(a.w >= w and a.h >= h for a in wayland_desktop.changed_areas(before, frame))


def wait_only_main(d, before, what):
    """Waits until the screen shows nothing larger than LEFT_OVER that `before` did not."""
    time.sleep(SETTLE_S)

    def alone(frame):
        areas = [a for a in wayland_desktop.changed_areas(before, frame)
                 if a.w > LEFT_OVER[0] and a.h > LEFT_OVER[1]]
        return (True if not areas else None), f"{what}: still shown: {areas[:3]}"

    d.frame, _ = d.wait_frame(what, alone)


def open_about(d, main, startup, what):
    """About: the about window whole, clear of the toolbar; then closed with Esc."""
    d.click(*button(main, layout.ABOUT_CENTRE_X))
    frame, box = d.wait_window(startup, what, wayland_desktop.sized(wayland_desktop.ABOUT_CLIENT),
                               body_of=wayland_desktop.ABOUT_CLIENT)
    d.clear_of_toolbar(frame, box, what)
    print(f"ok: {what}: whole, {box}, toolbar uncovered")
    d.remote.key(ESCAPE)
    wait_only_main(d, startup, f"{what} closed by Esc")
    return box


def run(d):
    d.start()
    main = d.main_window()
    startup = d.frame

    # The about window closed by its close button as it opens, at times after About that find
    # it still its title bar, or whole, or not yet shown (then Esc closes it once whole). Each
    # time it opens in full the next time.
    about = open_about(d, main, startup, "about window")
    for delay_ms in CLOSE_DELAYS_MS:
        d.remote.click(*button(main, layout.ABOUT_CENTRE_X))
        time.sleep(delay_ms / 1000)
        d.remote.click(*wayland_desktop.close_button(about))
        d.rest()
        time.sleep(SETTLE_S)
        if whole_window_shown(startup, d.remote.frame(), wayland_desktop.ABOUT_CLIENT):
            d.remote.key(ESCAPE)
        wait_only_main(d, startup, f"about window closed {delay_ms} ms after About")
        open_about(d, main, startup, f"about window reopened after a close {delay_ms} ms "
                                     "after About")

    # Start, and at once a click on the main window's task text: the focus stays there, and the
    # point entry window, never made active, still grows.
    d.remote.click(*button(main, layout.START_CENTRE_X))
    d.click(main.client[0] + 40, main.client[1] + layout.BUTTON_Y + layout.BUTTON_H + 40)
    what = "Points window shown while the main window keeps the focus"
    frame, box = d.wait_window(startup, what, wayland_desktop.sized(wayland_desktop.POINTS_CLIENT))
    d.clear_of_toolbar(frame, box, what)
    print(f"ok: {what}: whole, {box}, toolbar uncovered")

    d.close_main(main)
    status = d.wait_exit(30)
    if status != 0:
        raise Failure(f"expected exit code 0 after closing the main window, found {status}: "
                      f"{d.log_tail()}")
    print("ok: the program ended with exit code 0")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    d = wayland_desktop.WaylandDesktop(*sys.argv[1:])
    try:
        run(d)
    except (Failure, *wayland_desktop.ERRORS) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        d.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
