#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition as an app: installable, opened again without a network, replaced by a new
version, and unharmed when opened from disk, in headless Chromium (cdp.py).

The folder is served from this computer (http://127.0.0.1), as a web server serves static files,
with Last-Modified and no Cache-Control, so that the browser's own cache keeps files as it would
from a school's server. The network is cut by stopping the server.

Usage: offline.py CASE PACKAGE STAGE PACK
  CASE     installable, offline, update or from-disk
  PACKAGE  the packed folder (build/web/package/centroid)
  STAGE    what `cmake --install` laid out, from which PACK (packaging/web/pack.sh) makes a
           second version of the folder for the update case
"""
import http.server
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

MAIN_TITLE = "Задача о центре тяжести"
SHADOW = "document.querySelector('#qt-shadow-container')?.shadowRoot"
PROGRAM_SHOWN = (f"[...({SHADOW}?.querySelectorAll('div.qt-window .window-name') ?? [])]"
                 f".some((name) => name.textContent === {json.dumps(MAIN_TITLE)})")
CACHE_NAMES = "caches.keys().then((names) => names.filter((name) => name.startsWith('centroid-')))"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Server:
    """A static file server on 127.0.0.1 whose folder can be swapped, and which can be stopped and
    started again on the same port (the same origin)."""

    def __init__(self, folder):
        self.folder = folder
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                self.directory = str(server.folder)
                return super().translate_path(path)

            def log_message(self, *arguments):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"


def wait_for_program(browser, what):
    browser.wait_for(PROGRAM_SHOWN, 90, f"the main window ({what})")


def load_again(browser, what):
    """Reloads the page and waits until the new page has started the program again."""
    browser.evaluate("globalThis.centroidTestOldPage = true")
    browser.call("Page.reload", ignoreCache=False)
    browser.wait_for(f"!globalThis.centroidTestOldPage && {PROGRAM_SHOWN}", 90,
                     f"the main window ({what})")


def wait_until_kept(browser):
    """Waits until the service worker controls the page, which it does once it has kept every
    file; returns the names of the kept sets."""
    browser.wait_for("navigator.serviceWorker.controller !== null", 90,
                     "the service worker to control the page")
    return browser.evaluate(CACHE_NAMES)


def cut_off(browser, server):
    """No network: the server stops, and the browser's own cache is off, so that only the files
    the service worker kept are there."""
    server.stop()
    browser.call("Network.setCacheDisabled", cacheDisabled=True)


def png_size(path):
    header = path.read_bytes()[:24]
    check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path.name} is no PNG")
    return struct.unpack(">II", header[16:24])


def case_installable(browser, package, stage, pack):
    server = Server(package)
    try:
        browser.navigate(server.url)
        wait_for_program(browser, "served")
        errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(errors == [], f"Chromium finds the page not installable: {errors}")
        manifest = browser.call("Page.getAppManifest")
        check(manifest["errors"] == [], f"the manifest has errors: {manifest['errors']}")
        check(manifest["url"] == server.url + "manifest.webmanifest",
              f"the manifest found is {manifest['url']}")
        data = json.loads(manifest["data"])
        for field, expected in (("start_url", "./"), ("scope", "./"), ("display", "standalone")):
            check(data.get(field) == expected, f"the manifest's {field} is {data.get(field)!r}")
        check(data.get("name") and data.get("short_name"), "the manifest names no app")
        # Each icon is there, a PNG of the size it is declared with; a 192 and a 512 for any
        # use, and a 512 that may be masked.
        purposes = set()
        for icon in data["icons"]:
            width, height = png_size(package / icon["src"])
            check(icon["sizes"] == f"{width}x{height}",
                  f"{icon['src']} is {width}x{height}, declared {icon['sizes']}")
            purposes.add((icon["sizes"], icon.get("purpose", "any")))
        for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            check(wanted in purposes, f"no icon {wanted[0]} for {wanted[1]} use")
        print("ok: installable, manifest", manifest["url"])
    finally:
        server.stop()


def case_offline(browser, package, stage, pack):
    server = Server(package)
    browser.navigate(server.url)
    wait_for_program(browser, "first visit")
    kept = wait_until_kept(browser)
    check(len(kept) == 1, f"kept sets after the first visit: {kept}")
    cut_off(browser, server)
    load_again(browser, "reloaded without a network")
    print("ok: reloaded without a network")
    browser.open_page()
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.navigate(server.url)
    wait_for_program(browser, "a new tab without a network")
    print("ok: opened in a new tab without a network")


def case_update(browser, package, stage, pack):
    """A second version of the folder, packed from the stage with a changed page, replaces the
    kept files on the next visit with the network; the visit after that, without it, shows it."""
    work = pathlib.Path(tempfile.mkdtemp(prefix="centroid-update."))
    try:
        changed = work / "stage"
        shutil.copytree(stage, changed)
        page = changed / "index.html"
        page.write_text(page.read_text().replace(
            "<head>", '<head>\n  <meta name="centroid-test-version" content="2">', 1))
        # Made later, as by a later commit: a server answers a browser that asks whether a file
        # changed since its time by its time alone.
        epoch = int((package / "index.html").stat().st_mtime) + 3600
        subprocess.run(["bash", str(pack), str(changed), str(work / "new"), "0", str(epoch)],
                       check=True, stdout=subprocess.DEVNULL)
        version = "document.querySelector('meta[name=centroid-test-version]')?.content ?? '1'"

        server = Server(package)
        browser.navigate(server.url)
        wait_for_program(browser, "first version")
        old = wait_until_kept(browser)
        server.folder = work / "new" / "centroid"
        browser.open_page()
        browser.navigate(server.url)
        wait_for_program(browser, "visit with the new version on the server")
        names = browser.wait_for(f"{CACHE_NAMES}.then((names) => names.length === 1 && "
                                 f"names[0] !== {json.dumps(old[0])} && names)", 90,
                                 "the new version's files to replace the old ones")
        print(f"ok: kept {old} replaced by {names}")
        cut_off(browser, server)
        load_again(browser, "the new version without a network")
        shown = browser.evaluate(version)
        check(shown == "2", f"without a network the page is version {shown}, not the new one")
        print("ok: without a network the new version opens")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def case_from_disk(browser, package, stage, pack):
    browser.call("Log.enable")
    url = (package / "index.html").resolve().as_uri()
    browser.navigate(url)
    wait_for_program(browser, "opened from disk")
    browser.pump(1.0)
    check(browser.evaluate("navigator.serviceWorker?.controller ?? null") is None,
          "a service worker controls a page opened from disk")
    complaints = []
    for event in browser.events:
        params = event.get("params", {})
        if event["method"] == "Runtime.exceptionThrown":
            complaints.append(params["exceptionDetails"].get("exception", {}).get("description"))
        elif event["method"] == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning"):
            complaints.append(" ".join(str(a.get("value", a.get("description")))
                                       for a in params["args"]))
        elif event["method"] == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
            complaints.append(params["entry"]["text"])
    check(complaints == [], "opened from disk, the page complained:\n  " + "\n  ".join(
        map(str, complaints)))
    print("ok: opened from disk without a service worker or a complaint")


CASES = {"installable": case_installable, "offline": case_offline, "update": case_update,
         "from-disk": case_from_disk}


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    case, package, stage, pack = sys.argv[1], *map(pathlib.Path, sys.argv[2:])
    if not (package / "index.html").is_file():
        print(f"FAIL: no package in {package} (scripts/web-package.sh makes it)", file=sys.stderr)
        return 1
    try:
        with cdp.Browser() as browser:
            CASES[case](browser, package, stage, pack)
    except (Failure, cdp.ProtocolError) as error:
        print(f"FAIL: {case}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
