#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/in-browser.sh DIR WEB_BUILD RUNS: the browser edition beside the floor in headless
# Chromium (bench/browser.py), from a build of the preset web: the program's folder packed as the
# package's is, and the floor's the same folder with the floor's code in place of the program's
# (the same page, loader, service worker and gzip copies). The folders and logs go to DIR.
# Prints its table rows. Needs Debian 13 or later (Qt for WebAssembly, chromium).
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: $0 DIR WEB_BUILD RUNS" >&2
  exit 2
fi
work=$(mkdir -p "$1" && cd "$1" && pwd)
build=$2
runs=$3
cd "$(dirname "$0")/.."
[[ -f $build/app/centroid.wasm ]] ||
  { echo "missing $build/app/centroid.wasm: build the preset web first" >&2; exit 2; }
command -v chromium >/dev/null || { echo "in-browser.sh: needs chromium" >&2; exit 2; }

cmake --build "$build" --target bench_floor >"$work/floor-build.log" ||
  { tail -20 "$work/floor-build.log" >&2; exit 1; }
rm -rf "$work/stage" "$work/floor-stage" "$work/program" "$work/floor"
cmake --install "$build" --prefix "$work/stage" >"$work/install.log"
cp -a "$work/stage" "$work/floor-stage"
cp "$build/bench/centroid.js" "$build/bench/centroid.wasm" "$build/bench/qtloader.js" \
  "$work/floor-stage/"
packaging/web/pack.sh "$work/stage" "$work/program" bench 0
packaging/web/pack.sh "$work/floor-stage" "$work/floor" bench 0

python3 bench/browser.py "$work/program/centroid" "$work/floor/centroid" "$runs"
