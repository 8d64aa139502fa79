# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shell helpers for end-to-end tests on X11, sourced by the test scripts (bash), beside those of
# common.sh: bounded waits, processes started and stopped by their own ids, the X server and
# the desktops themselves (openbox on Xvfb with a session bus, or mutter headless through its
# XWayland, the session of mutter-session.sh), finding windows and clicking.
#
# Before sourcing, set `work` to the test's own folder. Every start_* function records the ids
# it started; stop_desktop ends them all, newest first (call it from the test's EXIT trap).

: "${work:?set work to the folder of the test before sourcing desktop.sh}"

# shellcheck source=tests/e2e/mutter-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/mutter-session.sh" # and common.sh

# Processes this file started, each the leader of a process group of its own; the runtime
# folder of openbox's session.
desktop_groups=() desktop_runtime_dir=''

# poll_until SECONDS COMMAND...: runs COMMAND until it succeeds, for up to SECONDS; returns 1
# if it never did. A bounded wait for a condition that no event announces.
poll_until() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# wait_for SECONDS WHAT COMMAND...: the same, failing with WHAT when the time is up.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll_until "$seconds" "$@" || fail "$what (waited $seconds s)"
}

# require_commands COMMAND:PACKAGE...: fails, naming the Debian package, when one is missing.
require_commands() {
  local entry missing=()
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null || missing+=("${entry%%:*} (package ${entry#*:})")
  done
  ((${#missing[@]} == 0)) || fail "missing: ${missing[*]}; scripts/install-deps.sh installs them"
}

# stop_group PID: ends a process group started here, politely first.
stop_group() {
  running "$1" || return 0
  kill -TERM -- "-$1" 2>/dev/null || true
  wait_until_gone "$1" 5 || kill -KILL -- "-$1" 2>/dev/null || true
  wait_until_gone "$1" 2 || true
}

stop_desktop() {
  mutter_session_stop
  local i
  for ((i = ${#desktop_groups[@]} - 1; i >= 0; i--)); do
    stop_group "${desktop_groups[i]}"
  done
  desktop_groups=()
  [[ -z $desktop_runtime_dir ]] || rm -rf "$desktop_runtime_dir"
  desktop_runtime_dir=''
}

# start_group LOG COMMAND...: starts COMMAND in a process group of its own; sets group_pid.
start_group() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 &
  group_pid=$!
  desktop_groups+=("$group_pid")
}

# start_xvfb WIDTHxHEIGHT [OPTION...]: a private X server on a display it picks itself, given
# the OPTIONs too; exports DISPLAY.
start_xvfb() {
  # -displayfd lets the server choose a free display, so parallel runs do not collide;
  # -noreset keeps it from resetting (and refusing connections) when its last client leaves.
  : >"$work/xvfb.display"
  setsid Xvfb -displayfd 3 -noreset -nolisten tcp -dpi 96 -screen 0 "${1}x24" "${@:2}" \
    3>"$work/xvfb.display" 2>"$work/xvfb.log" &
  local pid=$!
  desktop_groups+=("$pid")
  local deadline=$(($(now_ms) + 10000))
  until [[ $(<"$work/xvfb.display") == *[0-9] ]]; do
    running "$pid" || fail "Xvfb ended at start: $(<"$work/xvfb.log")"
    (($(now_ms) < deadline)) || fail "Xvfb did not report a display within 10 s"
    sleep 0.05
  done
  DISPLAY=":$(<"$work/xvfb.display")"
  export DISPLAY
}

# start_session_bus: a session bus for the desktop and the program; exports its address. The
# bus's command writes the address and waits until it is stopped, which ends the bus.
start_session_bus() {
  local file=$work/bus.address
  # shellcheck disable=SC2016 # expanded by the inner shell
  start_group "$work/bus.log" dbus-run-session -- \
    sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.part" && mv "$1.part" "$1" && exec sleep infinity' \
    sh "$file"
  local deadline=$(($(now_ms) + 10000))
  until [[ -s $file ]]; do
    running "$group_pid" || fail "dbus-run-session ended at start: $(<"$work/bus.log")"
    (($(now_ms) < deadline)) || fail "dbus-run-session gave no bus within 10 s"
    sleep 0.05
  done
  DBUS_SESSION_BUS_ADDRESS=$(<"$file")
  export DBUS_SESSION_BUS_ADDRESS
}

# client_windows ID...: those of the windows that are clients, one a line. Under a window
# manager these are the windows in its client list (_NET_CLIENT_LIST): its own windows are left
# out, such as the frames that mutter 48 draws with an X client of its own (WM_CLASS
# mutter-x11-frames), which carry their client's title. With no window manager, all of them.
client_windows() {
  local id managed
  if ! window_manager_ready; then
    printf '%s\n' "$@"
    return
  fi
  managed=$(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null) || return 0
  managed=", ${managed#*# }, "
  for id in "$@"; do
    [[ $managed != *", $(printf '0x%x' "$id"), "* ]] || echo "$id"
  done
}

window_by_title() { # window_by_title TITLE: waits for the one visible client window with that caption
  local windows='' deadline=$(($(now_ms) + 10000))
  # A window manager lists a new window some time after it is mapped.
  until [[ -n $windows ]]; do
    (($(now_ms) < deadline)) || fail "no visible window \"$1\" within 10 s"
    # shellcheck disable=SC2046 # one id a word
    windows=$(client_windows $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null))
    [[ -n $windows ]] || sleep 0.05
  done
  [[ $windows != *$'\n'* ]] || fail "more than one window \"$1\": $windows"
  echo "$windows"
}

# click_at X Y: a left click at a screen position, then the pointer goes to rest at REST_X,
# REST_Y (bare screen, away from every window, set by the script).
click_at() {
  xdotool mousemove "$1" "$2" click 1 mousemove "$REST_X" "$REST_Y"
}

# Clicks in client coordinates, from the client corners main_x, main_y (the main window) and
# points_x, points_y (the point entry window, whose top is the drawing panel) the script sets.
# shellcheck disable=SC2154
click_button() { # click_button NAME: the main window's toolbar button START, FIND, CLEAR or ABOUT
  local centre=${1}_CENTRE_X
  [[ -v $centre ]] || fail "click_button: no toolbar button $1"
  click_at $((main_x + ${!centre})) $((main_y + BUTTON_CENTRE_Y))
}
# shellcheck disable=SC2154
click_panel() { # click_panel X Y: a left click on the drawing panel, in panel coordinates
  click_at $((points_x + $1)) $((points_y + $2))
}

# screenshot WINDOW NAME: the window's picture (WINDOW root: the whole screen) as NAME.png, and
# as raw RGB with its width for pixel; returns 1 when the window cannot be read (see import.log).
screenshot() {
  import -window "$1" "$work/$2.png" 2>>"$work/import.log" || return 1
  convert "$work/$2.png" -depth 8 -write "rgb:$work/$2.rgb" -format '%w' info: >"$work/$2.width"
}

pixel() { # pixel NAME X Y: "R G B" of the pixel at (X,Y) of screenshot NAME
  local r g b width
  width=$(<"$work/$1.width")
  read -r r g b < <(od -An -tu1 -j $((($3 * width + $2) * 3)) -N3 "$work/$1.rgb")
  echo "$r $g $b"
}

# window_manager_ready: the root window names a window manager (EWMH), which has set itself up.
window_manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_runtime_dir: a fresh runtime folder in /tmp as XDG_RUNTIME_DIR, as a desktop gives each
# session, so that the sockets in it fit a socket path; stop_desktop removes it.
start_runtime_dir() {
  desktop_runtime_dir=$(runtime_dir_make) || fail "could not make a runtime folder in /tmp"
  export XDG_RUNTIME_DIR=$desktop_runtime_dir
}

# start_openbox WIDTHxHEIGHT: a runtime folder, Xvfb, a session bus and openbox managing the
# display.
start_openbox() {
  require_commands Xvfb:xvfb openbox:openbox dbus-run-session:dbus xprop:x11-utils
  start_runtime_dir
  start_xvfb "$1"
  start_session_bus
  start_group "$work/openbox.log" openbox --sm-disable
  wait_for 10 "openbox did not take over the display (log: $work/openbox.log)" \
    window_manager_ready
}

# start_mutter: GNOME's compositor, headless, with XWayland, as mutter-session.sh starts it
# (the layout's screen); waits until mutter manages XWayland's display.
start_mutter() {
  require_commands xprop:x11-utils
  mutter_session_start "$work" || exit 1
  wait_for 10 "mutter did not manage XWayland's display $DISPLAY (log: $work/mutter.log)" \
    window_manager_ready
}
