#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/under-openbox.sh DIR BENCH_X11 RUNS PROGRAM FLOOR: runs bench_x11 on a private Xvfb that
# openbox manages (frames, placement), with a session bus, logs in DIR; prints its table rows.
set -euo pipefail
if [[ $# -ne 5 ]]; then
  echo "usage: $0 DIR BENCH_X11 RUNS PROGRAM FLOOR" >&2
  exit 2
fi
work=$1
mkdir -p "$work"
# shellcheck source=tests/e2e/desktop.sh
source "$(cd "$(dirname "$0")" && pwd)/../tests/e2e/desktop.sh"
trap stop_desktop EXIT
start_openbox 1280x1024
# No session of clicks here: under openbox the XTEST session at times misses its first point
# (the panel is not redrawn there at Clear), a race with the window manager not yet understood.
QT_QPA_PLATFORM=xcb "$2" --no-session "$3" "$4" "$5" "openbox"
