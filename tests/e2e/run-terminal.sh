#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program started from a terminal, where no display may be reachable: --help and --version
# answer on stdout and exit with 0, or say in one line that their answer could not be written
# and exit with 1; with no display, or one that cannot be reached, the program says so in one
# line on stderr and exits with 1, with none of Qt's plugin notes, no advice to reinstall and no
# abort (exit 134, a core dump). Where a display exists but the platform's plugin cannot load,
# Qt's own notes say so, and the exit code is 1 too. Once started, Qt's messages are printed.
#
# Usage: run-terminal.sh PROGRAM VERSION STANDIN_DIR
# STANDIN_DIR holds a stand-in for a library of Qt's X11 plugin that needs one that is missing.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PROGRAM VERSION STANDIN_DIR" >&2
  exit 2
fi
program=$1 version=$2 standin=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/centroid-terminal.XXXXXX)
# shellcheck source=tests/e2e/desktop.sh
source "$here/desktop.sh"
cleanup_on_exit "The outputs are" stop_desktop
require_commands Xvfb:xvfb
# An empty runtime folder: no Wayland compositor's socket in it.
mkdir -m 700 "$work/runtime"
ulimit -c 0
# A display that exists, for the cases that name it.
start_xvfb "${SCREEN_W}x$SCREEN_H"
x11=$DISPLAY

failures=0
# report NAME PROBLEM...: the case passed when no PROBLEM is given.
report() {
  local name=$1
  shift
  if (($#)); then
    (IFS=';' && echo "FAIL: $name: $*" >&2)
    printf -- '--- stdout:\n%s\n--- stderr:\n%s\n' "$(<"$work/out")" "$(<"$work/err")" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# run_program ENVIRONMENT ARGUMENTS STDOUT: the program with no display in the environment but
# what ENVIRONMENT adds, stdout to the file STDOUT, stderr to $work/err; sets status.
run_program() {
  status=0
  : >"$work/out"
  # shellcheck disable=SC2086 # the environment and the arguments are words
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/runtime" $1 "$program" $2 >"$3" 2>"$work/err" </dev/null || status=$?
}

# Each case of the table runs with no display in the environment but what its row adds.
# Columns: name, environment, arguments, exit code, a line that stdout holds (empty: stdout is
# empty), the one line on stderr (empty: stderr is empty); both are extended regular
# expressions. A row whose name starts with "full disk" has stdout on /dev/full.
while IFS='|' read -r name environment arguments code out err; do
  [[ -n $name ]] || continue
  target=$work/out
  [[ $name != "full disk"* ]] || target=/dev/full
  run_program "$environment" "$arguments" "$target"
  problems=()
  ((status == code)) || problems+=("exit code $status, expected $code")
  if [[ -n $out ]]; then
    grep -Eq -- "$out" "$work/out" || problems+=("stdout holds no line matching '$out'")
  else
    [[ ! -s $work/out ]] || problems+=("stdout is not empty")
  fi
  if [[ -n $err ]]; then
    [[ $(wc -l <"$work/err") -eq 1 ]] || problems+=("stderr is not one line")
    grep -Eq -- "$err" "$work/err" || problems+=("stderr does not match '$err'")
    ! grep -qi reinstall "$work/err" || problems+=("stderr advises reinstalling")
  else
    [[ ! -s $work/err ]] || problems+=("stderr is not empty")
  fi
  report "$name" "${problems[@]}"
done <<EOF_CASES
help||--help|0|^  -v, --version +Shows the version and exits\.$|
help, short||-h|0|^Usage: .*centroid \[options\]$|
version||--version|0|^centroid $version$|
version with a display that cannot be reached|DISPLAY=:nonexistent|-v|0|^centroid $version$|
full disk: help|LC_ALL=C.UTF-8|--help|1||^centroid: write error: No space left on device$
full disk: version|LC_ALL=C.UTF-8|--version|1||^centroid: write error: No space left on device$
no display|||1||^centroid: cannot open a display: no X display \(DISPLAY is not set\)$
X display that cannot be reached|DISPLAY=:nonexistent||1||^centroid: cannot open a display: no X display at DISPLAY=:nonexistent$
Wayland with no compositor|QT_QPA_PLATFORM=wayland||1||^centroid: cannot open a display: no Wayland compositor \(WAYLAND_DISPLAY is not set\)$
Wayland session with neither display reachable|WAYLAND_DISPLAY=wayland-none DISPLAY=:nonexistent||1||^centroid: cannot open a display: no X display at DISPLAY=:nonexistent; no Wayland compositor at WAYLAND_DISPLAY=wayland-none$
EOF_CASES

# The X display exists, but the X11 plugin needs a library that cannot be loaded: Qt's notes
# name the plugin that failed, and nothing blames the display.
name="X display that exists, X11 plugin that cannot load"
run_program "DISPLAY=$x11 QT_QPA_PLATFORM=xcb LD_LIBRARY_PATH=$standin" "" "$work/out"
problems=()
((status == 1)) || problems+=("exit code $status, expected 1")
[[ ! -s $work/out ]] || problems+=("stdout is not empty")
grep -q '^qt\.qpa\.plugin: Could not load the Qt platform plugin "xcb"' "$work/err" ||
  problems+=("stderr does not hold Qt's note on the xcb plugin")
grep -q 'no Qt platform plugin could be initialized' "$work/err" ||
  problems+=("stderr does not hold Qt's explanation")
! grep -Eq 'cannot open a display|no X display' "$work/err" || problems+=("stderr blames the display")
report "$name" "${problems[@]}"

# Started on that display, the program prints Qt's messages that come after its start: here the
# shortcuts its commands register, which Qt's logging tells when asked to.
name="Qt's messages after a start"
: >"$work/out"
env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY="$x11" QT_QPA_PLATFORM=xcb \
  XDG_RUNTIME_DIR="$work/runtime" QT_LOGGING_RULES=qt.gui.shortcutmap.debug=true \
  "$program" >"$work/out" 2>"$work/err" </dev/null &
started=$!
problems=()
poll_until 20 grep -q 'QShortcutMap::addShortcut(.*"Alt+S"' "$work/err" ||
  problems+=("stderr shows no shortcut of the Start command within 20 s")
running "$started" || problems+=("the program ended")
kill -TERM "$started" 2>/dev/null || true
wait "$started" || true
report "$name" "${problems[@]}"

((failures == 0)) || fail "$failures of the cases failed"
