#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test with a real screen reader: Debian's Orca on an openbox desktop (Xvfb), with the
# session bus and the AT-SPI bus started here. Orca runs without a speech server and writes what
# it would say to its debug log; the test drives the built program from the keyboard alone
# (xdotool, XTEST) and waits, step by step, for the program's own words in what Orca speaks: the
# windows' captions, the Z box's name and value, the drawing panel's name, the message boxes'
# texts, the crosshair's place, each placed point and the answer after Find. It waits for those
# words only, never for Orca's role words or punctuation, which differ between Orca's releases
# ("Start push button." in Orca 43, "Start button." in Orca 48). Logs go to a folder in the
# working directory, removed when the test passes and kept, with its path printed, when it fails;
# every line Orca spoke is printed at the end.
#
# Usage: run-screenreader.sh PROGRAM
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$1
[[ -x $program ]] || {
  echo "FAIL: not built: $program" >&2
  exit 1
}

work=$(mktemp -d "$PWD/e2e-screenreader.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

readonly BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
readonly ORCA_LOG=$work/orca.log
orca_group='' program_group=''

stop_program() { [[ -z $program_group ]] || stop_group "$program_group"; }
stop_orca() {
  # Orca ignores SIGTERM while it is idle.
  if [[ -n $orca_group ]]; then
    kill -KILL -- "-$orca_group" 2>/dev/null || true
    { wait "$orca_group"; } 2>/dev/null || true
  fi
}
print_speech() {
  if [[ -f $ORCA_LOG ]]; then
    echo "Orca said:"
    grep -a "SPEECH OUTPUT: '" "$ORCA_LOG" | sed "s/.*SPEECH OUTPUT: /  /; s/'{.*$/'/" || true
    echo "Orca's braille lines:"
    grep -a "BRAILLE LINE: " "$ORCA_LOG" | sed "s/.*BRAILLE LINE: */  /" || true
  fi
}
cleanup_on_exit "Logs" stop_program stop_orca stop_desktop print_speech

require_commands orca:orca xdotool:xdotool dbus-send:dbus xwininfo:x11-utils
[[ -x $BUS_LAUNCHER ]] || fail "missing: $BUS_LAUNCHER (package at-spi2-core)"
# Orca's own Python modules and its AT-SPI bindings.
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); import pyatspi' 2>/dev/null ||
  fail "missing: Python's AT-SPI bindings (packages python3-gi gir1.2-atspi-2.0 python3-pyatspi)"

# Orca's role names and messages in English; no settings database for anyone here.
export LANGUAGE=en LANG=C.UTF-8 GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

readonly SCREEN_WIDTH=1024 SCREEN_HEIGHT=768
# The desktop's runtime folder, in /tmp, also holds the sockets of the accessibility bus and of
# Orca's own bridge.
start_openbox "${SCREEN_WIDTH}x$SCREEN_HEIGHT"
# The mouse rests on bare screen, away from every window, until the mouse's own steps at the
# end: the crosshair starts at the drawing panel's centre.
readonly REST_X=$((SCREEN_WIDTH - 10)) REST_Y=$((SCREEN_HEIGHT - 10))
xdotool mousemove "$REST_X" "$REST_Y"

a11y_bus_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
start_group "$work/at-spi.log" "$BUS_LAUNCHER" --launch-immediately
wait_for 10 "the AT-SPI bus launcher did not take org.a11y.Bus (log: $work/at-spi.log)" \
  a11y_bus_ready

# Orca reads orca-customizations.py from its preferences folder: its debug log is written line
# by line, and it speaks to no speech server (its log still shows every line it would speak).
mkdir "$work/orca-prefs"
cat >"$work/orca-prefs/orca-customizations.py" <<'EOF'
from orca import debug, settings
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
settings.speechServerFactory = None
settings.speechFactoryModules = []
EOF
# Orca refuses to start while another Orca of the same user runs (it looks through /proc): in a
# process-id namespace of its own it sees only itself, so parallel tests do not collide. A user
# namespace lets any user make one; root needs none (and in a chroot, where user namespaces are
# refused, only root can). Where no such namespace can be made, Orca sees every Orca of this
# user on the machine: then the test waits until the others have ended, and starts Orca again if
# another one started in between.
isolated=()
if unshare --user --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
  isolated=(unshare --user --map-current-user --pid --fork --kill-child --mount-proc)
elif unshare --pid --fork --mount-proc true 2>/dev/null; then
  isolated=(unshare --pid --fork --kill-child --mount-proc)
else
  echo "note: no process-id namespace here; Orca runs beside any other Orca of this user"
fi
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
orca_refused() { grep -q 'already running' "$work/orca.out" 2>/dev/null; }
orca_started_or_refused() {
  grep -qa "SPEECH OUTPUT: 'Screen reader on" "$ORCA_LOG" 2>/dev/null || orca_refused ||
    ! running "$orca_group"
}
orca_deadline=$(($(now_ms) + 120000))
while :; do
  if ((${#isolated[@]} == 0)); then
    wait_for 120 "another Orca of this user still runs: $(pgrep -a -u "$(id -u)" -x orca | head -3)" \
      no_other_orca
  fi
  rm -f "$ORCA_LOG"
  start_group "$work/orca.out" "${isolated[@]}" \
    orca --debug --debug-file="$ORCA_LOG" --user-prefs="$work/orca-prefs"
  orca_group=$group_pid
  wait_for 30 "Orca neither started nor ended (output: $work/orca.out)" orca_started_or_refused
  if ((${#isolated[@]} > 0)) || ! orca_refused || (($(now_ms) >= orca_deadline)); then
    break
  fi
  wait_until_gone "$orca_group" 10 || true
  echo "note: another Orca started meanwhile; starting Orca again"
done

# utterances_since LINE: what Orca has spoken after line LINE of its log, one utterance a line,
# without Orca's final full stop.
utterances_since() {
  tail -n "+$(($1 + 1))" "$ORCA_LOG" 2>/dev/null | grep -a "SPEECH OUTPUT: '" |
    sed -E "s/.*SPEECH OUTPUT: '//; s/' *(\{.*)?$//; s/\.$//"
}
# said_since LINE TEXT: after line LINE, Orca has spoken TEXT whole: an utterance that is TEXT,
# or that begins with TEXT and a space or ends with a space and TEXT (a role word Orca adds, such
# as "Поле для точек panel" or "alert Ошибка"). So "X=272 Y=216" is not found in
# "X=272 Y=216, Точка 1" nor "Точка 1" in "Точка 12".
said_since() {
  local utterance
  while IFS= read -r utterance; do
    [[ $utterance == "$2" || $utterance == "$2 "* || $utterance == *" $2" ]] && return 0
  done < <(utterances_since "$1")
  return 1
}
orca_running() {
  running "$orca_group" || fail "Orca ended: $(tail -5 "$work/orca.out")"
}
log_lines() {
  local lines
  lines=$(wc -l 2>/dev/null <"$ORCA_LOG") || lines=0
  echo "$lines"
}

# Each step notes where Orca's log stands, does its keys, then waits for what Orca must say.
mark=0
step() { # step DESCRIPTION: a new step starts
  mark=$(log_lines)
  echo "step: $1"
}
expect_said() { # expect_said TEXT...: Orca says each TEXT whole (see said_since), in any
  # order, after the step began
  local text
  for text in "$@"; do
    wait_for 30 "Orca did not say \"$text\" (log: $ORCA_LOG)" said_and_running "$text"
    echo "ok: Orca said \"$text\""
  done
}
said_and_running() {
  orca_running
  said_since "$mark" "$1"
}
# brailled_since LINE TEXT: after line LINE, Orca has shown TEXT whole on its braille line
# (without a final full stop, as for speech): a line that is TEXT (a flash message), or that holds it between spaces (the focused object in
# its context, "centroid application Points frame Координата Z 10 $l").
brailled_since() {
  local line
  while IFS= read -r line; do
    [[ $line == "$2" || $line == "$2 "* || $line == *" $2" || $line == *" $2 "* ]] && return 0
  done < <(tail -n "+$(($1 + 1))" "$ORCA_LOG" 2>/dev/null | grep -a "BRAILLE LINE: " |
    sed -E "s/.*BRAILLE LINE: *'//; s/'$//; s/\.$//")
  return 1
}
brailled_and_running() {
  orca_running
  brailled_since "$mark" "$1"
}
expect_brailled() { # expect_brailled TEXT...: Orca shows each TEXT on the braille line
  local text
  for text in "$@"; do
    wait_for 30 "Orca did not braille \"$text\" (log: $ORCA_LOG)" brailled_and_running "$text"
    echo "ok: Orca brailled \"$text\""
  done
}
focus_reached() { # focus_reached NAME: since the step began, Orca said the entry box NAME, or
  # moved its focus there (Orca 43's debug log)
  orca_running
  said_since "$mark" "$1" && return 0
  tail -n "+$((mark + 1))" "$ORCA_LOG" 2>/dev/null |
    grep -a -q "Changing locusOfFocus from .* to \[text | $1\]"
}
expect_told() { # expect_told TEXT...: Orca says and brailles each TEXT
  expect_said "$@"
  expect_brailled "$@"
}
keys() { # keys KEY...: real key presses on the focused window
  xdotool key --delay 30 "$@"
}

step "Orca starts"
mark=0 # Orca has begun to speak while it was started, above
expect_said "Screen reader on"

step "the program starts: openbox activates the main window"
start_group "$work/program.log" env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$program"
program_group=$group_pid
expect_said "Задача о центре тяжести"
# The task, once the main window is active.
expect_told "В трехмерном пространстве задайте множество материальных точек, указав коррдинаты \
X, Y, Z. Программа найдет ту из них, которая наиболее близко расположена к центру тяжести этого \
множества"

step "Alt+S: Start opens the point entry window, the focus in the Z box, which holds 10"
keys alt+s
expect_said "Points" "Координата Z"
# Orca reads the box's value, whole, after its name and role.
expect_said "10"
expect_brailled "Координата Z 10"

step "Alt+A: About opens and its explanation is read"
keys alt+a
expect_said "О программе"
expect_told "Найденный центр тяжести обозначается зеленой точкой. Затем определяются \
расстояния от каждой точки множества до центра тяжести и красной точкой обозначается та \
материальная точка, которая наиболее близко расположена к центру тяжести заданного множества"

# Orca 48 reads the keys itself and, when the program has switched windows before it looks, takes
# the Z box as read without reading it: the program then tells the box again.
step "Esc closes About: back in the point entry window, Orca says where the focus is, the Z box"
keys Escape
expect_said "Points" "Координата Z" "10"
expect_brailled "Координата Z 10"

step "Tab: the drawing panel takes the focus"
keys Tab
expect_said "Поле для точек"

# crosshair_at: where Orca last said the crosshair is, as "X Y", from an utterance that is the
# crosshair's place alone; fails if there is none yet.
crosshair_at() {
  utterances_since "$mark" | grep -E '^X=[0-9]+ Y=[0-9]+$' | tail -1 | tr -d 'XY=' | grep .
}
crosshair_said() {
  orca_running
  crosshair_at >/dev/null
}
step "Right: the crosshair moves one pixel and Orca says where it is"
keys Right
wait_for 30 "Orca did not say where the crosshair is (log: $ORCA_LOG)" crosshair_said
read -r x y < <(crosshair_at)
echo "ok: Orca said \"X=$x Y=$y\""
expect_brailled "X=$x Y=$y"

step "Space places point 1 at the crosshair"
keys space
expect_told "Точка 1: X=$x Y=$y Z=10"

step "Shift+Right five times, Space: point 2 fifty pixels to the right"
keys shift+Right shift+Right shift+Right shift+Right shift+Right
expect_said "X=$((x + 50)) Y=$y"
keys space
expect_said "Точка 2: X=$((x + 50)) Y=$y Z=10"

step "Shift+Down five times, Space: point 3 fifty pixels below point 2"
keys shift+Down shift+Down shift+Down shift+Down shift+Down
expect_said "X=$((x + 50)) Y=$((y + 50))"
keys space
expect_said "Точка 3: X=$((x + 50)) Y=$((y + 50)) Z=10"

step "Right: the crosshair, on point 3's marker, names it"
keys Right
expect_said "X=$((x + 51)) Y=$((y + 50)), Точка 3"

step "Space on point 3's marker re-sizes it (the same Z): its number and place are said again"
keys space
expect_said "Точка 3: X=$((x + 50)) Y=$((y + 50)) Z=10"

# The centre of (x, y), (x+50, y), (x+50, y+50) is (x+33.3, y+16.7), rounded (x+33, y+17);
# point 2 is nearest (24.0 against 37.1 for the others).
step "Alt+F: Find, with the focus still on the drawing panel"
keys alt+f
expect_told "Координаты центра тяжести: X=$((x + 33)) Y=$((y + 17)) Z=10. Искомая точка с \
координатами: X=$((x + 50)) Y=$y Z=10"

step "Shift+Tab: back in the Z box, its whole value 10 is read (selected)"
keys shift+Tab
expect_said "Координата Z" "10"

step "Z 0, Tab, Left ten times and Space: the error box is read whole"
keys ctrl+a 0 Tab
for _ in 1 2 3 4 5 6 7 8 9 10; do keys Left; done
expect_said "X=$((x + 41)) Y=$((y + 50))"
keys space
expect_said "Ошибка" "Z должно быть больше 0" "OK"
expect_brailled "Z должно быть больше 0"

# Orca 43 names the window and the drawing panel here, Orca 48 only the window: the crosshair's
# next place, which the program says only while the panel has the focus, shows where it is.
step "Enter closes the box; the focus is back on the drawing panel: Right moves the crosshair"
keys Return
expect_said "Points"
keys Right
expect_said "X=$((x + 42)) Y=$((y + 50))"

step "Alt+C clears the points, confirmed; then Alt+F finds too few: that box is read whole too"
keys alt+c
expect_told "Точки удалены"
keys alt+f
expect_said "Множество не задано, минимум надо 3 точки" "OK"
expect_brailled "Множество не задано, минимум надо 3 точки"
keys Return
# The main window and then its focused button: the next step's click waits for both, since Orca,
# still reading one activation when the next comes, takes the new focus as read (seen on busy
# cores: "Points frame", and nothing of the Z box).
expect_said "Задача о центре тяжести" "Find"

# The mouse: points placed by clicks on the drawing panel, whose top-left corner is the client
# corner of the point entry window.
read -r points_x points_y < <(xwininfo -id "$(window_by_title Points)" |
  awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
           END { print x + 0, y + 0 }')
step "A click on the Z box: the point entry window is active, the focus in the Z box"
# The box lies in the bottom panel, below the drawing panel; the layout gives its centre in the
# window's client coordinates, which are the panel's.
click_panel "$Z_BOX_CENTRE_X" "$Z_BOX_CENTRE_Y"
# Orca 43 at times takes the focus that a click gives an entry box as seen without saying it (its
# debug log: "Changing locusOfFocus from [panel | …] to [text | Координата Z]. Notify: False"),
# also in a window already active: where the reader's focus is on the box, the step holds.
wait_for 30 "Orca's focus did not reach the Z box (log: $ORCA_LOG)" focus_reached "Координата Z"
echo "ok: Orca said \"Координата Z\" or has its focus there"

step "Z 10 typed, a click on the panel places point 1 where it was clicked"
keys ctrl+a 1 0
# Qt hands each key to the screen reader and gives it to the box only once the screen reader has
# answered, while a click goes straight to the program: the click waits until the box holds the
# typed text, and comes then at once, while Orca is still presenting the typing.
expect_brailled "Координата Z 10"
click_panel 100 120
expect_told "Точка 1: X=100 Y=120 Z=10"

step "Z 0 typed, then at once a click on the panel: the error box is read whole"
keys ctrl+a 0
expect_brailled "Координата Z 0"
click_panel 160 120
expect_said "Z должно быть больше 0" "OK"
expect_brailled "Z должно быть больше 0"
keys Return
expect_said "Points"
echo "ok: Orca said every step"
