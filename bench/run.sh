#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the program beside the floor that Qt Widgets sets and prints one Markdown table:
# start-up and peak memory on a private Xvfb against a minimal Qt Widgets program (bench_x11),
# bare, with a screen reader's AT-SPI registry running (with-atspi.sh) and with the Orca screen
# reader itself running there (with-orca.sh), start-up and memory
# under openbox on Xvfb (under-openbox.sh) and under headless mutter through XWayland and
# natively on Wayland (under-mutter.sh),
# single-event costs with their paint on the offscreen platform (bench_events), and the
# instructions of one scripted session under callgrind (bench_session); with WINDOWS_BUILD, the
# Windows build's program and floor under Wine and openbox on Xvfb too (under-wine.sh); with
# WEB_BUILD, the browser edition beside the floor built the same way in headless Chromium (first
# paint, bytes transferred, first paint over a 10 Mbit/s link: in-browser.sh).
#
# usage: bench/run.sh [BUILD_DIR]    BUILD_DIR defaults to build/release and must hold a
#                                    Release build of the whole project
# WINDOWS_BUILD (e.g. build/windows-tests) names a build of the preset windows-tests, which holds
# the Windows program and floor.
# WEB_BUILD (e.g. build/web) names a build of the preset web (scripts/web-package.sh), which needs
# Debian 13 or later, as Chromium's rows do: run the whole benchmark there.
# RUNS (default 25, at least 20) sets the runs of each start-up and memory measure; the event
# costs use four times as many single-event repetitions. Progress goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${RUNS:-25}
if ((runs < 20)); then
  echo "RUNS must be at least 20" >&2
  exit 2
fi
for tool in app/centroid bench/bench_floor bench/bench_x11 bench/bench_events bench/bench_session; do
  [[ -x $build/$tool ]] || { echo "missing $build/$tool: build the project first" >&2; exit 2; }
done
if [[ -n ${WINDOWS_BUILD:-} ]]; then
  for tool in app/centroid.exe bench/bench_floor.exe; do
    [[ -f $WINDOWS_BUILD/$tool ]] ||
      { echo "missing $WINDOWS_BUILD/$tool: build the preset windows-tests first" >&2; exit 2; }
  done
fi
if [[ -n ${WEB_BUILD:-} ]]; then
  [[ -f $WEB_BUILD/app/centroid.wasm ]] ||
    { echo "missing $WEB_BUILD/app/centroid.wasm: build the preset web first" >&2; exit 2; }
  command -v chromium >/dev/null || { echo "WEB_BUILD needs chromium" >&2; exit 2; }
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
[[ $build_type == Release ]] || echo "warning: $build is a '$build_type' build, not Release" >&2

[[ -f $build/tests/e2e/layout.env ]] ||
  { echo "missing $build/tests/e2e/layout.env: build the project with its tests" >&2; exit 2; }
# The windows' layout that the build wrote from the program's header.
CENTROID_LAYOUT=$(realpath "$build/tests/e2e/layout.env")
export CENTROID_LAYOUT

work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop.sh
source tests/e2e/desktop.sh # start_xvfb, the layout, and no scale settings
# The toolbar's buttons, the marker's size and the colours, for bench_x11's session.
export START_CENTRE_X FIND_CENTRE_X CLEAR_CENTRE_X BUTTON_CENTRE_Y MARKER_SIZE PANEL WHITE BLACK GREEN
cleanup() {
  stop_desktop
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server, on a display it picks itself.
start_xvfb "${SCREEN_W}x$SCREEN_H"

echo "start-up and memory, $runs rounds on Xvfb $DISPLAY..." >&2
# A session bus, so that no Qt start autolaunches one of its own.
x11_rows=$(QT_QPA_PLATFORM=xcb dbus-run-session -- \
  "$build/bench/bench_x11" "$runs" "$build/app/centroid" "$build/bench/bench_floor")

echo "the same with a screen reader's AT-SPI registry running..." >&2
# Accessibility switched on as a screen reader switches it on: both programs turn Qt's AT-SPI
# bridge on and register with the registry.
a11y_rows=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" dbus-run-session -- bench/with-atspi.sh \
  "$build/bench/bench_x11" "$runs" "$build/app/centroid" "$build/bench/bench_floor" \
  "AT-SPI registry running, Qt's bridge on")

echo "the same with the Orca screen reader running..." >&2
mkdir -m 700 "$work/orca-run"
orca_rows=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/orca-run" dbus-run-session -- \
  bench/with-atspi.sh bench/with-orca.sh \
  "$build/bench/bench_x11" "$runs" "$build/app/centroid" "$build/bench/bench_floor" \
  "Orca running, no window manager")

echo "start-up and memory under openbox on Xvfb, $runs rounds..." >&2
openbox_rows=$(bench/under-openbox.sh "$work/openbox" "$build/bench/bench_x11" "$runs" \
  "$build/app/centroid" "$build/bench/bench_floor")

echo "the same under openbox with the Orca screen reader running, $runs rounds..." >&2
openbox_orca_rows=$(bench/under-openbox.sh "$work/openbox-orca" "$build/bench/bench_x11" "$runs" \
  "$build/app/centroid" "$build/bench/bench_floor" --orca)

wine_rows=''
if [[ -n ${WINDOWS_BUILD:-} ]]; then
  echo "start-up and memory of the Windows build under Wine and openbox, $runs rounds..." >&2
  wine_rows=$(bench/under-wine.sh "$work/wine" "$build/bench/bench_x11" "$runs" "$WINDOWS_BUILD")
fi

web_rows=''
if [[ -n ${WEB_BUILD:-} ]]; then
  echo "the browser edition in headless Chromium, $runs rounds..." >&2
  web_rows=$(bench/in-browser.sh "$work/web" "$WEB_BUILD" "$runs")
fi

echo "start-up and memory under mutter: X11 through XWayland and native Wayland, $runs rounds each..." >&2
desktop_rows=$(bench/under-mutter.sh "$work/mutter" "$runs" "$build/app/centroid" \
  "$build/bench/bench_floor")

echo "event costs, $((runs * 4)) repetitions each..." >&2
event_rows=$(QT_QPA_PLATFORM=offscreen "$build/bench/bench_events" \
  --benchmark_repetitions=$((runs * 4)) 2>"$work/events.log") || {
  cat "$work/events.log" >&2
  exit 1
}

echo "instruction counts under callgrind..." >&2
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$build/bench/bench_session" >/dev/null 2>"$work/callgrind.log" || {
  cat "$work/callgrind.log" >&2
  exit 1
}
# Each step of the session is one dump, named by its client request.
declare -A instructions
while read -r step count; do
  instructions[$step]=$count
done < <(awk '/^desc: Trigger: Client Request:/ { step = $5 } /^summary:/ && step { print step, $2; step = "" }' \
  "$work"/callgrind.out.*)
millions() { awk -v n="$1" 'BEGIN { printf "%.2f M", n / 1e6 }'; }
count_row() { printf '| Instructions (callgrind, offscreen): %s | %s | | | | |\n' "$1" "$2"; }
session=$((instructions[placements] + instructions[find] + instructions[clear]))

field() { lscpu | sed -n "s/^$1: *//p" | head -1; }
cpu="$(field 'Model name') (family $(field 'CPU family'), model $(field 'Model'))"
threads=$(field 'Thread(s) per core')
hypervisor=$(field 'Hypervisor vendor')
[[ -z $hypervisor ]] || cpu="$cpu under $hypervisor"
memory=$(free -h | awk '/^Mem:/ { print $2 " total, " $7 " available" }')
# The installed version of a package, or "none"; a pattern covers Debian 13's renamed libraries.
version() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' "$1" 2>/dev/null |
    awk '$1 == "ii" { print $2; found = 1; exit } END { if (!found) print "none" }'
}
# shellcheck source=/dev/null # the release's own file
system=$(. /etc/os-release && echo "$PRETTY_NAME")
echo
echo "Benchmark of $(git rev-parse --short HEAD 2>/dev/null || echo 'this tree'), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(nproc) CPUs (nproc), $cpu, $threads thread(s) per core (lscpu); memory $memory (free -h)"
echo "Build: $build_type, $(g++ --version | head -1)"
echo "System: $system; Qt $(version 'libqt6core6*'), Qt Wayland $(version libqt6waylandclient6)," \
  "mutter $(version mutter), Xwayland $(version xwayland), at-spi2-core $(version at-spi2-core)," \
  "Orca $(version orca), openbox $(version openbox)"
if [[ -n ${WINDOWS_BUILD:-} ]]; then
  # The cached Qt for Windows is named by its Debian source version.
  windows_qt=$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$WINDOWS_BUILD/CMakeCache.txt")
  windows_qt=$(basename "$(realpath "$windows_qt/../../..")")
  echo "Windows build: $WINDOWS_BUILD, Qt ${windows_qt#qt6-} for Windows," \
    "mingw-w64 GCC $(version g++-mingw-w64-x86-64-posix)," \
    "Wine $(version wine)"
fi
if [[ -n ${WEB_BUILD:-} ]]; then
  web_qt=$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$WEB_BUILD/CMakeCache.txt")
  web_qt=$(basename "$(realpath "$web_qt/../../..")")
  echo "Browser build: $WEB_BUILD, Qt ${web_qt#qt6-} for WebAssembly," \
    "emscripten $(version emscripten), binaryen $(version binaryen), Chromium $(version chromium)"
fi
echo
echo "| Measure | Program | Floor | Ratio | Target | Verdict |"
echo "| --- | --- | --- | --- | --- | --- |"
echo "$x11_rows"
echo "$a11y_rows"
echo "$orca_rows"
echo "$openbox_rows"
echo "$openbox_orca_rows"
[[ -z $wine_rows ]] || echo "$wine_rows"
[[ -z $web_rows ]] || echo "$web_rows"
echo "$desktop_rows"
echo "$event_rows"
count_row "start-up until the main window is painted" "$(millions "${instructions[start-up]}")"
count_row "Start, until the point entry window is painted" "$(millions "${instructions[start]}")"
count_row "100 placements, each a click on the bare panel" "$(millions "${instructions[placements]}")"
count_row "Find with 100 points" "$(millions "${instructions[find]}")"
count_row "Clear with 100 points" "$(millions "${instructions[clear]}")"
count_row "the session: 100 placements, Find, Clear" "$(millions "$session")"
