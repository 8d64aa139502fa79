# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven through the DevTools protocol over a pipe (--remote-debugging-pipe):
the same protocol that Playwright and Puppeteer speak, with nothing but Python's library.

Chromium's binary is CHROMIUM from the environment, or chromium on PATH.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time


class ProtocolError(Exception):
    pass


class Browser:
    """One headless Chromium with a profile of its own, and one page target attached."""

    def __init__(self, width=1024, height=700):
        binary = os.environ.get("CHROMIUM") or shutil.which("chromium")
        if not binary:
            raise ProtocolError("no Chromium: set CHROMIUM or put chromium on PATH")
        self.profile = tempfile.mkdtemp(prefix="centroid-chromium.")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        arguments = [
            binary, "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-gpu",
            "--disable-features=Translate,MediaRouter", "--force-device-scale-factor=1",
            "--hide-scrollbars", "--font-render-hinting=none",
            # Pages opened from disk may load the scripts beside them, as a user's browser does.
            "--allow-file-access-from-files",
            f"--window-size={width},{height}", "about:blank",
        ]
        # Chromium refuses to start as root without it; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")

        # Chromium reads the protocol on its file 3 and writes on its file 4.
        self.process = subprocess.Popen(
            ["bash", "-c", f'exec 3<&{to_browser_read} 4>&{from_browser_write} "$@"', "chromium"]
            + arguments,
            pass_fds=(to_browser_read, from_browser_write), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.profile, "stderr"), "wb"))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.writer = os.fdopen(to_browser_write, "wb", buffering=0)
        self.reader = os.fdopen(from_browser_read, "rb", buffering=0)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        self.workers = None
        self.quiet_id = 0
        self.open_page()

    def open_page(self):
        """A new page target (a new tab of the same profile), attached in place of the last."""
        self.session = None
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            self.call(f"{domain}.enable")

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    # The protocol: JSON messages, each ended by a NUL byte.
    def _send(self, message):
        self.writer.write(json.dumps(message).encode() + b"\0")

    def _receive(self, timeout):
        import select
        while b"\0" not in self.buffer:
            ready, _, _ = select.select([self.reader], [], [], timeout)
            if not ready:
                return None
            chunk = os.read(self.reader.fileno(), 1 << 20)
            if not chunk:
                raise ProtocolError("Chromium closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=True, timeout=60, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self._receive(max(0.0, deadline - time.monotonic()))
            if reply is None:
                raise ProtocolError(f"{method}: no answer in {timeout} s")
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self._event(reply)

    def _event(self, message):
        self.events.append(message)
        if (self.workers is not None and message["method"] == "Target.attachedToTarget"
                and message["params"]["targetInfo"]["type"] == "service_worker"):
            # Sent without waiting for the answers, which may come during another call.
            worker = message["params"]["sessionId"]
            for method, params in self.workers + [("Runtime.runIfWaitingForDebugger", {})]:
                self.quiet_id -= 1
                self._send({"id": self.quiet_id, "method": method, "params": params,
                            "sessionId": worker})

    def follow_service_workers(self, commands):
        """Attaches to every service worker as it starts, and sends it COMMANDS (a list of
        (method, params)) before it runs: e.g. Network.enable, whose events then come with the
        worker's sessionId among the page's."""
        self.workers = list(commands)
        self.call("Target.setAutoAttach", session=False, autoAttach=True,
                  waitForDebuggerOnStart=True, flatten=True,
                  filter=[{"type": "service_worker", "exclude": False}, {"exclude": True}])

    def pump(self, seconds=0.0):
        """Takes the events that arrived, waiting up to SECONDS for the first."""
        deadline = time.monotonic() + seconds
        while True:
            reply = self._receive(max(0.0, deadline - time.monotonic()))
            if reply is None:
                return
            if "method" in reply:
                self._event(reply)

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True, timeout=timeout * 1000)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ProtocolError:
                value = None  # the page is still loading: its elements are not there yet
            if value:
                return value
            if time.monotonic() > deadline:
                raise ProtocolError(f"waited {timeout} s for {what or expression}")
            time.sleep(0.05)

    def product(self):
        """The browser's name and version, e.g. "HeadlessChrome/156.0.8078.79"."""
        return self.call("Browser.getVersion", session=False)["product"]

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def screenshot(self, clip=None):
        """PNG bytes of the viewport, or of CLIP (x, y, width, height in CSS pixels)."""
        params = {"format": "png"}
        if clip:
            x, y, w, h = clip
            params["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])

    # Input, as the browser gets it from a mouse and a keyboard.
    def mouse(self, kind, x, y, button="left", buttons=None, click_count=1):
        pressed = {"left": 1, "right": 2, "middle": 4}[button]
        if buttons is None:
            buttons = pressed if kind == "mousePressed" else 0
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button if kind != "mouseMoved" or buttons else "none",
                  buttons=buttons, clickCount=click_count)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button)
        self.mouse("mouseReleased", x, y, button)

    KEYS = {
        "Enter": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""), "Tab": ("Tab", 9, ""),
        "Space": (" ", 32, " "), "Backspace": ("Backspace", 8, ""), "End": ("End", 35, ""),
        "Home": ("Home", 36, ""),
        "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowUp": ("ArrowUp", 38, ""),
        "ArrowRight": ("ArrowRight", 39, ""), "ArrowDown": ("ArrowDown", 40, ""),
    }
    MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}

    def key(self, name, modifiers=()):
        """Presses and releases one key: a name of KEYS, a letter or a digit, with modifiers."""
        mask = sum(self.MODIFIERS[m] for m in modifiers)
        if name in self.KEYS:
            key, code, text = self.KEYS[name]
            code_name = "Space" if name == "Space" else key
        else:
            key, text = name, name
            code = ord(name.upper())
            code_name = f"Digit{name}" if name.isdigit() else f"Key{name.upper()}"
        if modifiers and text and not text.isspace():
            text = ""  # a shortcut types nothing
        if "Shift" in modifiers and len(key) == 1:
            key = key.upper()
        for modifier in modifiers:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", key=modifier, code=f"{modifier}Left",
                      windowsVirtualKeyCode={"Alt": 18, "Control": 17, "Meta": 91, "Shift": 16}[modifier],
                      modifiers=mask)
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code_name,
                    windowsVirtualKeyCode=code, modifiers=mask)
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code_name,
                  windowsVirtualKeyCode=code, modifiers=mask)
        for modifier in reversed(modifiers):
            self.call("Input.dispatchKeyEvent", type="keyUp", key=modifier, code=f"{modifier}Left",
                      windowsVirtualKeyCode={"Alt": 18, "Control": 17, "Meta": 91, "Shift": 16}[modifier],
                      modifiers=0)
