#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed tree of the program (a staging folder or an unpacked package): exactly the
# program, its desktop entry, its icons, its AppStream metadata, its manual page, its copyright
# file and changelog and its lintian overrides, each where the freedesktop standards and Debian
# look for it, and each passing its standard validator.
#
# Usage: check-tree.sh ROOT PREFIX APP_ID SOURCE_DIR
#   ROOT    the folder that stands for /, PREFIX the install prefix inside it (usually /usr),
#   APP_ID  the name of the desktop entry, SOURCE_DIR the source tree the files come from.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 ROOT PREFIX APP_ID SOURCE_DIR" >&2
  exit 2
fi
root=$1 prefix=$2 id=$3 source=$4
readonly ICON_SIZES='16 22 24 32 48 64 128 256'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

icon_path() { # icon_path SIZE: where the theme looks for the icon of that size
  echo "$prefix/share/icons/hicolor/$1x$1/apps/$id.png"
}
expected=$(
  printf '%s\n' \
    "$prefix/bin/centroid" \
    "$prefix/share/applications/$id.desktop" \
    "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
    "$prefix/share/metainfo/$id.metainfo.xml" \
    "$prefix/share/man/man1/centroid.1.gz" \
    "$prefix/share/doc/centroid/copyright" \
    "$prefix/share/doc/centroid/changelog.gz" \
    "$prefix/share/lintian/overrides/centroid"
  for size in $ICON_SIZES; do icon_path "$size"; done | sort
)
expected=$(sort <<<"$expected")
found=$(cd "$root" && find . -type f -o -type l | sed 's|^\.||' | sort)
[[ $found == "$expected" ]] ||
  fail "the tree holds other files than expected:$(diff <(echo "$expected") <(echo "$found") || true)"
echo "ok: files"

[[ -x $root$prefix/bin/centroid ]] || fail "the program is not executable"
desktop=$root$prefix/share/applications/$id.desktop
grep -qx 'Name=Centre of gravity' "$desktop" || fail "the desktop entry's name"
grep -qx 'Name\[ru\]=Задача о центре тяжести' "$desktop" || fail "the desktop entry's Russian name"
grep -qx 'Categories=Education;Science;Physics;' "$desktop" || fail "the desktop entry's categories"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon"
grep -qx 'Exec=centroid' "$desktop" || fail "the desktop entry's command"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
echo "ok: desktop entry"

for size in $ICON_SIZES; do
  installed=$root$(icon_path "$size")
  [[ $(identify -format '%wx%h' "$installed") == "${size}x$size" ]] ||
    fail "the $size-pixel icon is $(identify -format '%wx%h' "$installed")"
  committed=$source/packaging/icons/centroid-$size.png
  ((size != 32)) || committed=$source/app/resources/centroid.png
  cmp -s "$committed" "$installed" || fail "the installed $size-pixel icon is not $committed"
done
cmp -s "$source/packaging/icons/centroid.svg" "$root$prefix/share/icons/hicolor/scalable/apps/$id.svg" ||
  fail "the installed scalable icon is not the committed one"
echo "ok: icons"

# The compressed documents carry no name or time in their gzip header (gzip -n).
for compressed in share/man/man1/centroid.1.gz share/doc/centroid/changelog.gz; do
  header=$(od -An -tx1 -N8 "$root$prefix/$compressed" | tr -d ' ')
  [[ $header == 1f8b0800000000* ]] || fail "$compressed has a name or time in its header: $header"
done
warnings=$(man --warnings -l "$root$prefix/share/man/man1/centroid.1.gz" 2>&1 >/dev/null) ||
  fail "man cannot show the manual page: $warnings"
[[ -z $warnings ]] || fail "man finds faults in the manual page: $warnings"
grep -qx 'License: GPL-3+' "$root$prefix/share/doc/centroid/copyright" || fail "the copyright file"
echo "ok: manual page, copyright, changelog"

# validate-tree also finds the desktop entry that the metadata names as its launchable.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
echo "ok: AppStream metadata"

# What a software centre gets from the tree: a catalogue entry with the icons it shows (at least
# 64 pixels), composed without errors. No network: the screenshots are not fetched. The full
# report explains each error (which file could not be read, and why).
compose=$(mktemp -d)
trap 'rm -rf "$compose"' EXIT
appstreamcli compose --no-net --no-color --print-report=full --origin=centroid \
  --result-root="$compose/out" --hints-dir="$compose/hints" "$root" >"$compose/log" 2>&1 ||
  fail "appstreamcli compose: $(<"$compose/log")"
grep -q '^Success!' "$compose/log" || fail "appstreamcli compose: $(<"$compose/log")"
catalogue=$(zcat "$compose/out$prefix/share/swcatalog/xml/centroid.xml.gz")
for size in 64 128; do
  grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$catalogue" ||
    fail "the catalogue entry has no $size-pixel icon"
  [[ -f $compose/out$prefix/share/swcatalog/icons/centroid/${size}x$size/$id.png ]] ||
    fail "appstreamcli compose stored no $size-pixel icon"
done
echo "ok: catalogue entry with icons"
