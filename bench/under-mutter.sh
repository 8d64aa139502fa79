#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/under-mutter.sh DIR RUNS PROGRAM FLOOR: runs bench/desktop.py in a headless mutter session
# of its own (with XWayland, PipeWire and WirePlumber), logs in DIR, and prints its table rows.
set -euo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: $0 DIR RUNS PROGRAM FLOOR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# The helpers are imported from the source tree, which must not gain compiled copies.
export PYTHONDONTWRITEBYTECODE=1
# shellcheck source=tests/e2e/mutter-session.sh
source "$here/../tests/e2e/mutter-session.sh"
python=$(system_python 'import dbus, gi, numpy') || {
  echo "no python3 with the dbus, gi and numpy modules (python3-dbus, python3-gi, python3-numpy)" >&2
  exit 1
}
mkdir -p "$1"
trap mutter_session_stop EXIT
mutter_session_start "$1"
mutter_media_start
unset QT_QPA_PLATFORM
"$python" "$here/desktop.py" "$2" "$3" "$4"
