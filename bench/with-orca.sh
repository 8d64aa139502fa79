#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-orca.sh COMMAND...: runs COMMAND with the Orca screen reader running on the X server in
# DISPLAY, on the session bus and AT-SPI bus that with-atspi.sh starts, so that every Qt program
# started meanwhile turns its AT-SPI bridge on and Orca follows its windows as it does on a
# desktop. Orca speaks to no speech server (what it does for a program stays the same: it reads
# the program's objects over the AT-SPI bus). Ends Orca when COMMAND ends; exits with COMMAND's
# status.
set -euo pipefail

command -v orca >/dev/null || { echo "missing orca (package orca)" >&2; exit 2; }
[[ -n ${DISPLAY-} ]] || { echo "no DISPLAY" >&2; exit 2; }
address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p')
[[ -n $address ]] || { echo "no AT-SPI bus: run this under with-atspi.sh" >&2; exit 2; }

work=$(mktemp -d)
orca_pid=
stop_orca() {
  # Orca ignores SIGTERM while it is idle.
  [[ -z $orca_pid ]] || { kill -KILL -- "-$orca_pid" 2>/dev/null || true; }
  [[ -z $orca_pid ]] || wait "$orca_pid" 2>/dev/null || true
  orca_pid=
}
trap 'stop_orca; rm -rf "$work"' EXIT

mkdir "$work/prefs"
cat >"$work/prefs/orca-customizations.py" <<'EOF'
from orca import settings
settings.speechServerFactory = None
settings.speechFactoryModules = []
EOF
export LANGUAGE=en XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

# Orca refuses to start while another Orca of this user runs: in a process-id namespace of its
# own it sees only itself. Where none can be made (in a chroot), it is started again until the
# others have ended.
isolated=()
if unshare --user --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
  isolated=(unshare --user --map-current-user --pid --fork --kill-child --mount-proc)
fi
# Orca is ready once it listens: the registry then lists the events it asked for.
listening() {
  dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
    grep -q string
}
for ((waited = 0; ; waited += 100)); do
  if [[ -z $orca_pid ]]; then
    setsid "${isolated[@]}" orca --user-prefs="$work/prefs" >"$work/orca.out" 2>&1 &
    orca_pid=$!
  fi
  listening && break
  ((waited < 180000)) || { echo "Orca did not start within 180 s: $(tail -3 "$work/orca.out")" >&2; exit 1; }
  if ! kill -0 "$orca_pid" 2>/dev/null; then
    grep -q 'already running' "$work/orca.out" ||
      { echo "Orca ended: $(tail -3 "$work/orca.out")" >&2; exit 1; }
    wait "$orca_pid" 2>/dev/null || true
    orca_pid=
    sleep 1
  fi
  sleep 0.1
done
echo "$(orca --version 2>/dev/null | head -1) listening" >&2

"$@"
