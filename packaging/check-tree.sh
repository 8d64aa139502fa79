#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed tree of the program (a staging folder or an unpacked package): exactly the
# program, its desktop entry, its icon and its AppStream metadata, each where the freedesktop
# standards look for it, and each passing its standard validator.
#
# Usage: check-tree.sh ROOT PREFIX APP_ID ICON
#   ROOT    the folder that stands for /, PREFIX the install prefix inside it (usually /usr),
#   APP_ID  the name of the desktop entry, ICON the icon file the tree must carry.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 ROOT PREFIX APP_ID ICON" >&2
  exit 2
fi
root=$1 prefix=$2 id=$3 icon=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected=$(printf '%s\n' \
  "$prefix/bin/centroid" \
  "$prefix/share/applications/$id.desktop" \
  "$prefix/share/icons/hicolor/32x32/apps/$id.png" \
  "$prefix/share/metainfo/$id.metainfo.xml" | sort)
found=$(cd "$root" && find . -type f -o -type l | sed 's|^\.||' | sort)
[[ $found == "$expected" ]] ||
  fail "the tree holds other files than expected:$(diff <(echo "$expected") <(echo "$found") || true)"
echo "ok: files"

[[ -x $root$prefix/bin/centroid ]] || fail "the program is not executable"
desktop=$root$prefix/share/applications/$id.desktop
grep -qx 'Name=Задача о центре тяжести' "$desktop" || fail "the desktop entry's name"
grep -qx 'Categories=Education;Science;Physics;' "$desktop" || fail "the desktop entry's categories"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon"
grep -qx 'Exec=centroid' "$desktop" || fail "the desktop entry's command"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
echo "ok: desktop entry"

cmp -s "$icon" "$root$prefix/share/icons/hicolor/32x32/apps/$id.png" ||
  fail "the installed icon is not $icon"
echo "ok: icon"

# validate-tree also finds the desktop entry that the metadata names as its launchable.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
echo "ok: AppStream metadata"
