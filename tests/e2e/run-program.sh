#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test: starts the built program on a private Xvfb server, drives it with real X input
# (xdotool, through the XTEST extension) and checks the windows' geometry, what the drawing
# panel shows on the screen, and that the main window and a message box's text look as in the
# look tests' reference images of this release (the fonts and sizes the program sets up when it
# starts). On a platform with no references of its own the other checks still run, the look is
# not compared, the test says so and exits with 77 (skipped). Screenshots and logs go to a folder
# in the working directory, which is removed when the test passes and kept, with its path
# printed, when it fails or skips.
#
# Usage: run-program.sh PROGRAM CLOSE_WINDOW_HELPER LOOK_FOLDER
#   LOOK_FOLDER: the look tests' reference sets, one for each release (tests/look)
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PROGRAM CLOSE_WINDOW_HELPER LOOK_FOLDER" >&2
  exit 2
fi
program=$1
close_window=$2
look_folder=$3
for built in "$program" "$close_window"; do
  [[ -x $built ]] || {
    echo "FAIL: not built: $built" >&2
    exit 1
  }
done

readonly MAIN_TITLE='Задача о центре тяжести'
readonly POINTS_TITLE='Points'
# Message boxes other than the error boxes carry the program file's name.
BOX_TITLE=$(basename "$program")
readonly BOX_TITLE
# A one-line message box's text lies in its top 30 rows, above its button.
readonly BOX_TEXT_ROWS=30
readonly SCREEN_WIDTH=1024 SCREEN_HEIGHT=768
# Where the pointer rests between clicks: bare screen, away from every window, so that no tooltip
# opens over what is being checked.
readonly REST_X=1000 REST_Y=750

# The references at scale 1 of this release, chosen as the look tests choose them: the set
# LOOK_FOLDER/ID-VERSION_ID/ named by os-release (CENTROID_OS_RELEASE names another file). Where
# there is none, look_missing says why.
references='' look_missing=''
choose_references() {
  local file=${CENTROID_OS_RELEASE:-/etc/os-release} id version name
  [[ -n ${CENTROID_OS_RELEASE:-} || -e $file ]] || file=/usr/lib/os-release
  # shellcheck disable=SC1090 # os-release is made to be sourced by shells
  # The fields come back split at a character that is no white space, so an empty one keeps its place.
  IFS=$'\x1f' read -r id version name < <(
    ID='' VERSION_ID='' PRETTY_NAME=''
    if [[ -r $file ]]; then source "$file"; fi
    printf '%s\x1f%s\x1f%s\n' "$ID" "$VERSION_ID" "$PRETTY_NAME"
  )
  [[ -n $name ]] || name=$id${id:+${version:+ }}$version
  [[ -n $name ]] || name='a system without os-release'
  local field='^[a-z0-9._-]+$'
  if ! [[ $id =~ $field && $version =~ $field ]]; then
    look_missing="no look references for this platform ($name): its os-release names no release (ID and VERSION_ID)"
  elif [[ ! -d $look_folder/$id-$version ]]; then
    look_missing="no look references for this platform ($name): there is no set tests/look/$id-$version/"
  else
    references=$look_folder/$id-$version/scale1
    echo "$name: references in $references"
  fi
}
choose_references

# Markers made with the default Z (10) are MARKER_SIZE (15) pixels across (layout.env).
work=$(mktemp -d "$PWD/e2e-run.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
session_pid='' program_pid=''
# The windows' designed places, the toolbar buttons and the colours are layout.env's (common.sh).
# The client corners click_button and click_panel work from.
main_x=$MAIN_X main_y=$MAIN_Y points_x=$POINTS_X points_y=$POINTS_Y

stop_session() {
  # The program, its session bus and dbus-run-session share one process group of their own.
  if [[ -n $session_pid ]] && running "$session_pid"; then
    kill -TERM -- "-$session_pid" 2>/dev/null || true
    wait_until_gone "$session_pid" 3 || kill -KILL -- "-$session_pid" 2>/dev/null || true
  fi
}
cleanup_on_exit "Screenshots and logs" stop_session stop_desktop

start_program() {
  mkdir -m 700 "$work/runtime"
  # setsid puts the session in a process group of its own, which cleanup ends as a whole.
  # shellcheck disable=SC2016 # $$ and $1 are the inner shell's: it records the program's id
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    setsid dbus-run-session -- \
    sh -c 'echo $$ >"$1" && exec "$2"' sh "$work/program.pid" "$program" \
    >"$work/program.log" 2>&1 &
  session_pid=$!
}

expect_geometry() { # expect_geometry WINDOW NAME X Y W H: the client area on the screen
  local key value x='' y='' w='' h=''
  while IFS=: read -r key value; do
    case $key in
      *'Absolute upper-left X') x=${value// /} ;;
      *'Absolute upper-left Y') y=${value// /} ;;
      *Width) w=${value// /} ;;
      *Height) h=${value// /} ;;
    esac
  done < <(xwininfo -id "$1")
  [[ "$x $y $w $h" == "$3 $4 $5 $6" ]] ||
    fail "$2: expected client area at ($3,$4) sized ${5}x$6, found at ($x,$y) sized ${w}x$h"
  echo "ok: $2 at ($x,$y), ${w}x$h"
}

# expect_look NAME X Y W H REFERENCE [RX RY]: takes screenshots until the screen's W x H region at
# (X,Y) equals the region at (RX,RY) (default 0,0) of the reference picture, for up to 5 s; then
# fails with the number of differing pixels and keeps both regions and their difference.
expect_look() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 reference=$references/$6 rx=${7:-0} ry=${8:-0}
  local deadline=$(($(now_ms) + 5000)) differing
  if [[ -n $look_missing ]]; then
    echo "SKIP: $name not compared: $look_missing"
    return
  fi
  [[ -f $reference ]] || fail "no reference picture $reference"
  convert "$reference" -crop "${w}x$h+$rx+$ry" +repage "$work/$name-reference.png"
  while :; do
    screenshot root "$name"
    convert "$work/$name.png" -crop "${w}x$h+$x+$y" +repage "$work/$name-region.png"
    differing=$(compare -metric AE "$work/$name-region.png" "$work/$name-reference.png" \
      "$work/$name-diff.png" 2>&1) || true
    [[ $differing == 0 ]] && break
    (($(now_ms) < deadline)) || fail "$name: $differing of $((w * h)) pixels differ from" \
      "$6 (see $work/$name-region.png, $name-reference.png, $name-diff.png)"
    sleep 0.1
  done
  echo "ok: $name looks as in $6"
}

# Points placed with the default Z, in panel coordinates. The centre of all three is
# ((100+200+151)/3, (100+120+201)/3) = (150.33, 140.33), rounded (150, 140); point 2 is nearest
# (about 53.9 against 61.0 and 64.0), and the green circle at (150,140) stays clear of it.
readonly P1_X=100 P1_Y=100 P2_X=200 P2_Y=120 P3_X=151 P3_Y=201
readonly CENTRE_X=150 CENTRE_Y=140

start_xvfb "${SCREEN_WIDTH}x$SCREEN_HEIGHT" -nocursor
start_program

main_window=$(window_by_title "$MAIN_TITLE")
program_pid=$(<"$work/program.pid")
expect_geometry "$main_window" "main window" "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H"
# The task text and the toolbar captions in the windows' font at their sizes, the style's flat
# buttons: the whole client area as the look test renders it.
expect_look "main-window" "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H" main-window-at-start-up.png

click_button "$START_X"
points_window=$(window_by_title "$POINTS_TITLE")
expect_geometry "$points_window" "Points window" "$POINTS_X" "$POINTS_Y" "$POINTS_W" "$POINTS_H"

click_panel "$P1_X" "$P1_Y"
click_panel "$P2_X" "$P2_Y"
checks=()
marker_checks "point 1" "$P1_X" "$P1_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "point 2" "$P2_X" "$P2_Y" "$MARKER_SIZE" "$WHITE"
checks+=("panel between the points" $(((P1_X + P2_X) / 2)) $(((P1_Y + P2_Y) / 2)) "$PANEL")
checks+=("panel right of point 1" $((P1_X + MARKER_SIZE)) $((P1_Y + MARKER_SIZE / 2)) "$PANEL")
expect_panel "two-points" "${checks[@]}"

click_panel "$P3_X" "$P3_Y"
click_button "$FIND_X"
checks=()
marker_checks "point 1" "$P1_X" "$P1_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "nearest point 2" "$P2_X" "$P2_Y" "$MARKER_SIZE" "$RED"
marker_checks "point 3" "$P3_X" "$P3_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "centre" "$CENTRE_X" "$CENTRE_Y" "$MARKER_SIZE" "$GREEN"
expect_panel "found" "${checks[@]}"

click_button "$CLEAR_X"
checks=()
for corner in "$P1_X $P1_Y" "$P2_X $P2_Y" "$P3_X $P3_Y" "$CENTRE_X $CENTRE_Y"; do
  read -r x y <<<"$corner"
  checks+=("panel where a circle was filled" $((x + MARKER_SIZE / 2)) $((y + MARKER_SIZE / 2)) "$PANEL"
    "panel where a circle was outlined" "$x" $((y + MARKER_SIZE / 2)) "$PANEL")
done
expect_panel "cleared" "${checks[@]}"

# Find with no points: the box's text is in the font the program gives the application, so the
# box has the reference's width and its text rows (above the button, whose icon comes from the
# desktop's theme) match the reference's.
click_button "$FIND_X"
box=$(window_by_title "$BOX_TITLE")
read -r box_x box_y box_w < <(xwininfo -id "$box" | awk -F: '
  /Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2} /Width/ {w = $2}
  END {print x + 0, y + 0, w + 0}')
box_reference='box-for-Find-with-fewer-than-3-points.png'
if [[ -z $look_missing ]]; then
  reference_w=$(identify -format %w "$references/$box_reference") ||
    fail "no reference picture $references/$box_reference"
  [[ $box_w == "$reference_w" ]] ||
    fail "the box for Find with fewer than 3 points is $box_w pixels wide, $reference_w in $box_reference"
fi
expect_look "box-text" "$box_x" "$box_y" "$box_w" "$BOX_TEXT_ROWS" "$box_reference"
"$close_window" "$box" || fail "could not send WM_DELETE_WINDOW to the box"
deadline=$(($(now_ms) + 5000))
while xdotool search --onlyvisible --name "^$BOX_TITLE\$" >/dev/null; do
  (($(now_ms) < deadline)) || fail "the box is still shown 5 s after it was asked to close"
  sleep 0.05
done

# Closing the main window ends the program while the Points window is still open.
window_by_title "$POINTS_TITLE" >/dev/null
started=$(now_ms)
"$close_window" "$main_window" || fail "could not send WM_DELETE_WINDOW to the main window"
wait_until_gone "$program_pid" 30 ||
  fail "the program still runs 30 s after its main window was asked to close"
wait_until_gone "$session_pid" 5 || fail "dbus-run-session did not end after the program"
status=0
wait "$session_pid" || status=$?
session_pid=''
[[ $status -eq 0 ]] ||
  fail "expected exit code 0 after closing the main window, found $status: $(<"$work/program.log")"
echo "ok: the program ended with exit code 0 $(($(now_ms) - started)) ms after the close request"

if [[ -n $look_missing ]]; then
  echo "SKIP: the look was not compared: $look_missing"
  exit 77
fi
