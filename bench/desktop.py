#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""bench/desktop.py RUNS PROGRAM FLOOR: start-up and memory under GNOME's compositor.

Runs inside a headless mutter session with PipeWire (tests/e2e/mutter-session.sh), from a shell
that has cleared Qt's scale settings (common.sh), and prints
rows of the benchmark table for each platform the program can use there: X11 through XWayland,
native Wayland, and native Wayland without Qt's EGL buffer integration. PROGRAM and FLOOR (the
bare Qt window) are started in turn, RUNS times each, interleaved.

Start-up lasts from the moment before the process is spawned until the first frame of a screen
cast of the monitor that shows the new window: mutter shows a window once its client has drawn
it, so this is the time until the desktop shows the painted window, frames being at most a
refresh apart. Peak memory is the process's own peak resident size (VmHWM) once its window has
been shown and the screen has stood still (three frames alike, or none for 0.3 s); the X server's and the compositor's
memory are not counted. Natively on Wayland the program's targets are at most 0.9 of the bare
window's start-up and 0.5 of its memory; the other rows are measures only.
"""
import os
import signal
import subprocess
import sys
import time

import gi
import numpy

gi.require_version("Gst", "1.0")
from gi.repository import Gst  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "e2e"))
import layout  # noqa: E402
from mutter_remote import Remote  # noqa: E402

WIDTH, HEIGHT = layout.SCREEN_W, layout.SCREEN_H
# Colour steps above this are changes; mutter's background dithering stays below it. It is
# low so that a window counts as shown from the first frame of mutter's fade-in.
CHANGE_THRESHOLD = 8
GRID = 4  # frames are compared on every 4th pixel of every 4th row
SHOWN_PIXELS = 4  # grid pixels that must change for a window to count as shown
TIMEOUT_S = 15
STILL_S = 0.3  # mutter sends no frame while nothing changes: the screen then stands still

# Each platform: its name, its environment, and the targets of the program's start-up and
# memory as fractions of the bare window's, or None for a measure only.
PLATFORMS = [
    ("X11 through XWayland", {"QT_QPA_PLATFORM": "xcb"}, None),
    ("native Wayland", {"QT_QPA_PLATFORM": "wayland"}, (0.9, 0.5)),
    # A widgets program draws into shared memory. Qt 6.4's Wayland plugin still loads its EGL
    # buffer integration (Mesa, LLVM) for the first window, because it draws window frames
    # only while that integration works: this row shows its cost, and there the windows have
    # no frames and Qt prints two warnings. Qt 6.8 loads it only for OpenGL windows: there
    # this row equals the one above.
    ("native Wayland, no EGL buffer integration",
     {"QT_QPA_PLATFORM": "wayland", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "none"}, None),
]


class Cast:
    """The monitor's screen cast, frames pulled as they come, on a coarse grid."""

    def __init__(self, node):
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} always-copy=true ! videoconvert ! "
            "video/x-raw,format=RGB ! appsink name=sink max-buffers=64 drop=false sync=false")
        self.sink = self.pipeline.get_by_name("sink")
        self.pipeline.set_state(Gst.State.PLAYING)
        self.desktop, self.last = None, 0
        if self.next(TIMEOUT_S) is None:
            raise RuntimeError("no frame from the screen cast (is wireplumber running?)")

    def next(self, seconds):
        """The next frame on the grid as (the time it was made, grid pixels that differ from
        the bare desktop), or None after `seconds` without a frame."""
        sample = self.sink.emit("try-pull-sample", int(seconds * 1e9))
        if sample is None:
            return None
        buffer = sample.get_buffer()
        # When the frame was made, on the pipeline's clock, which is the monotonic clock of
        # time.monotonic(): the frames wait in the queue while earlier ones are compared.
        at = (self.pipeline.get_base_time() + buffer.pts) / 1e9
        ok, mapped = buffer.map(Gst.MapFlags.READ)
        if not ok:
            raise RuntimeError("cannot read a frame of the screen cast")
        try:
            pixels = numpy.frombuffer(mapped.data, numpy.uint8).reshape(HEIGHT, WIDTH, 3)
            grid = pixels[::GRID, ::GRID].astype(numpy.int16)
        finally:
            buffer.unmap(mapped)
        if self.desktop is None:
            self.desktop, self.last = grid, 0
        self.last = int((numpy.abs(grid - self.desktop).max(axis=2) > CHANGE_THRESHOLD).sum())
        return at, self.last

    def drain(self):
        """Takes frames until the screen shows the bare desktop and stands still."""
        deadline = time.monotonic() + TIMEOUT_S
        while time.monotonic() < deadline:
            if self.next(STILL_S) is None and self.last == 0:
                return
        raise RuntimeError("the screen did not return to the bare desktop")

    def stop(self):
        self.pipeline.set_state(Gst.State.NULL)


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")


def measure(cast, path, environment):
    """(start-up in ms, peak resident memory in KiB) of one start of `path`."""
    cast.drain()
    started = time.monotonic()
    process = subprocess.Popen([path], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        shown, still, last = None, 0, None
        deadline = started + TIMEOUT_S
        while still < 3:
            if process.poll() is not None:
                raise RuntimeError(f"{path} ended at start with code {process.returncode}")
            wait = max(0.0, deadline - time.monotonic()) if shown is None else STILL_S
            frame = cast.next(wait)
            if frame is None:
                if shown is not None:
                    break  # no new frame: the screen stands still
                raise RuntimeError(f"{path} showed no window within {TIMEOUT_S} s")
            count = frame[1]
            if shown is None:
                if count >= SHOWN_PIXELS:
                    shown = frame[0]
                continue
            still = still + 1 if count == last else 0
            last = count
        peak = peak_kib(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()
    return (shown - started) * 1000, peak


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def row(what, runs, program, floor, unit, target):
    ratio = program / floor
    judged = (f"at most {target:.2f} | {'met' if ratio <= target else 'MISSED'}"
              if target is not None else "none: measured | —")
    print(f"| {what} (median of {runs}) | {program:.1f} {unit} | {floor:.1f} {unit} | "
          f"{ratio:.2f} | {judged} |")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    runs, program, floor = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    remote = Remote(WIDTH, HEIGHT)
    cast = Cast(remote.node)
    try:
        for name, settings, targets in PLATFORMS:
            startup_target, memory_target = targets or (None, None)
            environment = dict(os.environ, **settings)
            # One start of each first, not counted, so that every counted start finds the
            # files cached.
            measure(cast, program, environment)
            measure(cast, floor, environment)
            results = {program: [], floor: []}
            for turn in range(runs):
                for path in (program, floor) if turn % 2 == 0 else (floor, program):
                    results[path].append(measure(cast, path, environment))
                print(f"\rmutter, {name}: round {turn + 1} of {runs}", end="", file=sys.stderr)
            print(file=sys.stderr)
            row(f"Start-up until mutter shows the main window ({name})", runs,
                median(r[0] for r in results[program]), median(r[0] for r in results[floor]),
                "ms", startup_target)
            row(f"Peak resident memory after start-up ({name} under mutter)", runs,
                median(r[1] for r in results[program]) / 1024,
                median(r[1] for r in results[floor]) / 1024, "MiB", memory_target)
    finally:
        cast.stop()
        remote.stop()


if __name__ == "__main__":
    try:
        main()
    except RuntimeError as error:
        sys.exit(f"\nbench/desktop.py: {error}")
