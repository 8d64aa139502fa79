#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows build BUILD_DIR into a folder of its own as the packages carry it
# (stripped), runs the program from it once under Wine, as a user starts it, with the loader's
# trace, and checks that folder and that trace with check-program-folder.py.
#
# The run: Wine finds the program's libraries as Windows does, beside it and among Windows'
# own (no search path of the build's), in a copy of the tests' Wine prefix (wine-prefix.sh), on
# an X server of its own; once the main window shows and the program has loaded nothing more for
# 2 s, taskkill closes it as Windows closes a program at the end of a session (WM_CLOSE), and it
# must end with exit code 0.
# Usage: check-program-folder.sh BUILD_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
# The system's python3, which has Debian's pefile, also where another python3 comes first.
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import pefile' 2>/dev/null; then python=$candidate && break; fi
done
[[ -n $python ]] || { echo "no python3 with pefile (package python3-pefile)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/centroid-folder.XXXX")
# shellcheck source=tests/windows/wine-prefix.sh
source "$here/wine-prefix.sh"
x_server='' status=1
# Wine and the X server ended; the folder removed when the check passed, kept when it failed.
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [[ -z $x_server ]] || kill "$x_server" 2>/dev/null || true
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "The folder, the trace and the logs kept in $work" >&2
  fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

folder=$work/centroid
cmake --install "$build" --strip --prefix "$folder" >/dev/null

make_wine_prefix "$build/wine-prefix"
cp -a "$build/wine-prefix" "$work/prefix"
export WINEPREFIX=$work/prefix
start_x_server "$work" || exit 1
trace=$work/loaddll.log
WINEDEBUG=+pid,+loaddll wine "$folder/centroid.exe" >"$work/program.log" 2>"$trace" &
program=$!
shown=''
for _ in $(seq 600); do
  if xdotool search --onlyvisible --name '^Задача о центре тяжести$' >/dev/null 2>&1; then
    shown=1 && break
  fi
  kill -0 "$program" 2>/dev/null || fail "the program ended before its main window showed"
  sleep 0.1
done
[[ -n $shown ]] || fail "no main window of the program within 60 s"
# Settled: no library loaded for 2 s (its fonts and its style are loaded as it first paints).
loaded() { grep -c ':trace:loaddll:.* Loaded ' "$trace" || true; }
settled=''
for _ in $(seq 15); do
  count=$(loaded)
  sleep 2
  [[ $(loaded) != "$count" ]] || { settled=1 && break; }
done
[[ -n $settled ]] || fail "the program still loaded libraries 30 s after its main window showed"
WINEDEBUG=-all wine taskkill /im centroid.exe >"$work/taskkill.log" 2>&1 ||
  fail "taskkill did not close the program: $(<"$work/taskkill.log")"
ended=''
for _ in $(seq 300); do
  kill -0 "$program" 2>/dev/null || { ended=1 && break; }
  sleep 0.1
done
[[ -n $ended ]] || fail "the program still runs 30 s after taskkill closed it"
exit_code=0
wait "$program" || exit_code=$?
((exit_code == 0)) || fail "the program ended with exit code $exit_code after taskkill closed it"
status=0
"$python" "$here/check-program-folder.py" "$folder" "$2" "$trace" || status=$?
exit "$status"
