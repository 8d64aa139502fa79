#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on this checkout inside a minimal Debian system of the release named (trixie for
# Debian 13, bookworm for Debian 12), as on a fresh machine: the system is made with debootstrap
# the first time and kept in $CENTROID_DEBIAN_ROOTS/RELEASE (by default /var/cache/centroid) for
# later runs; the checkout's files (tracked and new, not ignored) are copied into a new folder in
# it for each run. Needs root.
#   scripts/in-debian.sh RELEASE                  the README's test command
#   scripts/in-debian.sh RELEASE 'COMMAND ...'    any command, run by bash in the copied checkout
# With CENTROID_DEBIAN_RESULT=PATH (a path in the checkout), what the command left there is
# copied back into this checkout when it succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ $# -ge 1 && $1 =~ ^[a-z]+$ ]] || { echo "usage: $0 RELEASE [COMMAND]" >&2; exit 2; }
release=$1
root=${CENTROID_DEBIAN_ROOTS:-/var/cache/centroid}/$release
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
command=${2:-'scripts/install-deps.sh && cmake --preset dev && cmake --build --preset dev && ctest --preset dev'}
[[ $(id -u) -eq 0 ]] || { echo "in-debian.sh: needs root (debootstrap, mount, chroot)" >&2; exit 1; }

if [[ ! -x $root/usr/bin/apt-get ]]; then
  command -v debootstrap >/dev/null || { echo "in-debian.sh: needs debootstrap (scripts/install-deps.sh)" >&2; exit 1; }
  echo "Making a minimal Debian $release system in $root (debootstrap from $mirror)..."
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  debootstrap --variant=minbase "$release" "$root.new" "$mirror" >"$root.log" 2>&1 ||
    { tail -20 "$root.log" >&2; exit 1; }
  mv "$root.new" "$root"
fi

# A short folder: sockets made under the build tree stay within their length limit.
checkout=$(mktemp -d "$root/root/src.XXXX")
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$checkout"
# The package's times come from the last commit: the copy has the history's metadata too.
cp -a .git "$checkout/.git"
inside=/root/$(basename "$checkout")
echo "Debian $release in $root, checkout $inside: $command"
# In a mount namespace of its own, which ends with the run and takes every mount made here with
# it, also on failure: the system's root as a mount point of its own (inside it, unshare can then
# make mount namespaces: the screen reader's test runs Orca in a process-id namespace with its
# own /proc), and the kernel's file systems in it.
status=0
unshare --mount --propagation private bash -euc '
  root=$1 inside=$2 command=$3
  mount --bind "$root" "$root"
  for fs in /proc /sys /dev /dev/pts; do mount --bind "$fs" "$root$fs"; done
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive bash -c "cd $inside && $command"
' in-debian "$root" "$inside" "$command" || status=$?
if [[ $status -eq 0 && -n ${CENTROID_DEBIAN_RESULT:-} ]]; then
  rm -rf "${CENTROID_DEBIAN_RESULT:?}"
  mkdir -p "$(dirname "$CENTROID_DEBIAN_RESULT")"
  cp -a "$checkout/$CENTROID_DEBIAN_RESULT" "$CENTROID_DEBIAN_RESULT"
  chown -R "${SUDO_UID:-0}:${SUDO_GID:-0}" "$CENTROID_DEBIAN_RESULT"
fi
# A failed run's copy stays, for its logs.
if [[ $status -eq 0 ]]; then rm -rf "$checkout"; else echo "Kept for its logs: $checkout" >&2; fi
exit $status
