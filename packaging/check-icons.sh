#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the committed icons are what scripts/make-icon.py draws now: it draws every form
# into a fresh folder, and each must be byte for byte the committed file, with no committed icon
# left that the script no longer draws.
#
# Usage: check-icons.sh PYTHON SOURCE_DIR WORK_DIR
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PYTHON SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
python=$1 source=$2 work=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

committed() { # committed NAME: where the script's output NAME lives in the source tree
  case $1 in
    centroid.png | centroid.xpm) echo "$source/app/resources/$1" ;;
    centroid-192.png | centroid-512.png | centroid-maskable-512.png) echo "$source/packaging/web/icons/$1" ;;
    *) echo "$source/packaging/icons/$1" ;;
  esac
}

rm -rf "$work"
"$python" "$source/scripts/make-icon.py" "$work"
drawn=$(cd "$work" && ls | sort)
[[ -n $drawn ]] || fail "the script drew nothing"
for name in $drawn; do
  cmp "$work/$name" "$(committed "$name")" || fail "$name differs from what the script draws"
done
extra=$(comm -13 <(echo "$drawn") <(cd "$source/packaging/icons" && ls | sort))
[[ -z $extra ]] || fail "committed icons that the script does not draw: $extra"
echo "ok: $(wc -w <<<"$drawn") icon files as the script draws them"
