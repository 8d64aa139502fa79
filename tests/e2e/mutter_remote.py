# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives a mutter session from outside, as a remote-desktop client does.

Remote opens a remote-desktop session on mutter's D-Bus interface and a screen cast of the
whole monitor tied to it (absolute pointer motion needs the cast's stream), then gives pointer
motion, left-button presses, key presses and screenshots (one frame of the cast, taken through
PipeWire by gst-launch-1.0). The sessions belong to the bus connection of the process that
opened them, so that process must stay alive for the whole test. A module of the Python tests
(wayland_desktop.py) and benchmarks (bench/desktop.py).
"""
import subprocess
import sys

try:
    import dbus
    import dbus.mainloop.glib
    from gi.repository import GLib
except ImportError as missing:
    sys.exit(f"mutter_remote: needs python3-dbus and python3-gi: {missing}")

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
LEFT_BUTTON = 272  # BTN_LEFT of evdev
KEY_SHIFT = 0xFFE1  # Shift_L
STREAM_TIMEOUT_S = 10
SHOT_TIMEOUT_S, SHOT_ATTEMPTS = 10, 2


class RemoteError(RuntimeError):
    pass


class Frame:
    """One screenshot: width, height and packed RGB rows."""

    def __init__(self, width, height, data):
        if len(data) != width * height * 3:
            raise RemoteError(
                f"a frame of {len(data)} bytes does not hold {width}x{height} RGB pixels")
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def save_png(self, path):
        """Writes the frame as a PNG (through ImageMagick), for people to look at."""
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8",
                        "rgb:-", path], input=self.data, check=True)


class Remote:
    def __init__(self, width, height):
        """Opens the sessions; start the program under test afterwards."""
        self.width, self.height = width, height
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        self.bus = dbus.SessionBus()
        try:
            rd = dbus.Interface(
                self.bus.get_object(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop"),
                REMOTE_DESKTOP)
            sc = dbus.Interface(
                self.bus.get_object(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast"), SCREEN_CAST)
            rd_path = rd.CreateSession()
        except dbus.DBusException as error:
            raise RemoteError(f"mutter's remote-desktop interface is not there: {error}") from None
        rd_object = self.bus.get_object(REMOTE_DESKTOP, rd_path)
        self.session = dbus.Interface(rd_object, REMOTE_DESKTOP + ".Session")
        session_id = dbus.Interface(rd_object, dbus.PROPERTIES_IFACE).Get(
            REMOTE_DESKTOP + ".Session", "SessionId")
        sc_session = dbus.Interface(
            self.bus.get_object(
                SCREEN_CAST, sc.CreateSession({"remote-desktop-session-id": session_id})),
            SCREEN_CAST + ".Session")
        # Cursor mode 0: the pointer is not drawn into the frames, which show only windows.
        self.stream = sc_session.RecordMonitor("", {"cursor-mode": dbus.UInt32(0)})
        self.node = None

        def stream_added(node):
            self.node = int(node)

        self.bus.add_signal_receiver(stream_added, signal_name="PipeWireStreamAdded",
                                     dbus_interface=SCREEN_CAST + ".Stream", path=self.stream)
        self.session.Start()
        self._wait_for(lambda: self.node is not None, STREAM_TIMEOUT_S,
                       "the screen cast stream did not start within "
                       f"{STREAM_TIMEOUT_S} s (is pipewire running?)")
        # mutter makes its virtual pointer and keyboard at their first use, and a client that is
        # already running learns of a new keyboard too late for the key that made it: a Shift
        # press and a pointer motion make both now, before the program under test starts.
        self.key(KEY_SHIFT)
        self.session.NotifyPointerMotionAbsolute(self.stream, 0.0, 0.0)
        self.pointer = (0, 0)

    @staticmethod
    def _wait_for(done, seconds, message):
        """Handles D-Bus messages until done() holds; RemoteError after `seconds`."""
        expired = []
        timer = GLib.timeout_add(int(seconds * 1000), lambda: expired.append(True) and False)
        context = GLib.MainContext.default()
        while not done() and not expired:
            context.iteration(True)
        if expired:
            raise RemoteError(message)
        GLib.source_remove(timer)

    def move(self, x, y):
        # Qt's Wayland client ignores a button that comes with the pointer's entry into a
        # window and no motion after it, as no real pointer does: each move ends in a motion.
        if self.pointer != (x - 1, y):
            self.session.NotifyPointerMotionAbsolute(self.stream, float(x - 1), float(y))
        self.session.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))
        self.pointer = (x, y)

    def button(self, pressed):
        self.session.NotifyPointerButton(LEFT_BUTTON, pressed)

    def click(self, x, y):
        self.move(x, y)
        self.button(True)
        self.button(False)

    def key(self, keysym, pressed=None):
        """Presses and releases a key, or only presses (True) or releases (False) it."""
        for state in ((True, False) if pressed is None else (pressed,)):
            self.session.NotifyKeyboardKeysym(dbus.UInt32(keysym), state)

    def frame(self):
        """The next frame of the cast, as a Frame."""
        command = ["gst-launch-1.0", "-q", "pipewiresrc", f"path={self.node}", "num-buffers=1",
                   "!", "videoconvert", "!", "video/x-raw,format=RGB", "!", "fdsink", "fd=1"]
        # Seen on Debian 13: now and then a new consumer of the cast waits in vain for its first
        # buffer; another one, started afresh, gets the next frame.
        for attempt in range(SHOT_ATTEMPTS):
            try:
                done = subprocess.run(command, capture_output=True, timeout=SHOT_TIMEOUT_S)
                break
            except subprocess.TimeoutExpired:
                print(f"note: no frame from the screen cast within {SHOT_TIMEOUT_S} s "
                      f"(attempt {attempt + 1} of {SHOT_ATTEMPTS})", file=sys.stderr)
        else:
            raise RemoteError(f"no frame from the screen cast in {SHOT_ATTEMPTS} attempts of "
                              f"{SHOT_TIMEOUT_S} s (is wireplumber running?)")
        if done.returncode != 0:
            raise RemoteError("gst-launch-1.0 failed: "
                              + done.stderr.decode(errors="replace").strip())
        return Frame(self.width, self.height, done.stdout)

    def stop(self):
        self.session.Stop()

