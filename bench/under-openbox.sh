#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/under-openbox.sh DIR BENCH_X11 RUNS PROGRAM FLOOR [--orca]: runs bench_x11 on a private
# Xvfb that openbox manages (frames, placement, activation), with a session bus, logs in DIR;
# with --orca, with the Orca screen reader running there too (with-atspi.sh, with-orca.sh), each
# window left open a while for Orca to read it.
# Prints its table rows.
set -euo pipefail
if [[ $# -ne 5 && ( $# -ne 6 || $6 != --orca ) ]]; then
  echo "usage: $0 DIR BENCH_X11 RUNS PROGRAM FLOOR [--orca]" >&2
  exit 2
fi
work=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
# shellcheck source=tests/e2e/desktop.sh
source "$here/../tests/e2e/desktop.sh"
# The toolbar's buttons, the marker's size and the colours, for bench_x11's session.
export START_CENTRE_X FIND_CENTRE_X CLEAR_CENTRE_X BUTTON_CENTRE_Y MARKER_SIZE PANEL WHITE BLACK GREEN
trap stop_desktop EXIT
start_openbox "${SCREEN_W}x$SCREEN_H"
if [[ ${6-} == --orca ]]; then
  # Each window stays open until Orca has read it (about 0.3 s after it is painted, seen in
  # Orca's debug log), so that the peak memory includes what Orca's reading costs.
  linger=1500
  QT_QPA_PLATFORM=xcb "$here/with-atspi.sh" "$here/with-orca.sh" \
    "$2" --linger "$linger" "$3" "$4" "$5" "openbox, Orca running"
else
  QT_QPA_PLATFORM=xcb "$2" "$3" "$4" "$5" "openbox"
fi
