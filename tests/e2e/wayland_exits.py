# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's end natively on Wayland, many times over: each run starts the program with
QT_QPA_PLATFORM=wayland, waits for its main window, opens the point entry window with Start,
closes the main window with its frame's close button and expects exit code 0, with no
assertion in its output. The press on the close button activates the main window, so both
windows draw anew and wait for the compositor's frame-done events, which come some 16 to 33 ms
later; the button is held for a time that differs from run to run (0 to 40 ms), so that the
release, and the program's end it starts, meets those events at every moment.

Runs inside a mutter session with PipeWire (see run-wayland.sh).

usage: wayland_exits.py PROGRAM WORK RUNS
"""
import os
import sys
import time

import layout
import wayland_desktop
from user_path import Failure

HOLDS_MS = (0, 5, 10, 15, 20, 25, 30, 35, 40)


def wait_bare(d, bare):
    """Waits until the screen is the bare desktop again: mutter 48 lets the windows of a program
    that ended fade out, which a start meanwhile would take for its own."""

    deadline = time.monotonic() + wayland_desktop.STEP_TIMEOUT_S
    while areas := wayland_desktop.changed_areas(bare, d.remote.frame()):
        if time.monotonic() > deadline:
            raise Failure(f"the last run's windows still shown: {areas[:3]}")


def one_run(d, hold_ms):
    """One start and end of the program, the close button held hold_ms; what went wrong at its
    end, or None."""
    d.start()
    main = d.main_window()
    d.click(main.client[0] + layout.START_CENTRE_X, main.client[1] + layout.BUTTON_CENTRE_Y)
    d.points_window(main, "Points window")
    x, y = wayland_desktop.close_button(main)
    d.remote.move(x, y)
    d.remote.button(True)
    time.sleep(hold_ms / 1000)
    d.remote.button(False)
    d.rest()
    status = d.wait_exit(30)
    with open(os.path.join(d.work, "program.log"), errors="replace") as log:
        text = log.read()
    if status != 0 or "Assertion" in text:
        return f"exit code {status} after closing the main window: {d.log_tail()}"
    return None


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    d = wayland_desktop.WaylandDesktop(program, work)
    clean = 0
    try:
        bare = d.remote.frame()
        for run in range(1, runs + 1):
            wait_bare(d, bare)
            started = time.monotonic()
            failed = one_run(d, HOLDS_MS[run % len(HOLDS_MS)])
            if failed:
                print(f"FAIL: run {run}: {failed}", file=sys.stderr, flush=True)
            else:
                clean += 1
                print(f"ok: run {run}: exit code 0 in {time.monotonic() - started:.1f} s",
                      flush=True)
    except (Failure, *wayland_desktop.ERRORS) as error:
        print(f"FAIL: {error}", file=sys.stderr)
    finally:
        d.stop()
    print(f"{clean} of {runs} exits clean, exit code 0")
    return 0 if clean == runs else 1


if __name__ == "__main__":
    sys.exit(main())
