#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/under-wine.sh DIR BENCH_X11 RUNS WINDOWS_BUILD: runs bench_x11 on a private Xvfb that
# openbox manages, with the Windows build's program and floor under Wine, each from a folder laid
# out as the portable zip's (the same DLLs and Qt platform plugin beside each); logs, the two
# folders and a Wine prefix of the run's own in DIR. Prints its table rows. CENTROID_LAYOUT names
# the layout that the Linux build wrote (bench/run.sh exports it), whose toolbar the session clicks.
#
# Wine's server is started once before the runs and kept (wineserver -p), so that no start pays
# for it. The process bench_x11 spawns is the Windows program's own: the starter script and
# wine's loader exec one another, and the loader runs the program in that process, which is
# checked before the runs; so the peak memory that bench_x11 reads for it is the program's.
set -euo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: $0 DIR BENCH_X11 RUNS WINDOWS_BUILD" >&2
  exit 2
fi
work=$(mkdir -p "$1" && cd "$1" && pwd)
bench_x11=$2
runs=$3
build=$4
here=$(cd "$(dirname "$0")" && pwd)
for file in app/centroid.exe bench/bench_floor.exe; do
  [[ -f $build/$file ]] || { echo "missing $build/$file: build the preset windows-tests" >&2; exit 2; }
done
build=$(cd "$build" && pwd)

# shellcheck source=tests/windows/wine-prefix.sh
source "$here/../tests/windows/wine-prefix.sh"
# shellcheck source=tests/e2e/desktop.sh
source "$here/../tests/e2e/desktop.sh"
# The toolbar's buttons, the marker's size and the colours, for bench_x11's session.
export START_CENTRE_X FIND_CENTRE_X CLEAR_CENTRE_X BUTTON_CENTRE_Y MARKER_SIZE PANEL WHITE BLACK GREEN

# The program's folder as the packages hold it (stripped), and the floor's: the same folder with
# bench_floor.exe in place of the program.
rm -rf "$work/centroid" "$work/floor"
cmake --install "$build" --strip --prefix "$work/centroid" >"$work/install.log"
cp -a "$work/centroid" "$work/floor"
rm "$work/floor/centroid.exe"
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
"$strip" -o "$work/floor/bench_floor.exe" "$build/bench/bench_floor.exe"

# A copy of the prefix that the build's Wine tests start from.
make_wine_prefix "$build/wine-prefix"
rm -rf "$work/prefix"
cp -a "$build/wine-prefix" "$work/prefix"
export WINEPREFIX=$work/prefix

# What bench_x11 spawns, without arguments.
for name in centroid floor; do
  exe=$work/$name/centroid.exe
  [[ $name == centroid ]] || exe=$work/floor/bench_floor.exe
  printf '#!/bin/sh\nexec wine %s\n' "'$exe'" >"$work/$name.sh"
  chmod +x "$work/$name.sh"
done

cleanup() {
  wineserver -k 2>/dev/null || true
  stop_desktop
}
trap cleanup EXIT
start_openbox "${SCREEN_W}x$SCREEN_H"
wineserver -p

# The spawned process must be the program's own until its window closes: started as bench_x11
# starts it, it still runs as centroid.exe once its window shows.
"$work/centroid.sh" >"$work/check.log" 2>&1 &
pid=$!
poll_until 30 xdotool search --onlyvisible --classname '^centroid\.exe$' >/dev/null ||
  { echo "under-wine.sh: centroid.exe showed no main window (log: $work/check.log)" >&2; exit 1; }
cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline")
kill "$pid"
wait "$pid" 2>/dev/null || true
if [[ $cmdline != "$work/centroid/centroid.exe "* ]]; then
  echo "under-wine.sh: the spawned process $pid runs '$cmdline', not centroid.exe" >&2
  exit 1
fi

"$bench_x11" "$runs" "$work/centroid.sh" "$work/floor.sh" \
  "Wine $(wine --version | sed 's/^wine-//; s/ .*//'), openbox"
