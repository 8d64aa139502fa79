#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package in a fresh, minimal Debian system (debootstrap --variant=minbase) of the
# release named, by default Debian 12 (bookworm; trixie for Debian 13), as a user would, with apt and without recommended packages; checks that every file of the package is in
# place and that every library the program needs resolves there; then purges it and checks that
# nothing of it is left. Needs root and a Debian mirror; takes a few minutes, so CI leaves it out.
#
# Usage: check-clean-install.sh PACKAGE.deb [RELEASE [MIRROR]]
set -euo pipefail

if [[ $# -lt 1 || $# -gt 3 ]]; then
  echo "usage: $0 PACKAGE.deb [RELEASE [MIRROR]]" >&2
  exit 2
fi
deb=$(realpath "$1")
release=${2:-bookworm}
mirror=${3:-http://deb.debian.org/debian}
[[ $(id -u) -eq 0 ]] || { echo "FAIL: debootstrap and chroot need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "FAIL: debootstrap is not installed" >&2; exit 1; }

root=$(mktemp -d)
chmod 755 "$root" # apt in the new system fetches as its own user, _apt
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

echo "debootstrap $release from $mirror..."
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$root.log" 2>&1 ||
  fail "debootstrap: $(tail -5 "$root.log")"
rm -f "$root.log"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/package.deb"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends /tmp/package.deb >/dev/null ||
  fail "apt cannot install the package in a fresh system"
echo "ok: installed with $(in_root dpkg-query -W -f='${Depends}' centroid)"

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
for file in $files; do
  [[ -f $root$file ]] || fail "$file is not installed"
done
missing=$(in_root ldd /usr/bin/centroid | grep 'not found' || true)
[[ -z $missing ]] || fail "libraries the program needs are missing: $missing"
echo "ok: $(wc -w <<<"$files") files in place, every library resolves"
# The program starts there: --version needs no display.
version=$(in_root centroid --version) || fail "the installed program does not start: $version"
echo "ok: the installed program answers: $version"

in_root apt-get purge -y -qq centroid >/dev/null || fail "apt cannot purge the package"
for file in $files; do
  [[ ! -e $root$file ]] || fail "$file is left after purging"
done
! in_root dpkg-query -W centroid >/dev/null 2>&1 || fail "dpkg still knows the package"
echo "ok: purged, nothing left"
