#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-atspi.sh COMMAND...: runs COMMAND on the session bus in DBUS_SESSION_BUS_ADDRESS with the
# AT-SPI bus and its registry running and accessibility switched on there, as a screen reader
# switches it on, so that every Qt program started meanwhile turns its AT-SPI bridge on and
# registers with the registry. Ends the bus launcher, and with it the AT-SPI bus and registry,
# when COMMAND ends; exits with COMMAND's status.
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || { echo "missing $launcher (package at-spi2-core)" >&2; exit 2; }
[[ -n ${DBUS_SESSION_BUS_ADDRESS-} ]] || { echo "no session bus" >&2; exit 2; }

# No settings database: the launcher would otherwise read and start one.
export GSETTINGS_BACKEND=memory
# A process group of its own, so that the AT-SPI bus and registry it starts end with it.
setsid "$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill -TERM -- "-$launcher_pid" 2>/dev/null || true' EXIT

bus() { # bus METHOD ARGUMENTS...: a call to the session bus's org.a11y.Bus object
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}
launched() { # the launcher owns its name (asking the bus itself would start another)
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for ((waited = 0; ; waited += 50)); do
  launched && break
  ((waited < 10000)) || { echo "the AT-SPI bus did not start within 10 s" >&2; exit 1; }
  sleep 0.05
done
bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null
# The registry is started on the AT-SPI bus when first asked for; ask now, so that it runs
# before the first program starts.
address=$(bus org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p')
dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
  /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
  string:org.a11y.atspi.Accessible string:ChildCount >/dev/null

"$@"
