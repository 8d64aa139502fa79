#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a dock can tie the program's windows to its menu entry on X11: the class part of
# every window's WM_CLASS (the main window, and the point entry and about windows opened with
# Start and About) is the desktop entry's StartupWMClass. The program runs on a private Xvfb.
#
# Usage: check-wm-class.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM DESKTOP_ENTRY" >&2
  exit 2
fi
program=$1 entry=$2
for tool in Xvfb xdotool xprop dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
[[ -x $program ]] || { echo "FAIL: not built: $program" >&2; exit 1; }

work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "$0")/../tests/e2e/desktop.sh" # start_xvfb, the layout, no scale settings
session_pid=''
cleanup() {
  [[ -z $session_pid ]] || kill -TERM -- "-$session_pid" 2>/dev/null || true
  [[ -z $session_pid ]] || wait "$session_pid" 2>/dev/null || true
  stop_desktop
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ ! -s $work/program.log ]] || echo "program's output: $(<"$work/program.log")" >&2
  exit 1
}

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wanted ]] || fail "$entry has no StartupWMClass"

start_xvfb 1024x768

mkdir -m 700 "$work/runtime"
# A process group of its own (setsid), which cleanup ends as a whole; a private session bus.
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb setsid dbus-run-session -- "$program" \
  >"$work/program.log" 2>&1 &
session_pid=$!

window_by_title() { # window_by_title TITLE: waits for the visible window with that caption
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" ||
    fail "no visible window \"$1\" within 20 s"
}
# click X: the toolbar button at client X of the main window, whose client area lies at its
# place of layout.env on the bare server
click() {
  xdotool mousemove $((MAIN_X + $1 + BUTTON_W / 2)) $((MAIN_Y + BUTTON_Y + BUTTON_H / 2)) click 1
}

windows=$(window_by_title 'Задача о центре тяжести')
click $START_X
windows+=" $(window_by_title Points)"
click $ABOUT_X
windows+=" $(window_by_title 'О программе')"
for window in $windows; do
  name=$(xprop -id "$window" WM_NAME | sed 's/^[^=]*= //')
  class=$(xprop -id "$window" WM_CLASS)
  # WM_CLASS(STRING) = "instance", "class"
  [[ $class =~ ^WM_CLASS\(STRING\)\ =\ \"[^\"]*\",\ \"([^\"]*)\"$ ]] ||
    fail "window $name has no WM_CLASS: $class"
  [[ ${BASH_REMATCH[1]} == "$wanted" ]] ||
    fail "window $name has class ${BASH_REMATCH[1]}, the desktop entry says $wanted"
  echo "ok: window $name: $class"
done
