#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test on X11: the user's path on Xvfb alone (xvfb), or on a desktop with a real
# window manager, openbox on Xvfb or GNOME's compositor mutter (headless) through its XWayland.
# Starts the desktop; user_path.py starts the built program, walks the user's path (Start,
# placing, tooltips, refused input, re-sizing, Find's circles, the boxes, Clear, About, moving and
# closing) with real X input (xdotool, XTEST) and checks at each step, through x11_desktop.py,
# the windows' places, each window and box transient for its owner, and the drawing panel's
# pixels in a screenshot. Under a window manager also what it made of the windows: frames at
# the designed places, one taskbar-level window, the actions offered, the boxes kept active on
# top. On Xvfb alone also that the main window and a message box's text look as in the look
# tests' reference images of this release (the fonts and sizes the program sets up when it
# starts); on a platform with no references of its own the other checks still run, the look is
# not compared, the test says so and exits with 77 (skipped). Screenshots and logs go to a folder in the working directory, removed when the test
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

cleanup_on_exit "Screenshots and logs" stop_desktop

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

case $desktop in
  xvfb)
    start_runtime_dir
    start_xvfb "${SCREEN_W}x$SCREEN_H" -nocursor
    start_session_bus
    ;;
  openbox) start_openbox "${SCREEN_W}x$SCREEN_H" ;;
  mutter) start_mutter ;;
esac
if [[ $desktop != xvfb ]]; then
  echo "ok: $desktop manages display $DISPLAY"
else
  echo "ok: Xvfb alone on display $DISPLAY"
fi

python=$(system_python 'import sys') || fail "no python3 (package python3)"
# The user's path, with the checks this desktop allows (user_path.py, x11_desktop.py). Its
# modules are imported from the source tree, which must not gain compiled copies.
PYTHONDONTWRITEBYTECODE=1 "$python" -u "$(dirname "${BASH_SOURCE[0]}")/user_path.py" x11 "$desktop" "$program" \
  "$close_window" "$wm_sync" "$work" "$references" "$look_missing"

if [[ $desktop == xvfb && -n $look_missing ]]; then
  echo "SKIP: the look was not compared: $look_missing"
  exit 77
fi
