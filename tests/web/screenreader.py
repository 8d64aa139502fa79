#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition with a real screen reader: Debian's Orca reading Debian's Chromium (not
headless, its accessibility on) showing the served page on an openbox desktop (Xvfb), with the
session bus and the AT-SPI bus started here. Orca speaks to no speech server and writes what it
would say to its debug log; the program is worked from the keyboard alone (xdotool, real X
input) and each step waits for the program's own words in what Orca speaks or shows on its
braille line: the task, the Z box's value, the crosshair's place, each placed point, the answer,
Clear and the boxes' messages. The page tells them through its live region, which Orca reads as
the user works. Never Orca's role words or punctuation, which differ between its releases.

Logs go to a folder in /tmp (short paths for the sockets), removed when the test passes and
kept, its path printed, when it fails; every line Orca spoke is printed at the end.

Usage: screenreader.py PACKAGE   the packed folder (build/web/package/centroid)
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import offline  # noqa: E402  (its static file server)

TASK = ("В трехмерном пространстве задайте множество материальных точек, указав коррдинаты X, "
        "Y, Z. Программа найдет ту из них, которая наиболее близко расположена к центру тяжести "
        "этого множества")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: *\{.*\})? *$")
BRAILLE = re.compile(r"BRAILLE LINE: *'(.*)' *$")


class Failure(Exception):
    pass


class Desktop:
    """Xvfb, a session bus, openbox, the AT-SPI bus, Orca and Chromium, each in a process group
    of its own, ended newest first."""

    def __init__(self, work):
        self.work = work
        self.groups = []
        self.env = dict(os.environ, LANGUAGE="en", LANG="C.UTF-8", GSETTINGS_BACKEND="memory",
                        XDG_CONFIG_HOME=str(work / "config"), XDG_DATA_HOME=str(work / "data"),
                        XDG_CACHE_HOME=str(work / "cache"), XDG_RUNTIME_DIR=str(work / "run"))
        (work / "run").mkdir(mode=0o700)

    def start(self, name, arguments, file3=None):
        if file3 is not None:
            arguments = ["bash", "-c", f'exec 3>&{file3} {file3}>&- "$@"', name] + arguments
        process = subprocess.Popen(arguments, env=self.env, start_new_session=True,
                                   stdin=subprocess.DEVNULL,
                                   pass_fds=(file3,) if file3 is not None else (),
                                   stdout=open(self.work / f"{name}.log", "wb"),
                                   stderr=subprocess.STDOUT)
        self.groups.append((name, process))
        return process

    def running(self, name):
        return any(n == name and p.poll() is None for n, p in self.groups)

    def stop(self):
        for name, process in reversed(self.groups):
            if process.poll() is None:
                # Orca ignores SIGTERM while it is idle.
                os.killpg(process.pid, 9 if name == "orca" else 15)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, 9)
                    process.wait()

    def read_from(self, name, arguments, what):
        """Starts a program that writes one line (a display, a bus address) to its file 3."""
        read, write = os.pipe()
        self.start(name, arguments, file3=write)
        os.close(write)
        with os.fdopen(read) as stream:
            line = stream.readline().strip()
        if not line:
            raise Failure(f"{name} gave no {what} (log: {self.work / (name + '.log')})")
        return line

    def wait(self, seconds, what, condition):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                raise Failure(f"{what} (waited {seconds} s)")
            time.sleep(0.05)

    def quiet(self, arguments):
        return subprocess.run(arguments, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout


class Orca:
    """What Orca spoke and brailled, read from its debug log."""

    def __init__(self, log, desktop):
        self.log = log
        self.desktop = desktop
        self.mark = 0

    def lines(self):
        try:
            return self.log.read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def found(self, pattern):
        return [m.group(1).strip().removesuffix(".").strip()
                for line in self.lines()[self.mark:] if (m := pattern.search(line))]

    def step(self, description):
        self.mark = len(self.lines())
        print(f"step: {description}", flush=True)

    @staticmethod
    def whole(text, found):
        # TEXT alone, or beside a role word Orca adds ("entry 10", "alert Ошибка"): "Точка 1"
        # is not found in "Точка 12".
        return any(f == text or f.startswith(text + " ") or f.endswith(" " + text) or
                   f" {text} " in f for f in found)

    def wait(self, pattern, text, verb, seconds=30):
        """Waits until Orca has VERB ("say", "braille") TEXT whole since the step began."""
        def present():
            if not self.desktop.running("orca"):
                raise Failure(f"Orca ended: {(self.desktop.work / 'orca.log').read_text()[-500:]}")
            return self.whole(text, self.found(pattern))
        self.desktop.wait(seconds, f'Orca did not {verb} "{text}"', present)
        print(f'ok: Orca {verb}: "{text}"', flush=True)

    def said(self, *texts, seconds=30):
        for text in texts:
            self.wait(SPEECH, text, "say", seconds)

    def brailled(self, *texts):
        for text in texts:
            self.wait(BRAILLE, text, "braille")

    def told(self, *texts):
        self.said(*texts)
        self.brailled(*texts)

    def spoken_like(self, pattern, what):
        """The last utterance since the step began that is PATTERN whole, as its match."""
        compiled = re.compile(pattern)
        result = []

        def present():
            matches = [m for f in self.found(SPEECH) if (m := compiled.fullmatch(f))]
            result[:] = matches[-1:]
            return bool(matches)
        self.desktop.wait(30, f"Orca did not say {what}", present)
        print(f'ok: Orca said "{result[0].group(0)}"', flush=True)
        return result[0]


def keys(desktop, *names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], env=desktop.env, check=True)


def start_desktop(desktop, work):
    desktop.env["DISPLAY"] = ":" + desktop.read_from(
        "xvfb", ["Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-dpi", "96",
                 "-screen", "0", "1024x768x24"], "display")
    desktop.env["DBUS_SESSION_BUS_ADDRESS"] = desktop.read_from(
        "bus", ["dbus-daemon", "--session", "--nofork", "--print-address=3"], "bus address")
    desktop.start("openbox", ["openbox", "--sm-disable"])
    desktop.wait(10, "openbox did not take over the display", lambda: "window id" in desktop.quiet(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]))
    desktop.start("at-spi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    desktop.wait(10, "the AT-SPI bus launcher did not take org.a11y.Bus", lambda: "true" in desktop.quiet(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]))
    # Orca's debug log written line by line, and no speech server: the log still shows every line
    # it would speak.
    prefs = work / "orca-prefs"
    prefs.mkdir()
    (prefs / "orca-customizations.py").write_text(
        "from orca import debug, settings\n"
        "if debug.debugFile:\n"
        "    debug.debugFile.reconfigure(line_buffering=True)\n"
        "settings.speechServerFactory = None\n"
        "settings.speechFactoryModules = []\n")
    # Orca refuses to start while another Orca of the same user runs: in a process-id namespace
    # of its own it sees only itself (a user namespace lets any user make one; in a chroot only
    # root can, without one).
    isolated = []
    for candidate in (["unshare", "--user", "--map-current-user", "--pid", "--fork",
                       "--kill-child", "--mount-proc"],
                      ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]):
        if subprocess.run(candidate + ["true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            isolated = candidate
            break
    else:
        print("note: no process-id namespace here; Orca runs beside any other Orca of this user")
    orca = Orca(work / "orca-debug.log", desktop)
    desktop.start("orca", isolated + ["orca", "--debug", f"--debug-file={orca.log}",
                                      f"--user-prefs={prefs}"])
    orca.step("Orca starts")
    orca.said("Screen reader on")
    return orca


def chromium(desktop, work, url):
    binary = os.environ.get("CHROMIUM") or shutil.which("chromium")
    if not binary:
        raise Failure("no Chromium: set CHROMIUM or put chromium on PATH")
    arguments = [binary, f"--user-data-dir={work / 'profile'}", "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--password-store=basic",
                 # No offer to translate the Russian page, which would take Orca's attention.
                 "--disable-features=Translate,TranslateUI,MediaRouter", "--accept-lang=ru",
                 # Chromium gives AT-SPI its accessibility tree when it sees a screen reader; this
                 # makes it sure.
                 "--force-renderer-accessibility", "--disable-gpu", "--force-device-scale-factor=1",
                 "--window-position=0,0", "--window-size=1024,768", url]
    # Chromium refuses to start as root without it; users are not root.
    if os.geteuid() == 0:
        arguments.insert(1, "--no-sandbox")
    desktop.start("chromium", arguments)


def walk(desktop, orca):
    orca.step("the page opens: the main window's task is read, as the program starts")
    orca.said(TASK, seconds=120)

    # Qt 6.8's mirror of the Z box has no accessible name (Chromium shows it nameless): Orca reads
    # its role and its value.
    orca.step("Alt+S: Start opens the point entry window, the focus in the Z box, which holds 10")
    keys(desktop, "alt+s")
    orca.said("10")
    orca.brailled("10")

    orca.step("Tab, Right: the drawing panel takes the focus, the crosshair moves one pixel")
    keys(desktop, "Tab")
    keys(desktop, "Right")
    place = orca.spoken_like(r"X=(\d+) Y=(\d+)", "where the crosshair is")
    x, y = int(place.group(1)), int(place.group(2))

    orca.step("Space places point 1 at the crosshair")
    keys(desktop, "space")
    orca.told(f"Точка 1: X={x} Y={y} Z=10")

    orca.step("Shift+Right five times, Space: point 2 fifty pixels to the right")
    keys(desktop, *["shift+Right"] * 5)
    orca.said(f"X={x + 50} Y={y}")
    keys(desktop, "space")
    orca.said(f"Точка 2: X={x + 50} Y={y} Z=10")

    orca.step("Shift+Down five times, Space: point 3 fifty pixels below point 2")
    keys(desktop, *["shift+Down"] * 5)
    orca.said(f"X={x + 50} Y={y + 50}")
    keys(desktop, "space")
    orca.said(f"Точка 3: X={x + 50} Y={y + 50} Z=10")

    orca.step("Right: the crosshair, on point 3's marker, names it")
    keys(desktop, "Right")
    orca.said(f"X={x + 51} Y={y + 50}, Точка 3")

    orca.step("Space on point 3's marker re-sizes it (the same Z): its number and place are said again")
    keys(desktop, "space")
    orca.said(f"Точка 3: X={x + 50} Y={y + 50} Z=10")

    # The centre of (x, y), (x+50, y), (x+50, y+50) is (x+33.3, y+16.7), rounded (x+33, y+17);
    # point 2 is nearest.
    orca.step("Alt+F: Find tells the answer")
    keys(desktop, "alt+f")
    orca.told(f"Координаты центра тяжести: X={x + 33} Y={y + 17} Z=10. Искомая точка с "
              f"координатами: X={x + 50} Y={y} Z=10")

    orca.step("Z 0 typed, Tab, Left ten times, Space: the error box's message")
    keys(desktop, "shift+Tab")
    keys(desktop, "ctrl+a", "0", "Tab")
    keys(desktop, *["Left"] * 10)
    orca.said(f"X={x + 41} Y={y + 50}")
    keys(desktop, "space")
    orca.told("Z должно быть больше 0")

    orca.step("Enter closes the box; Z 10 again, Alt+C clears the points")
    keys(desktop, "Return")
    orca.said("Поле для точек")
    keys(desktop, "shift+Tab")
    keys(desktop, "ctrl+a", "1", "0")
    orca.brailled("10")
    keys(desktop, "alt+c")
    orca.told("Точки удалены")

    orca.step("Alt+F finds too few points: that box's message")
    keys(desktop, "alt+f")
    orca.told("Множество не задано, минимум надо 3 точки")
    keys(desktop, "Return")

    # Orca's browse mode (Orca+A) reads the page as a document, and its B key goes from button to
    # button, round to the first after the last.
    orca.step("Orca's browse mode: B from button to button reads the toolbar's buttons")
    keys(desktop, "Insert+a")
    orca.said("Browse mode")
    for _ in range(6):
        keys(desktop, "b")
        time.sleep(0.3)
    orca.said("Start", "Find", "Clear", "About")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    package = pathlib.Path(sys.argv[1])
    if not (package / "index.html").is_file():
        print(f"FAIL: no package in {package} (scripts/web-package.sh makes it)", file=sys.stderr)
        return 1
    missing = [f"{command} (package {package_name})" for command, package_name in (
        ("orca", "orca"), ("Xvfb", "xvfb"), ("openbox", "openbox"), ("xdotool", "xdotool"),
        ("xprop", "x11-utils"), ("dbus-daemon", "dbus"), ("dbus-send", "dbus"))
        if not shutil.which(command)]
    if not os.access("/usr/libexec/at-spi-bus-launcher", os.X_OK):
        missing.append("/usr/libexec/at-spi-bus-launcher (package at-spi2-core)")
    if missing:
        print(f"FAIL: missing: {', '.join(missing)}; scripts/install-deps.sh installs them",
              file=sys.stderr)
        return 1

    work = pathlib.Path(tempfile.mkdtemp(prefix="centroid-web-sr.", dir="/tmp"))
    desktop = Desktop(work)
    server = None
    status = 1
    orca = None
    try:
        orca = start_desktop(desktop, work)
        server = offline.Server(package)
        chromium(desktop, work, server.url)
        walk(desktop, orca)
        print("ok: Orca read every step")
        status = 0
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        # What the screen showed then, beside the logs.
        if shutil.which("import") and "DISPLAY" in desktop.env:
            subprocess.run(["import", "-window", "root", str(work / "screen.png")],
                           env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        desktop.stop()
        if server:
            server.stop()
        if orca:
            orca.mark = 0
            print("Orca said:")
            for text in orca.found(SPEECH):
                print(f"  {text}")
        if status == 0:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"Logs kept in {work}")
    return status


if __name__ == "__main__":
    sys.exit(main())
