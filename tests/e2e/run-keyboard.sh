#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the program worked with the keyboard alone: the built program on a private
# Xvfb with a session bus and the AT-SPI accessibility bus, driven by X key events only (xdotool,
# through XTEST; the pointer never moves), and read back through AT-SPI as a screen reader reads
# it. Start by Space, three points placed with the drawing panel's crosshair, a Space held there
# on a busy machine that clicks once and a Right that repeats, one point re-sized, Find by its
# shortcut, the answer read through AT-SPI, Clear, About and Esc; on the way, the roles
# AT-SPI reports, compared as AT-SPI's role numbers, not as their English names, which differ
# between releases: the windows are frames, the point entry window's two panels panels; and what
# each announcement tells a screen reader that keeps the names it has read, as Orca 48 does
# (placements, the re-size and the answer, each as it is, never the first again). There is
# no window manager: the test gives the main window the input focus once, as a desktop would
# when the program starts. Logs and screenshots go to a folder in the working directory, removed
# when the test passes and kept, with its path printed, when it fails; the runtime folder, which
# holds the accessibility bus's socket, is a folder of its own in /tmp, so that the socket's path
# stays within its 108 bytes wherever the checkout lies.
#
# Usage: run-keyboard.sh PROGRAM CLOSE_WINDOW_HELPER
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM CLOSE_WINDOW_HELPER" >&2
  exit 2
fi
program=$1 close_window=$2
for built in "$program" "$close_window"; do
  [[ -x $built ]] || {
    echo "FAIL: not built: $built" >&2
    exit 1
  }
done
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "$PWD/e2e-keyboard.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$here/desktop.sh"

program_group='' program_pid=''
stop_program() { [[ -z $program_group ]] || stop_group "$program_group"; }
cleanup_on_exit "Logs and screenshots" stop_program stop_desktop

require_commands Xvfb:xvfb dbus-run-session:dbus xdotool:xdotool import:imagemagick \
  convert:imagemagick taskset:util-linux
readonly BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
[[ -x $BUS_LAUNCHER ]] || fail "missing $BUS_LAUNCHER (package at-spi2-core)"
python=$(system_python 'import gi; gi.require_version("Atspi", "2.0")') ||
  fail "no python3 with AT-SPI's introspection data (python3-gi, gir1.2-atspi-2.0)"
# The roles the checks below name, as the numbers the probe prints.
{
  read -r ROLE_FRAME && read -r ROLE_PANEL && read -r ROLE_PUSH_BUTTON && read -r ROLE_LABEL &&
    read -r ROLE_TEXT
} < <("$python" "$here/atspi_probe.py" --roles FRAME PANEL PUSH_BUTTON LABEL TEXT)
[[ -n $ROLE_TEXT ]] || fail "could not look up AT-SPI's role numbers"
readonly ROLE_FRAME ROLE_PANEL ROLE_PUSH_BUTTON ROLE_LABEL ROLE_TEXT

# The pointer starts in the middle of layout.env's screen, here below the point entry window.
readonly MAIN_TITLE='Задача о центре тяжести' POINTS_TITLE='Points' ABOUT_TITLE='О программе'
# The drawing panel's corner on the screen is the point entry window's client corner, and the
# colours are layout.env's (common.sh).

start_runtime_dir
# The X server repeats a held key as fast as users set it at most, after 250 ms, 100 times a
# second: the held keys below give hundreds of repeats in a few seconds.
start_xvfb "${SCREEN_W}x$SCREEN_H" -ardelay 250 -arinterval 10
xvfb_pid=${desktop_groups[-1]}
start_session_bus
# The accessibility bus and its registry, as a desktop session starts them for a screen reader.
start_group "$work/atspi.log" "$BUS_LAUNCHER" --launch-immediately
atspi_group=$group_pid
echo "ok: Xvfb on $DISPLAY, a session bus and the AT-SPI bus launcher ($atspi_group)"

# shellcheck disable=SC2016 # $$ and $1 are the inner shell's: it records the program's id
start_group "$work/program.log" env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  sh -c 'echo $$ >"$1" && exec "$2"' sh "$work/program.pid" "$program"
program_group=$group_pid

window_hidden() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }

# probe: the program's accessible tree as AT-SPI gives it (see atspi_probe.py), into probe.txt.
probe() { "$python" "$here/atspi_probe.py" "$program_pid" >"$work/probe.txt" 2>>"$work/probe.log"; }
# probe_has PATTERN: a line of the tree matches the extended regular expression.
probe_has() { probe && grep -qE "$1" "$work/probe.txt"; }
probe_lacks() { probe && ! grep -qE "$1" "$work/probe.txt"; }
# expect_accessible SECONDS WHAT PATTERN: waits until the tree has a line matching PATTERN.
expect_accessible() {
  wait_for "$1" "AT-SPI: $2 (tree in $work/probe.txt)" probe_has "$3"
  echo "ok: AT-SPI: $2"
}

key() { xdotool key --delay 20 "$@"; }

# Each key below lands only when its window has the focus: the program activates the windows it
# opens, and the test waits for that before typing on.
main_window=$(window_by_title "$MAIN_TITLE")
program_pid=$(<"$work/program.pid")
xdotool windowfocus --sync "$main_window"

# What a screen reader that keeps the names it has read is told as each notification shows
# (see atspi_probe.py --notifications), into notifications.txt.
start_group "$work/notifications.txt" "$python" "$here/atspi_probe.py" --notifications "$program_pid"
notifications_listening() { grep -qx listening "$work/notifications.txt"; }
wait_for 10 "the notification listener did not start (see $work/notifications.txt)" \
  notifications_listening
# expect_told MESSAGE: a notification showed with MESSAGE as its name.
expect_told() {
  wait_for 5 "no notification told \"$1\" (told: $work/notifications.txt)" \
    grep -qxF -- "$1" "$work/notifications.txt"
  echo "ok: a notification told \"$1\""
}

# Tab-separated probe lines: depth, role, name, states, actions, text.
readonly T=$'\t'
expect_accessible 15 "the program registered, its main window a frame" "^1${T}$ROLE_FRAME${T}$MAIN_TITLE"
# expect_bindings BUTTON:KEYS...: each button is a push button whose press has the key binding
# (a disabled button offers no press).
expect_bindings() {
  local binding button keys
  for binding in "$@"; do
    button=${binding%%:*} keys=${binding#*:}
    expect_accessible 5 "$button is a push button with the key binding $keys" \
      "${T}$ROLE_PUSH_BUTTON${T}$button${T}[^$T]*${T}Press=${keys//+/[+]}( |$T)"
  done
}
expect_bindings Start:Alt+S About:Alt+A
expect_accessible 5 "the focus is on Start" "${T}$ROLE_PUSH_BUTTON${T}Start${T}focused"

# Start: Space on the focused button.
key space
points_window=$(window_by_title "$POINTS_TITLE")
wait_for 5 "the point entry window did not take the focus" has_focus "$points_window"
echo "ok: Space pressed Start; the point entry window has the focus"
expect_accessible 5 "the point entry window is a frame" "^1${T}$ROLE_FRAME${T}$POINTS_TITLE${T}"
expect_accessible 5 "the drawing panel is a panel" "^2${T}$ROLE_PANEL${T}Поле для точек${T}"
expect_accessible 5 "the bottom panel is a panel" "^2${T}$ROLE_PANEL${T}${T}"
probe_lacks "^[2-9]${T}$ROLE_FRAME${T}" || fail "AT-SPI: a frame lies inside a window (tree in $work/probe.txt)"

# readout X Y: the X= and Y= read-out, read through AT-SPI, shows the crosshair's place.
readout() {
  expect_accessible 5 "the read-out shows X=$1 Y=$2" "${T}$ROLE_LABEL${T}X=$1${T}"
  grep -qE "${T}$ROLE_LABEL${T}Y=$2${T}" "$work/probe.txt" || fail "the read-out does not show Y=$2"
}

# The focus starts in the Z box; Tab takes it to the drawing panel, where the crosshair starts in
# the middle (the mouse was never on the panel): (221, 216). Its arrows move it, Enter and Space
# place a point where it is. The three points, Z 10 each: (221, 216), (271, 216), (241, 276).
key Tab
key Right Left
readout 221 216
key Return
key shift+Right shift+Right shift+Right shift+Right shift+Right
readout 271 216
key space
key shift+Down shift+Down shift+Down shift+Down shift+Down shift+Down shift+Left shift+Left \
  shift+Left
readout 241 276
key KP_Enter
for n in 1 2 3; do
  expect_accessible 5 "point $n placed" "${T}Точка $n([^0-9]|$)"
done
# Each placement is told as it is, not as the first one was.
expect_told "Точка 1: X=221 Y=216 Z=10"
expect_told "Точка 2: X=271 Y=216 Z=10"
expect_told "Точка 3: X=241 Y=276 Z=10"
expect_bindings Find:Alt+F Clear:Alt+C

# busy COMMAND...: runs COMMAND while the X server and the program share two cores with four
# busy loops, so that the program reads the X server's events in small pieces, as on a busy
# machine; then gives them all cores back.
busy_cores=$("$python" -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])))')
readonly busy_cores
busy() {
  local all_cores loops=() pid
  all_cores=$(taskset -pc $$) all_cores=${all_cores##*: }
  for _ in 1 2 3 4; do
    start_group /dev/null taskset -c "$busy_cores" sh -c 'while :; do :; done'
    loops+=("$group_pid")
  done
  for pid in "$xvfb_pid" "$program_pid"; do
    taskset -apc "$busy_cores" "$pid" >/dev/null || fail "could not move $pid to cores $busy_cores"
  done
  "$@"
  for pid in "${loops[@]}"; do stop_group "$pid"; done
  for pid in "$xvfb_pid" "$program_pid"; do taskset -apc "$all_cores" "$pid" >/dev/null; done
}
hold() { xdotool keydown "$1" sleep "$2" keyup "$1"; } # hold KEY SECONDS

# A held key clicks once, also on a busy machine. Space held on point 3's corner, where the
# crosshair is, for 4 s: the X server repeats it some 375 times. Point 3 is re-sized (to the same
# Z) and told once more, not once for any repeat.
busy hold space 4
point3_told() { grep -cxF -- "Точка 3: X=241 Y=276 Z=10" "$work/notifications.txt" || true; }
point3_told_again() { (($(point3_told) >= 2)); }
wait_for 5 "the held Space was not told (told: $work/notifications.txt)" point3_told_again
sleep 0.5
clicks=$(($(point3_told) - 1))
((clicks == 1)) ||
  fail "a Space held on busy cores clicked $clicks times (told: $work/notifications.txt)"
echo "ok: a Space held on two busy cores ($busy_cores) clicked once"
# The key's next press, after its release, is a click of its own.
key space
point3_told_thrice() { (($(point3_told) == 3)); }
wait_for 5 "Space pressed after the held one did not click (told: $work/notifications.txt)" \
  point3_told_thrice
echo "ok: Space pressed again clicked again"
# The repeats still reach the program where a key acts on each: Right held there, as busy, moves
# the crosshair on by more than its first press; as many Left presses bring it back.
busy hold Right 0.5
crosshair_x() { probe && sed -nE "s/^[0-9]+${T}$ROLE_LABEL${T}X=([0-9]+)${T}.*/\1/p" "$work/probe.txt"; }
repeated_right() { (($(crosshair_x) > 242)); }
wait_for 5 "a held Right moved the crosshair by one pixel or none (tree in $work/probe.txt)" \
  repeated_right
sleep 0.5
moved=$(($(crosshair_x) - 241))
echo "ok: a Right held on two busy cores moved the crosshair $moved pixels"
key --repeat "$moved" Left
readout 241 276

# Re-size point 2: Shift+Tab back to the Z box (Tab selects its text), type 40 over it, Tab to the
# panel, where the crosshair waited; up to point 2's corner and Space.
key shift+Tab 4 0 Tab
expect_accessible 5 "the Z box holds 40" "${T}$ROLE_TEXT${T}Координата Z${T}[^$T]*${T}[^$T]*${T}40\$"
key shift+Up shift+Up shift+Up shift+Up shift+Up shift+Up shift+Right shift+Right shift+Right
readout 271 216
key space

# Find by its shortcut. With Z 10, 40 and 10 the centre is (244, 236, 20) and point 1 the
# nearest (distance about 32.1, against 39.1 and 41.3).
key alt+f
readonly CENTRE='Координаты центра тяжести: X=244  Y=236  Z=20'
readonly NEAREST='Искомая точка с координатами: X=221  Y=216  Z=10'
expect_accessible 5 "the answer after Find: \"$CENTRE\", \"$NEAREST\"" \
  "${T}$ROLE_LABEL${T}$CENTRE\\\\n\\\\n$NEAREST${T}"
expect_told "Точка 2: X=271 Y=216 Z=40"
expect_told "${CENTRE//  / }. ${NEAREST//  / }"

# The screen shows what AT-SPI told: point 1 red, point 2 white and re-sized (13 pixels across:
# the panel shows where its 15-pixel circle reached), the green centre, point 3 white; each fill
# sampled in its marker's middle.
panel_pixel() { # panel_pixel NAME X Y: "R G B" of a drawing panel pixel in screenshot NAME
  pixel "$1" $((POINTS_X + $2)) $((POINTS_Y + $3))
}
found_shows() {
  screenshot root found &&
    [[ $(panel_pixel found 228 223) == "$RED" && $(panel_pixel found 277 222) == "$WHITE" &&
      $(panel_pixel found 284 223) == "$PANEL" && $(panel_pixel found 251 243) == "$GREEN" &&
      $(panel_pixel found 248 283) == "$WHITE" ]]
}
wait_for 5 "the panel does not show the red nearest point, the white points and the green centre (see $work/found.png)" found_shows
echo "ok: the screen shows the nearest point red and the centre green"

# Clear by its shortcut: the answer and every point are gone.
key alt+c
wait_for 5 "Clear left points or the answer (tree in $work/probe.txt)" \
  probe_lacks "${T}Точка [0-9]|${T}$ROLE_LABEL${T}Координаты"
echo "ok: Alt+C cleared the points and the answer"

# About by its shortcut, and Esc closes it.
key alt+a
about_window=$(window_by_title "$ABOUT_TITLE")
wait_for 5 "the about window did not take the focus" has_focus "$about_window"
expect_accessible 5 "the about window is a frame" "^1${T}$ROLE_FRAME${T}$ABOUT_TITLE${T}"
key Escape
wait_for 5 "Esc did not close the about window" window_hidden "$ABOUT_TITLE"
echo "ok: Alt+A opened the about window and Esc closed it"

# The program ends when its main window is closed.
"$close_window" "$main_window" || fail "could not send WM_DELETE_WINDOW to the main window"
wait_for 30 "the program still runs 30 s after its main window was asked to close" \
  eval "! running $program_pid"
echo "ok: the program ended"
