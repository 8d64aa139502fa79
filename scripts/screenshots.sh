#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the three windows in a typical use, for the README: the program runs on a private
# Xvfb server and is driven with real X input (xdotool): Start, five points with different Z,
# Find, then About. Each window is saved as a PNG of its client area, and each picture is checked
# (size, the window's icon, the colours that show the answer) before the script ends successfully.
#
# Usage: screenshots.sh [PROGRAM [OUTPUT_FOLDER]]
#   defaults: build/release/app/centroid and docs/, relative to the repository. The windows'
#   layout is read from CENTROID_LAYOUT, by default tests/e2e/layout.env of the program's build
#   folder, which the build writes.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$repo/build/release/app/centroid}")
out=$(realpath -m "${2:-$repo/docs}")
[[ -x $program ]] || {
  echo "no program at $program: build it first (see the README)" >&2
  exit 2
}
mkdir -p "$out"
export CENTROID_LAYOUT=${CENTROID_LAYOUT:-$(dirname "$program")/../tests/e2e/layout.env}

readonly SCREEN=1024x768
# The windows' places and sizes, the toolbar buttons, the Z box and the colours are those of the
# layout (there is no window manager, so no frames).
readonly REST_X=1000 REST_Y=750 # the pointer rests here, away from every window

work=$(mktemp -d)
# shellcheck source=tests/e2e/desktop.sh
source "$repo/tests/e2e/desktop.sh" # fail, start_xvfb, click_button, the layout, no scale settings
# shellcheck disable=SC2153 # the layout's keys
main_x=$MAIN_X main_y=$MAIN_Y # the client corner click_button works from
session_pid=''
cleanup() {
  [[ -z $session_pid ]] || kill -TERM -- "-$session_pid" 2>/dev/null || true
  stop_desktop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$SCREEN" -nocursor

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  setsid dbus-run-session -- "$program" \
  >"$work/program.log" 2>&1 &
session_pid=$!

window() { # window TITLE: the one visible window with that caption
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
click() { # click X Y: a left click at a screen position, then the pointer goes to rest
  xdotool mousemove "$1" "$2" click 1 mousemove "$REST_X" "$REST_Y"
}
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# region_at WINDOW X Y: a checksum of the window's 16x16 pixels from (X,Y) on, where a marker
# placed at (X,Y) begins.
region_at() {
  import -window "$1" -crop "16x16+$2+$3" -depth 8 rgb:- 2>/dev/null | md5sum
}
changed_at() { # changed_at WINDOW X Y SUM: that region's checksum is no longer SUM
  local sum
  sum=$(region_at "$1" "$2" "$3") && [[ $sum != "$4" ]]
}
# settled WINDOW FILE: two pictures of the window in a row are alike and show more than one
# colour (it is painted, and no longer changes); leaves the picture in FILE.
settled() {
  import -window "$1" "$2.before.png" 2>/dev/null && import -window "$1" "$2" 2>/dev/null &&
    [[ $(compare -metric AE "$2.before.png" "$2" null: 2>&1) == 0 ]] &&
    (($(identify -format '%k' "$2") > 1))
}
set_z() { # set_z Z: the Z box emptied and Z typed into it (the keys follow the click in order)
  click $((POINTS_X + Z_BOX_CENTRE_X)) $((POINTS_Y + Z_BOX_CENTRE_Y))
  xdotool key End BackSpace BackSpace BackSpace BackSpace type "$1"
}
point() { # point X Y Z: a point placed on the drawing panel with that Z; waits for its marker
  local before
  set_z "$3"
  before=$(region_at "$points" "$1" "$2")
  click $((POINTS_X + $1)) $((POINTS_Y + $2))
  wait_for 5 "no marker was drawn at ($1,$2)" changed_at "$points" "$1" "$2" "$before"
}
shoot() { # shoot WINDOW NAME WIDTH HEIGHT: the window's picture, checked for its size
  import -window "$1" "$out/$2.png"
  local size
  size=$(identify -format '%wx%h' "$out/$2.png")
  [[ $size == "${3}x$4" ]] || fail "$2.png is $size, expected ${3}x$4"
  # The icon the window hands to the desktop (taskbar, window list). Read whole first: grep -q
  # would stop reading early, and xprop's broken pipe fail the pipeline.
  local icon
  icon=$(xprop -id "$1" _NET_WM_ICON)
  [[ $icon == *'Icon (32 x 32)'* ]] || fail "$2 carries no 32x32 icon"
  echo "ok: $out/$2.png"
}
shows_colour() { # shows_colour FILE COLOUR: the picture shows that colour somewhere
  local count
  count=$(convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:mean*w*h]' info:)
  [[ ${count%.*} -gt 20 ]]
}
has_colour() { # has_colour NAME COLOUR: the picture NAME.png shows that colour somewhere
  shows_colour "$out/$1.png" "$2" || fail "$1.png shows no $2"
}

main=$(window 'Задача о центре тяжести')
[[ -n $main ]] || fail "the main window did not show: $(<"$work/program.log")"
click_button START
points=$(window Points)
[[ -n $points ]] || fail "the Points window did not show"
wait_for 5 "the Points window did not take the focus" has_focus "$points"

point 120 90 10
point 300 70 60
point 340 250 20
point 210 330 100
point 90 280 40
set_z 10
click_button FIND
# shellcheck disable=SC2153 # the layout's colours
red="rgb(${RED// /,})" green="rgb(${GREEN// /,})"
answer_shown() {
  import -window "$points" "$work/answer.png" 2>/dev/null &&
    shows_colour "$work/answer.png" "$red" && shows_colour "$work/answer.png" "$green"
}
wait_for 5 "Find showed no red nearest point and green centre" answer_shown
# The main window no longer shows the pointer's hover over Find.
wait_for 5 "the main window did not settle" settled "$main" "$work/main.png"

shoot "$main" main-window "$MAIN_W" "$MAIN_H"
shoot "$points" points-window "$POINTS_W" "$POINTS_H"
has_colour points-window "$red"
has_colour points-window "$green"

click_button ABOUT
help=$(window 'О программе')
[[ -n $help ]] || fail "the about window did not show"
wait_for 5 "the about window was not painted" settled "$help" "$work/about.png"
shoot "$help" about-window "$ABOUT_W" "$ABOUT_H"
