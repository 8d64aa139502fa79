#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on an X server of its own (Xvfb), with Qt's X11 platform, and ends the
# server after it; the program's exit status is the script's.
#
# usage: run-on-xvfb.sh PROGRAM [ARGUMENT...]
set -euo pipefail
[[ $# -ge 1 && -x $1 ]] || { echo "usage: $0 PROGRAM [ARGUMENT...]" >&2; exit 2; }
work=$(mktemp -d "$PWD/xvfb-run.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$(dirname "$0")/desktop.sh"
cleanup_on_exit "The X server's log" stop_desktop
require_commands Xvfb:xvfb
start_xvfb 640x480
QT_QPA_PLATFORM=xcb "$@"
