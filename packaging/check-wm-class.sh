#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a dock can tie the program's windows to its menu entry on X11: the class part of
# every window's WM_CLASS (the main window, and the point entry and about windows opened with
# Start and About) is the desktop entry's StartupWMClass. The program runs on a private Xvfb,
# with the end-to-end tests' desktop helpers and the windows' layout the build writes
# (CENTROID_LAYOUT, which ctest sets).
#
# Usage: check-wm-class.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM DESKTOP_ENTRY" >&2
  exit 2
fi
program=$1 entry=$2
[[ -x $program ]] || { echo "FAIL: not built: $program" >&2; exit 1; }

work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "$0")/../tests/e2e/desktop.sh" # fail, the desktop, clicks, the layout
program_group=''
stop_program() { [[ -z $program_group ]] || stop_group "$program_group"; }
cleanup_on_exit "Logs" stop_program stop_desktop

require_commands Xvfb:xvfb xdotool:xdotool xprop:x11-utils dbus-run-session:dbus
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wanted ]] || fail "$entry has no StartupWMClass"

start_runtime_dir
start_xvfb "${SCREEN_W}x$SCREEN_H"
start_session_bus
# The pointer rests on bare screen between clicks.
readonly REST_X=$((SCREEN_W - 10)) REST_Y=$((SCREEN_H - 10))
# No window manager: the main window's client corner is its place of the layout.
# shellcheck disable=SC2153 # the layout's keys
main_x=$MAIN_X main_y=$MAIN_Y
export QT_QPA_PLATFORM=xcb
start_group "$work/program.log" "$program"
program_group=$group_pid

windows=$(window_by_title 'Задача о центре тяжести')
click_button START
windows+=" $(window_by_title Points)"
click_button ABOUT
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
