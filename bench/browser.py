# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition beside the floor in headless Chromium: the time from navigation to the
first paint of the main window, the bytes transferred, and the first paint over a link throttled
to 10 Mbit/s, each program from its folder served over http with the gzip copies beside the large
files. Prints the table rows of bench/run.sh; progress goes to standard error.

usage: python3 bench/browser.py PROGRAM_FOLDER FLOOR_FOLDER RUNS

Each visit is a new Chromium with a new profile (no HTTP cache, no compiled code, no service
worker kept), so every visit is a first visit. The runs are interleaved: in each round the
program and the floor, plain and throttled, in an order that turns with the round.

First paint: the page's putImageData, with which Qt's browser platform hands a window its
picture in an animation frame, is watched; the first one into the canvas of a window marks the
window as drawn, and the first paint is the start of the next animation frame, by which the
browser has shown the frame with the drawn canvas. The clock is the page's own (performance.now),
which starts at the navigation.
"""
import functools
import http.server
import json
import os
import pathlib
import statistics
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import cdp  # noqa: E402

# 10 Mbit/s both ways, with 20 ms of round trip.
THROTTLED = dict(offline=False, latency=20, downloadThroughput=10e6 / 8, uploadThroughput=10e6 / 8)

WATCH_PAINT = """
(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let seen = false;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    const window = this.canvas.closest && this.canvas.closest('.qt-window');
    if (!seen && window) {
      seen = true;
      const drawn = performance.now();
      requestAnimationFrame(() => centroidBenchPaint(JSON.stringify({
        drawn, shown: performance.now(),
        title: window.querySelector('.window-name')?.textContent ?? '',
      })));
    }
    return result;
  };
})();
"""


class Folder(http.server.SimpleHTTPRequestHandler):
    """Serves a folder as a static web server does that serves the precompressed copies: FILE.gz,
    where it lies beside FILE, with Content-Encoding: gzip to a browser that takes gzip. Counts the
    bytes of the bodies it sends."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, counter, **kwargs):
        self.counter = counter
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        compressed = path + ".gz"
        if (os.path.isfile(path) and os.path.isfile(compressed)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            body = open(compressed, "rb")
            size = os.fstat(body.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(size))
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Last-Modified", self.date_time_string(os.stat(path).st_mtime))
            self.end_headers()
            return body
        return super().send_head()

    def copyfile(self, source, outputfile):
        before = source.tell()
        super().copyfile(source, outputfile)
        with self.counter["lock"]:
            self.counter["bytes"] += source.tell() - before


def serve(folder):
    counter = {"bytes": 0, "lock": threading.Lock()}
    handler = functools.partial(Folder, directory=str(folder), counter=counter)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, counter


def visit(url, counter, throttled):
    """One first visit: the first paint (ms after navigation), the bytes the page's requests
    transferred (Network's encodedDataLength: bodies, gzip where served so, and headers) and the
    bodies' bytes the server sent in all (the service worker's requests too)."""
    with counter["lock"]:
        counter["bytes"] = 0
    with cdp.Browser() as browser:
        browser.call("Runtime.addBinding", name="centroidBenchPaint")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_PAINT)
        # The service worker that the page registers fetches the files it keeps at once: its
        # requests go over the same link and count too.
        worker = [("Network.enable", {})]
        if throttled:
            browser.call("Network.emulateNetworkConditions", **THROTTLED)
            worker.append(("Network.emulateNetworkConditions", THROTTLED))
        browser.follow_service_workers(worker)
        browser.navigate(url)
        deadline = time.monotonic() + 180
        paint = None
        while paint is None:
            if time.monotonic() > deadline:
                raise cdp.ProtocolError(f"{url}: no window painted in 180 s")
            browser.pump(1.0)
            for event in browser.events:
                if event.get("method") == "Runtime.bindingCalled":
                    paint = json.loads(event["params"]["payload"])
        # What the page still fetches after its first paint (icons, the service worker's copies)
        # is part of the visit: taken until the network has been quiet for a second.
        quiet_since = time.monotonic()
        count = len(browser.events)
        while time.monotonic() - quiet_since < (3.0 if throttled else 1.0):
            browser.pump(0.2)
            if len(browser.events) != count:
                count = len(browser.events)
                quiet_since = time.monotonic()
        page_bytes = sum(event["params"]["encodedDataLength"] for event in browser.events
                         if event.get("method") == "Network.loadingFinished")
        worker_bytes = sum(event["params"]["encodedDataLength"] for event in browser.events
                           if event.get("method") == "Network.loadingFinished"
                           and event.get("sessionId") != browser.session)
    with counter["lock"]:
        served = counter["bytes"]
    print(f"    {url}{' throttled' if throttled else ''}: shown at {paint['shown']:.0f} ms, "
          f"{page_bytes / 1024:.0f} KiB transferred ({worker_bytes / 1024:.0f} KiB by the "
          f"service worker), {served / 1024:.0f} KiB served", file=sys.stderr)
    return paint, page_bytes, served


def row(measure, target, program, floor, unit):
    ratio = program / floor
    if target is None:
        cells = "none: measured", "—"
    else:
        cells = f"at most {target:.2f}", "met" if ratio <= target else "MISSED"
    return f"| {measure} | {program:.1f} {unit} | {floor:.1f} {unit} | {ratio:.2f} | {cells[0]} | {cells[1]} |"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    folders = {"program": pathlib.Path(sys.argv[1]), "floor": pathlib.Path(sys.argv[2])}
    runs = int(sys.argv[3])
    servers = {name: serve(folder) for name, folder in folders.items()}
    kinds = [(name, throttled) for throttled in (False, True) for name in ("program", "floor")]
    results = {kind: [] for kind in kinds}
    titles = {}
    try:
        for round_ in range(runs):
            print(f"  round {round_ + 1} of {runs}", file=sys.stderr)
            order = kinds[round_ % len(kinds):] + kinds[:round_ % len(kinds)]
            for name, throttled in order:
                server, counter = servers[name]
                url = f"http://127.0.0.1:{server.server_address[1]}/"
                paint, page_bytes, served = visit(url, counter, throttled)
                titles[name] = paint["title"]
                results[(name, throttled)].append((paint["shown"], paint["drawn"], page_bytes, served))
    finally:
        for server, _ in servers.values():
            server.shutdown()
    if not titles["program"]:
        sys.exit("browser.py: the program's first window drawn had no title")

    def median(name, throttled, field):
        return statistics.median(result[field] for result in results[(name, throttled)])

    def sizes(name):
        return {path.name: path.stat().st_size for path in folders[name].iterdir() if path.is_file()}

    with cdp.Browser() as browser:
        chromium = browser.product()
    note = f"(headless Chromium {chromium.split('/')[-1]}, median of {runs})"
    print(row(f"First paint of the main window after navigation, served from this computer {note}",
              1.10, median("program", False, 0), median("floor", False, 0), "ms"))
    print(row(f"Bytes transferred in a first visit, gzip served: the page's and its service worker's requests (encodedDataLength) {note}",
              1.10, median("program", False, 2) / 1024, median("floor", False, 2) / 1024, "KiB"))
    print(row(f"Bytes of the bodies the server sent in a first visit {note}",
              None, median("program", False, 3) / 1024, median("floor", False, 3) / 1024, "KiB"))
    print(row(f"First paint of the main window after navigation, over 10 Mbit/s with 20 ms round trip (DevTools' network emulation) {note}",
              None, median("program", True, 0), median("floor", True, 0), "ms"))
    for file in ("centroid.wasm", "centroid.wasm.gz"):
        program, floor = sizes("program")[file], sizes("floor")[file]
        print(row(f"Size of {file}", None, program / 1024, floor / 1024, "KiB"))


if __name__ == "__main__":
    main()
