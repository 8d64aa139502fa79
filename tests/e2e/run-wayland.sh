#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test under GNOME's compositor (mutter, headless, with XWayland):
#   wayland   the user's path (user_path.py) with the program as a native Wayland client
#             (QT_QPA_PLATFORM=wayland), driven through mutter's remote-desktop interface and
#             checked in screenshots (wayland_desktop.py)
#   first-frame  natively on Wayland, an owned window closed as it opens and one the desktop
#             does not make active (wayland_first_frame.py)
#   exits     natively on Wayland, the program's end RUNS times over (wayland_exits.py): each
#             run closes the main window and expects exit code 0 and no abort
#   default   the program started as the menu entry (DESKTOP_ENTRY, whose Exec is checked) starts
#             it, with no QT_QPA_PLATFORM: it must come up as an X11 client of XWayland; and,
#             with no X server to reach, on Wayland
# Screenshots and logs go to a folder in the working directory, removed when the test passes
# and kept, with its path printed, when it fails.
#
# usage: run-wayland.sh wayland|first-frame PROGRAM | run-wayland.sh exits PROGRAM RUNS
#        | run-wayland.sh default PROGRAM DESKTOP_ENTRY
set -euo pipefail

if [[ ! ($# -eq 2 && ($1 == wayland || $1 == first-frame)) && ! ($# -eq 3 && ($1 == default || $1 == exits)) ]]; then
  echo "usage: $0 wayland|first-frame PROGRAM | $0 exits PROGRAM RUNS | $0 default PROGRAM DESKTOP_ENTRY" >&2
  exit 2
fi
mode=$1 program=$2 entry=${3:-} runs=${3:-}
[[ -x $program ]] || { echo "FAIL: not built: $program" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
# The helpers are imported from the source tree, which must not gain compiled copies.
export PYTHONDONTWRITEBYTECODE=1
# shellcheck source=tests/e2e/mutter-session.sh
source "$here/mutter-session.sh"

python=$(system_python 'import dbus, gi') ||
  fail "no python3 with the dbus and gi modules (python3-dbus, python3-gi)"

work=$(mktemp -d "$PWD/e2e-wayland-run.XXXXXX")
program_pid=''
stop_program() {
  if [[ -n $program_pid ]] && running "$program_pid"; then
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
}
cleanup_on_exit "Screenshots and logs" stop_program mutter_session_stop

mutter_session_start "$work"
unset QT_QPA_PLATFORM # the scale settings are cleared by common.sh

case $mode in
  wayland) script=(user_path.py wayland "$program" "$work") ;;
  first-frame) script=(wayland_first_frame.py "$program" "$work") ;;
  exits) script=(wayland_exits.py "$program" "$work" "$runs") ;;
  *) script=() ;;
esac
if ((${#script[@]})); then
  mutter_media_start
  mutter_require convert imagemagick # the screenshots a failure leaves
  "$python" -u "$here/${script[0]}" "${script[@]:1}"
  exit
fi

# The menu entry starts the program as this test does: by its name, with no environment of
# its own that would choose another platform.
[[ -f $entry ]] || fail "no desktop entry at $entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ ${exec_line%% *} == "$(basename "$program")" ]] ||
  fail "the menu entry does not start the program by its name alone: Exec=$exec_line"
echo "ok: the menu entry starts the program plainly (Exec=$exec_line)"

# The default: an X11 window of the program on XWayland, which mutter frames.
mutter_require xdotool xdotool
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
readonly MAIN_TITLE='Задача о центре тяжести'
# --all: the window must have both the program's id and the title (mutter 48's frame windows
# carry their client's title too).
window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$program_pid" --name "^$MAIN_TITLE\$") ||
  fail "the program showed no X11 main window within 10 s with QT_QPA_PLATFORM unset"
echo "ok: with QT_QPA_PLATFORM unset the main window is an X11 window ($window) on XWayland"
kill -TERM "$program_pid"
wait "$program_pid" || true
program_pid=''

# With no X server to reach, the program falls back to Wayland: the protocol log shows its main
# window made an xdg toplevel with the title and given a drawn buffer. libwayland writes an
# object as interface@id before 1.23 and as interface#id from 1.23 on (Debian 13).
DISPLAY=:none WAYLAND_DEBUG=client "$program" >"$work/fallback.log" 2>&1 &
program_pid=$!
deadline=$(($(now_ms) + 10000))
until grep -aq "set_title(\"$MAIN_TITLE\")" "$work/fallback.log" &&
  grep -aq 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$work/fallback.log"; do
  running "$program_pid" || fail "the program ended at start with no X server: $(grep -av '^\[' "$work/fallback.log" | tail -3)"
  (($(now_ms) < deadline)) || fail "with no X server the program drew no Wayland window within 10 s"
  sleep 0.05
done
echo "ok: with no X server to reach the program runs on Wayland"
kill -TERM "$program_pid"
wait "$program_pid" || true
program_pid=''
