#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test on X11: the user's path on Xvfb alone (xvfb), or on a desktop with a real
# window manager, openbox on Xvfb or GNOME's compositor mutter (headless) through its XWayland.
# Starts the desktop and the built program, drives it with real X input (xdotool, XTEST) and
# checks at each step of the path (Start, placing, refused input, re-sizing, Find's circles in a
# screenshot, a tooltip, the boxes, Clear, About, moving and closing) the windows' places, each
# window and box transient for its owner, and the drawing panel's pixels. Under a window manager
# also what it made of the windows: frames at the designed places, one taskbar-level window,
# the actions offered, the boxes kept active on top. On Xvfb alone also that the main window and
# a message box's text look as in the look tests' reference images of this release (the fonts
# and sizes the program sets up when it starts); on a platform with no references of its own
# the other checks still run, the look is not compared, the test says so and exits with 77
# (skipped). Screenshots and logs go to a folder in the working directory, removed when the test
# passes and kept, with its path printed, when it fails or skips.
#
# Usage: run-x11-desktop.sh xvfb|openbox|mutter PROGRAM CLOSE_WINDOW_HELPER WM_SYNC_HELPER LOOK_FOLDER
#   LOOK_FOLDER: the look tests' reference sets, one for each release (tests/look)
set -euo pipefail

if [[ $# -ne 5 || ($1 != xvfb && $1 != openbox && $1 != mutter) ]]; then
  echo "usage: $0 xvfb|openbox|mutter PROGRAM CLOSE_WINDOW_HELPER WM_SYNC_HELPER LOOK_FOLDER" >&2
  exit 2
fi
desktop=$1 program=$2 close_window=$3 wm_sync=$4 look_folder=$5
for built in "$program" "$close_window" "$wm_sync"; do
  [[ -x $built ]] || {
    echo "FAIL: not built: $built" >&2
    exit 1
  }
done

work=$(mktemp -d "$PWD/e2e-$desktop.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

program_group='' program_pid=''
stop_program() { [[ -z $program_group ]] || stop_group "$program_group"; }
cleanup_on_exit "Screenshots and logs" stop_program stop_desktop

require_commands xdotool:xdotool xwininfo:x11-utils xprop:x11-utils import:imagemagick \
  convert:imagemagick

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
if [[ $desktop == xvfb ]]; then choose_references; fi

readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024
readonly MAIN_TITLE='Задача о центре тяжести' POINTS_TITLE='Points' ABOUT_TITLE='О программе'
# Where the pointer rests between clicks: bare screen, away from every window.
readonly REST_X=1270 REST_Y=1010

# The designed places (layout.env, through common.sh): each window's frame corner on the screen
# and its client size. The toolbar buttons, the Z box and the colours are layout.env's too.
readonly MAIN_FRAME="$MAIN_X $MAIN_Y" MAIN_SIZE="$MAIN_W $MAIN_H"
readonly POINTS_FRAME="$POINTS_X $POINTS_Y" POINTS_SIZE="$POINTS_W $POINTS_H"
readonly ABOUT_FRAME="$ABOUT_WINDOW_X $ABOUT_WINDOW_Y" ABOUT_SIZE="$ABOUT_W $ABOUT_H"
# A one-line message box's text lies in its top 30 rows, above its button.
readonly BOX_TEXT_ROWS=30
# A place on the drawing panel that is clicked only while a box blocks the window.
readonly BLOCKED_X=300 BLOCKED_Y=300

# With no window manager there are no frames, no taskbar and no active window.
managed() { [[ $desktop != xvfb ]]; }

case $desktop in
  xvfb)
    start_runtime_dir
    start_xvfb "${SCREEN_WIDTH}x$SCREEN_HEIGHT" -nocursor
    start_session_bus
    ;;
  openbox) start_openbox "${SCREEN_WIDTH}x$SCREEN_HEIGHT" ;;
  mutter)
    start_mutter
    [[ "$MUTTER_MONITOR_WIDTH $MUTTER_MONITOR_HEIGHT" == "$SCREEN_WIDTH $SCREEN_HEIGHT" ]] ||
      fail "mutter's monitor is ${MUTTER_MONITOR_WIDTH}x$MUTTER_MONITOR_HEIGHT"
    ;;
esac
if managed; then
  echo "ok: $desktop manages display $DISPLAY"
else
  echo "ok: Xvfb alone on display $DISPLAY"
fi

start_program() {
  # shellcheck disable=SC2016 # $$ and $1 are the inner shell's: it records the program's id
  start_group "$work/program.log" env QT_QPA_PLATFORM=xcb \
    sh -c 'echo $$ >"$1" && exec "$2"' sh "$work/program.pid" "$program"
  program_group=$group_pid
}


# client_geometry WINDOW: "X Y W H" of the client area on the screen.
client_geometry() {
  local key value x='' y='' w='' h=''
  while IFS=: read -r key value; do
    case $key in
      *'Absolute upper-left X') x=${value// /} ;;
      *'Absolute upper-left Y') y=${value// /} ;;
      *Width) w=${value// /} ;;
      *Height) h=${value// /} ;;
    esac
  done < <(xwininfo -id "$1")
  echo "$x $y $w $h"
}

has_frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }

# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM" of the frame the window manager drew around it
# (none with no window manager).
frame_extents() {
  managed || {
    echo "0 0 0 0"
    return
  }
  wait_for 5 "the window manager set no _NET_FRAME_EXTENTS on window $1" has_frame_extents "$1"
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  extents=${extents#*= }
  echo "${extents//,/}"
}

# expect_place WINDOW NAME "FRAME_X FRAME_Y" "W H": the frame's corner and the client size (with
# no window manager, the client's corner).
expect_place() {
  local x y w h left right top bottom frame_x frame_y
  read -r left right top bottom < <(frame_extents "$1")
  # The window manager may still be moving the frame into place after mapping it.
  place_is() {
    read -r x y w h < <(client_geometry "$1")
    frame_x=$((x - left)) frame_y=$((y - top))
    [[ "$frame_x $frame_y" == "$2" && "$w $h" == "$3" ]]
  }
  poll_until 5 place_is "$1" "$3" "$4" ||
    fail "$2: expected the frame at (${3/ /,}) around a client of ${4/ /x}, found the frame" \
      "at ($frame_x,$frame_y) around ${w}x$h (frame extents $left,$right,$top,$bottom)"
  if managed; then
    echo "ok: $2: frame at (${3/ /,}), extents left $left right $right top $top bottom $bottom," \
      "client ${4/ /x}"
  else
    echo "ok: $2: client ${4/ /x} at (${3/ /,})"
  fi
}

transient_for() { # transient_for WINDOW: the window it is transient for, in decimal, or nothing
  local value
  value=$(xprop -id "$1" WM_TRANSIENT_FOR)
  [[ $value == *'window id # '* ]] || return 0
  echo $((${value##*# }))
}

# client_list: the window manager's list of managed windows, in decimal; with no window
# manager, those of the program's windows that are shown.
client_list() {
  if ! managed; then
    local id
    for id in "$main_window" "$points_window" "$about_window"; do
      [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"
    done
    return 0
  fi
  local list
  list=$(xprop -root _NET_CLIENT_LIST)
  [[ $list == *'# '* ]] || return 0
  list=${list#*# }
  local id
  for id in ${list//,/}; do
    echo $((id))
  done
}

# expect_one_taskbar_window: of the program's managed windows only the main window has no owner;
# every other one is transient for the main window.
expect_one_taskbar_window() {
  local id owner owners=() seen=0
  for id in $(client_list); do
    ((id == main_window || id == points_window || id == about_window)) || continue
    seen=$((seen + 1))
    owner=$(transient_for "$id")
    if ((id == main_window)); then
      [[ -z $owner ]] || fail "the main window is transient for window $owner"
    else
      [[ $owner == "$main_window" ]] ||
        fail "window $id ($(xdotool getwindowname "$id")) is not transient for the main" \
          "window (WM_TRANSIENT_FOR: ${owner:-none})"
      owners+=("$(xdotool getwindowname "$id")")
    fi
  done
  ((seen == $1)) || fail "expected $1 of the program's windows in $(managed &&
    echo _NET_CLIENT_LIST || echo 'the shown windows'), found $seen"
  echo "ok: one taskbar-level window; transient for it: ${owners[*]:-none}"
}

# expect_actions WINDOW NAME: the window manager offers what the window's border asks for.
expect_actions() {
  managed || return 0
  local actions missing=() action
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  for action in "${@:3}"; do
    [[ $actions == *"_NET_WM_ACTION_$action"* ]] || missing+=("$action")
  done
  ((${#missing[@]} == 0)) || fail "$2: $desktop does not offer ${missing[*]}: $actions"
  echo "ok: $2: $desktop offers ${*:3}"
}

# expect_main_border WINDOW NAME: the window asks for the border of the main window (title, system
# menu, minimise, maximise and close boxes, resizable), through the Motif hints Qt writes.
expect_main_border() {
  local hints main_hints
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS)
  main_hints=$(xprop -id "$main_window" _MOTIF_WM_HINTS)
  [[ ${hints#*= } == "${main_hints#*= }" ]] ||
    fail "$2 asks for another border than the main window: ${hints#*= } against ${main_hints#*= }"
  echo "ok: $2 asks for the main window's border (Motif hints ${hints#*= })"
}

type_z() { # type_z [TEXT]: replaces the Z box's text by typing, as a user does
  click_at $((points_x + Z_BOX_X)) $((points_y + Z_BOX_Y))
  xdotool key --clearmodifiers ctrl+a BackSpace
  [[ -z ${1-} ]] || xdotool type --delay 20 "$1"
}

# box_on_top BOX: the box is the active window and lies above each of the program's windows.
box_on_top() {
  local active stacking id above=0
  active=$(xprop -root _NET_ACTIVE_WINDOW)
  [[ $active == *'# '* ]] && (($1 == ${active##*# })) || return 1
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
  stacking=${stacking#*# }
  for id in ${stacking//,/}; do # bottom to top
    ((id == $1)) && above=1 && continue
    ((id == main_window || id == points_window)) && ((above)) && return 1
  done
  ((above))
}

box_window() { # box_window: waits for the one visible modal box (caption: the program's title)
  local boxes id found=()
  boxes=$(timeout 10 xdotool search --sync --onlyvisible --name '.') || true
  # shellcheck disable=SC2086 # one id a word
  for id in $(client_windows $boxes); do
    ((id == main_window || id == points_window)) && continue
    ((id == ${about_window:-0})) && continue
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL && found+=("$id")
  done
  ((${#found[@]} == 1)) || return 1
  echo "${found[0]}"
}

# expect_box OWNER OWNER_NAME CAPTION WHAT [CHECK]: a modal box with that caption is transient
# for the owner and centred on the screen (not on its owner); CHECK, if given, is run with the
# box's id; the box is then closed as a user closes it.
expect_box() {
  local box=''
  box_visible() { box=$(box_window); }
  wait_for 10 "no message box for $4" box_visible
  local caption owner x y w h
  caption=$(xdotool getwindowname "$box")
  [[ $caption == "$3" ]] || fail "$4: the box's caption is \"$caption\", expected \"$3\""
  owner=$(transient_for "$box")
  [[ $owner == "$1" ]] ||
    fail "$4: the box is not transient for the $2 (WM_TRANSIENT_FOR: ${owner:-none})"
  read -r x y w h < <(client_geometry "$box")
  # Qt places a box as if its frame had the frame extents it guesses, which differ from the
  # real ones by some pixels: centred means within 50 pixels of the screen's centre.
  local dx=$((x + w / 2 - SCREEN_WIDTH / 2)) dy=$((y + h / 2 - SCREEN_HEIGHT / 2))
  ((dx * dx + dy * dy <= 50 * 50)) ||
    fail "$4: the box's middle is at ($((x + w / 2)),$((y + h / 2))), not near the screen's" \
      "centre ($((SCREEN_WIDTH / 2)),$((SCREEN_HEIGHT / 2)))"
  echo "ok: $4: box \"$caption\" transient for the $2, client ${w}x$h at ($x,$y)"
  [[ -z ${5-} ]] || "$5" "$box"
  managed || {
    close_box "$4" "$box"
    return
  }
  # The desktop keeps the box above every window it blocks and gives it the input, also when
  # the user clicks one of those windows.
  wait_for 5 "$4: the box is not the active window on top of the program's windows" \
    box_on_top "$box"
  click_panel "$BLOCKED_X" "$BLOCKED_Y"
  click_at $((main_x + 160)) $((main_y + 150))
  # Once the window manager has handled the clicks, the program may still move the input back
  # to the box: wait for the box to be on top again.
  "$wm_sync" || fail "$4: no answer from the window manager after the clicks"
  wait_for 5 "$4: after clicks on the windows it blocks, the box is not active on top" \
    box_on_top "$box"
  echo "ok: $4: the box stays active on top when the windows it blocks are clicked"
  close_box "$4" "$box"
}

close_box() { # close_box WHAT BOX: as a user closes it, with the frame's close box
  "$close_window" "$2" || fail "could not send WM_DELETE_WINDOW to the box"
  box_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
  wait_for 5 "$1: the box did not close" box_gone "$2"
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

# box_looks BOX: the box's text is in the font the program gives the application, so the box has
# the reference's width and its text rows (above the button, whose icon comes from the desktop's
# theme) match the reference's.
box_looks() {
  local box_x box_y box_w reference_w
  read -r box_x box_y box_w _ < <(client_geometry "$1")
  local box_reference='box-for-Find-with-fewer-than-3-points.png'
  if [[ -z $look_missing ]]; then
    reference_w=$(identify -format %w "$references/$box_reference") ||
      fail "no reference picture $references/$box_reference"
    [[ $box_w == "$reference_w" ]] ||
      fail "the box for Find with fewer than 3 points is $box_w pixels wide, $reference_w in $box_reference"
  fi
  expect_look "box-text" "$box_x" "$box_y" "$box_w" "$BOX_TEXT_ROWS" "$box_reference"
}

start_program
main_window=$(window_by_title "$MAIN_TITLE")
program_pid=$(<"$work/program.pid")
points_window='' about_window=''
expect_place "$main_window" "main window" "$MAIN_FRAME" "$MAIN_SIZE"
read -r main_x main_y _ _ < <(client_geometry "$main_window")
expect_actions "$main_window" "main window" MOVE RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT CLOSE
expect_one_taskbar_window 1
# The task text and the toolbar captions in the windows' font at their sizes, the style's flat
# buttons: the whole client area as the look test renders it.
[[ $desktop != xvfb ]] ||
  expect_look "main-window" "$main_x" "$main_y" "$MAIN_W" "$MAIN_H" main-window-at-start-up.png

click_button "$START_X"
points_window=$(window_by_title "$POINTS_TITLE")
expect_place "$points_window" "Points window" "$POINTS_FRAME" "$POINTS_SIZE"
read -r points_x points_y _ _ < <(client_geometry "$points_window")
expect_one_taskbar_window 2
expect_main_border "$points_window" "Points window"
# mutter offers neither minimising nor maximising for a window it keeps off the taskbar (a
# transient dialog); openbox offers both, as the window's border asks.
if [[ $desktop == openbox ]]; then
  expect_actions "$points_window" "Points window" MOVE RESIZE MINIMIZE MAXIMIZE_HORZ CLOSE
else
  expect_actions "$points_window" "Points window" MOVE RESIZE CLOSE
fi

# Find with no points: its message belongs to the main window.
click_button "$FIND_X"
box_check=''
[[ $desktop != xvfb ]] || box_check=box_looks
expect_box "$main_window" "main window" "$(basename "$program")" "Find without points" $box_check

# Placing: three points with the default Z (10), markers MARKER_SIZE (15) pixels across. The centre of all
# three is (150.33, 140.33), rounded (150, 140); point 2 is nearest.
readonly P1_X=100 P1_Y=100 P2_X=200 P2_Y=120 P3_X=151 P3_Y=201 CENTRE_X=150 CENTRE_Y=140
click_panel "$P1_X" "$P1_Y"
click_panel "$P2_X" "$P2_Y"
click_panel "$P3_X" "$P3_Y"
checks=()
marker_checks "point 1" "$P1_X" "$P1_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "point 2" "$P2_X" "$P2_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "point 3" "$P3_X" "$P3_Y" "$MARKER_SIZE" "$WHITE"
checks+=("panel between points 1 and 2" $(((P1_X + P2_X) / 2)) $(((P1_Y + P2_Y) / 2)) "$PANEL")
checks+=("panel right of point 1" $((P1_X + MARKER_SIZE)) $((P1_Y + MARKER_SIZE / 2)) "$PANEL")
checks+=("panel clicked while Find's message was open" $((BLOCKED_X + 7)) $((BLOCKED_Y + 7)) "$PANEL")
expect_panel "placed" "${checks[@]}"

# Refused input: its box belongs to the point entry window.
type_z 0
click_panel 300 300
expect_box "$points_window" "Points window" "Ошибка" "placing with Z 0"
type_z
click_panel 300 300
expect_box "$points_window" "Points window" "$(basename "$program")" "placing with an empty Z"

# Re-sizing: a press on point 3 with Z 90 gives it the size 15 - 90/15 = 9.
type_z 90
click_panel $((P3_X + 7)) $((P3_Y + 7))
checks=()
marker_checks "re-sized point 3" "$P3_X" "$P3_Y" 9 "$WHITE"
checks+=("panel where point 3 reached before" $((P3_X + 12)) $((P3_Y + 7)) "$PANEL")
expect_panel "re-sized" "${checks[@]}"

click_button "$FIND_X"
checks=()
marker_checks "point 1" "$P1_X" "$P1_Y" "$MARKER_SIZE" "$WHITE"
marker_checks "nearest point 2" "$P2_X" "$P2_Y" "$MARKER_SIZE" "$RED"
marker_checks "re-sized point 3" "$P3_X" "$P3_Y" 9 "$WHITE"
# Z of the centre: (10 + 10 + 90) / 3 = 36.67, rounded 37: 15 - 37/15 = 13 across.
marker_checks "centre" "$CENTRE_X" "$CENTRE_Y" 13 "$GREEN"
expect_panel "found" "${checks[@]}"

# A marker's tooltip shows while the main window, where Find was pressed, is the active one.
main_active() { [[ $(xprop -root _NET_ACTIVE_WINDOW) == *"# $(printf '0x%x' "$main_window")" ]]; }
! managed || wait_for 5 "the main window is not active after Find" main_active
xdotool mousemove $((points_x + P2_X + 7)) $((points_y + P2_Y + 7))
tooltip=''
tooltip_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class centroid 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
    tooltip=$id
    return 0
  done
  return 1
}
wait_for 5 "no tooltip over point 2 while the main window is active" tooltip_shown
read -r tip_x tip_y tip_w tip_h < <(client_geometry "$tooltip")
# Below and right of the pointer, four lines high (x, y, z and the point's number).
((tip_x >= points_x + P2_X && tip_x <= points_x + P2_X + 60 &&
  tip_y >= points_y + P2_Y && tip_y <= points_y + P2_Y + 60)) ||
  fail "the tooltip is at ($tip_x,$tip_y), not beside the pointer"
((tip_h >= 4 * 11)) || fail "the tooltip is ${tip_h} pixels high, too low for its four lines"
echo "ok: tooltip of point 2 shown at ($tip_x,$tip_y), ${tip_w}x$tip_h, after Find$(! managed ||
  echo ', while the main window is active')"
tooltip_hidden() { ! xwininfo -id "$tooltip" 2>/dev/null | grep -q IsViewable; }
wait_for 5 "the tooltip did not hide while the pointer rested" tooltip_hidden
xdotool mousemove "$REST_X" "$REST_Y"
echo "ok: the tooltip hid by itself"

click_button "$CLEAR_X"
checks=()
for corner in "$P1_X $P1_Y" "$P2_X $P2_Y" "$P3_X $P3_Y" "$CENTRE_X $CENTRE_Y"; do
  read -r x y <<<"$corner"
  # At the middle of the smallest marker there (9 pixels across) and of the default one.
  for half in 4 $((MARKER_SIZE / 2)); do
    checks+=("panel where a circle was filled" $((x + half)) $((y + half)) "$PANEL"
      "panel where a circle was outlined" "$x" $((y + half)) "$PANEL")
  done
done
expect_panel "cleared" "${checks[@]}"

click_button "$ABOUT_X"
about_window=$(window_by_title "$ABOUT_TITLE")
expect_place "$about_window" "about window" "$ABOUT_FRAME" "$ABOUT_SIZE"
expect_one_taskbar_window 3
expect_main_border "$about_window" "about window"

# Closing the about window hides it; the program goes on.
"$close_window" "$about_window" || fail "could not send WM_DELETE_WINDOW to the about window"
about_hidden() { ! xwininfo -id "$about_window" 2>/dev/null | grep -q IsViewable; }
wait_for 5 "the about window did not hide when closed" about_hidden
running "$program_pid" || fail "the program ended when the about window was closed"
echo "ok: the about window hid when closed"

# The user can move the point entry window anywhere, away from its owner too.
xdotool windowmove "$points_window" 700 400
expect_place "$points_window" "moved Points window" "700 400" "$POINTS_SIZE"
expect_place "$main_window" "main window after the move" "$MAIN_FRAME" "$MAIN_SIZE"

# Closing it hides it; Start shows it again where the user left it, still owned.
"$close_window" "$points_window" || fail "could not send WM_DELETE_WINDOW to the Points window"
points_hidden() { ! xwininfo -id "$points_window" 2>/dev/null | grep -q IsViewable; }
wait_for 5 "the Points window did not hide when closed" points_hidden
echo "ok: the Points window hid when closed"
click_button "$START_X"
points_window=$(window_by_title "$POINTS_TITLE")
expect_place "$points_window" "reopened Points window" "700 400" "$POINTS_SIZE"
expect_one_taskbar_window 2

# Closing the main window ends the program while the Points window is still open.
started=$(now_ms)
"$close_window" "$main_window" || fail "could not send WM_DELETE_WINDOW to the main window"
wait_until_gone "$program_pid" 30 ||
  fail "the program still runs 30 s after its main window was asked to close"
status=0
wait "$program_group" || status=$?
program_group=''
[[ $status -eq 0 ]] ||
  fail "expected exit code 0 after closing the main window, found $status: $(<"$work/program.log")"
echo "ok: the program ended with exit code 0 $(($(now_ms) - started)) ms after the close request"

if [[ $desktop == xvfb && -n $look_missing ]]; then
  echo "SKIP: the look was not compared: $look_missing"
  exit 77
fi
