# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shell functions for end-to-end tests under GNOME's compositor, headless: source this file.
#
#   mutter_session_start DIR   starts mutter (Wayland, with XWayland) on a session bus of its
#                              own, with a virtual monitor of layout.env's screen size, and exports into the
#                              calling shell WAYLAND_DISPLAY, DISPLAY, XAUTHORITY,
#                              DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR (a fresh folder
#                              of its own, so that parallel tests never share a socket)
#   mutter_media_start         starts pipewire and wireplumber on that bus, which screen casts
#                              (screenshots, absolute pointer motion) need
#   mutter_session_stop        stops all of it, each process by its own id, and removes the
#                              runtime folder
#   runtime_dir_make           prints the path of a fresh runtime folder (0700) in /tmp: the
#                              sockets made in it (wayland-0, pipewire-0, at-spi/bus) must keep
#                              within the 108 bytes of a socket's path, wherever the checkout is
#
# Logs go to DIR. Each function fails with a message naming what is missing or what did not
# start. MUTTER_SESSION_PID is the id of the session's process group leader.
MUTTER_SESSION_PID='' MUTTER_PIPEWIRE_PID='' MUTTER_WIREPLUMBER_PID='' MUTTER_DIR=''
MUTTER_RUNTIME_DIR=''

# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mutter_require() { # mutter_require COMMAND PACKAGE...
  local command=$1
  shift
  command -v "$command" >/dev/null ||
    { echo "FAIL: $command is not installed (Debian package: $*)" >&2; return 1; }
}

runtime_dir_make() {
  mktemp -d /tmp/centroid-run.XXXXXX
}

mutter_session_start() {
  MUTTER_DIR=$1
  mutter_require mutter mutter || return 1
  mutter_require Xwayland xwayland || return 1
  mutter_require dbus-run-session dbus || return 1
  MUTTER_RUNTIME_DIR=$(runtime_dir_make) || return 1
  local environment=$MUTTER_DIR/session.env
  # mutter runs its command once Wayland, XWayland and the bus are ready; this one writes the
  # environment it was given and then waits, holding the session open, until it is stopped.
  # setsid: the session gets a process group of its own, which mutter_session_stop ends.
  # shellcheck disable=SC2016 # $1 is the inner shell's
  XDG_RUNTIME_DIR=$MUTTER_RUNTIME_DIR setsid dbus-run-session -- \
    mutter --headless --wayland \
    --virtual-monitor "${SCREEN_W}x$SCREEN_H" -- \
    sh -c 'env >"$1.part" && mv "$1.part" "$1" && exec sleep infinity' sh "$environment" \
    >"$MUTTER_DIR/mutter.log" 2>&1 &
  MUTTER_SESSION_PID=$!
  local deadline=$(($(now_ms) + 20000))
  until [[ -s $environment ]]; do
    running "$MUTTER_SESSION_PID" ||
      { echo "FAIL: mutter ended at start: $(tail -5 "$MUTTER_DIR/mutter.log")" >&2; return 1; }
    (($(now_ms) < deadline)) ||
      { echo "FAIL: mutter did not run its command within 20 s" >&2; return 1; }
    sleep 0.05
  done
  local name value
  while IFS='=' read -r name value; do
    case $name in
      WAYLAND_DISPLAY | DISPLAY | XAUTHORITY | DBUS_SESSION_BUS_ADDRESS | XDG_RUNTIME_DIR)
        export "$name=$value" ;;
    esac
  done <"$environment"
  [[ -n ${WAYLAND_DISPLAY:-} && -n ${DISPLAY:-} && -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] ||
    { echo "FAIL: mutter gave no Wayland display, X display or session bus" >&2; return 1; }
}

mutter_media_start() {
  mutter_require pipewire pipewire-bin || return 1
  mutter_require wireplumber wireplumber || return 1
  mutter_require gst-launch-1.0 gstreamer1.0-tools || return 1
  gst-inspect-1.0 pipewiresrc >/dev/null 2>&1 ||
    { echo "FAIL: GStreamer has no pipewiresrc (Debian package: gstreamer1.0-pipewire)" >&2; return 1; }
  pipewire >"$MUTTER_DIR/pipewire.log" 2>&1 &
  MUTTER_PIPEWIRE_PID=$!
  local deadline=$(($(now_ms) + 10000))
  until [[ -S $XDG_RUNTIME_DIR/pipewire-0 ]]; do
    running "$MUTTER_PIPEWIRE_PID" ||
      { echo "FAIL: pipewire ended at start: $(tail -5 "$MUTTER_DIR/pipewire.log")" >&2; return 1; }
    (($(now_ms) < deadline)) ||
      { echo "FAIL: pipewire made no socket within 10 s" >&2; return 1; }
    sleep 0.05
  done
  wireplumber >"$MUTTER_DIR/wireplumber.log" 2>&1 &
  MUTTER_WIREPLUMBER_PID=$!
}

mutter_session_stop() {
  local pid
  for pid in "$MUTTER_WIREPLUMBER_PID" "$MUTTER_PIPEWIRE_PID"; do
    [[ -n $pid ]] || continue
    kill -TERM "$pid" 2>/dev/null || true
    wait_until_gone "$pid" 3 || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  MUTTER_WIREPLUMBER_PID='' MUTTER_PIPEWIRE_PID=''
  if [[ -n $MUTTER_SESSION_PID ]] && running "$MUTTER_SESSION_PID"; then
    kill -TERM -- "-$MUTTER_SESSION_PID" 2>/dev/null || true
    wait_until_gone "$MUTTER_SESSION_PID" 5 || kill -KILL -- "-$MUTTER_SESSION_PID" 2>/dev/null || true
  fi
  [[ -z $MUTTER_SESSION_PID ]] || wait "$MUTTER_SESSION_PID" 2>/dev/null || true
  MUTTER_SESSION_PID=''
  [[ -z $MUTTER_RUNTIME_DIR ]] || rm -rf "$MUTTER_RUNTIME_DIR"
  MUTTER_RUNTIME_DIR=''
}
