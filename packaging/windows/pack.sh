#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the program's Windows folder STAGE into OUTPUT_DIR: a portable zip, whose one folder is
# "centroid", a 64-bit installer for the current user, and an MSI for all users of a computer,
# from the installers' scripts that CMake filled in, in SCRIPTS (the build's packaging/windows).
# All three are the same bytes for the same files: every file is given the time EPOCH, and files
# are taken in sorted order. VERSION is MAJOR.MINOR or MAJOR.MINOR.PATCH. Where CENTROID_SIGN_PFX
# names a certificate (sign.sh), the program, the installer, its uninstaller and the MSI are
# signed; otherwise nothing is.
# Usage: pack.sh STAGE OUTPUT_DIR VERSION EPOCH SCRIPTS
set -euo pipefail
stage=$(cd "$1" && pwd) output=$2 version=$3 epoch=$4 scripts=$5
here=$(cd "$(dirname "$0")" && pwd)
name=centroid-$version-windows-x64
[[ $version =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] ||
  { echo "pack.sh: the version $version is not MAJOR.MINOR or MAJOR.MINOR.PATCH" >&2; exit 1; }
# Windows' version resources hold four numbers.
IFS=. read -r -a numbers <<<"$version"
while ((${#numbers[@]} < 4)); do numbers+=(0); done
version_quad=$(IFS=.; echo "${numbers[*]}")
sign=()
if [[ -n ${CENTROID_SIGN_PFX:-} ]]; then
  sign=(-DSIGN="$here/sign.sh")
  "$here/sign.sh" "$stage/centroid.exe"
fi
mkdir -p "$output"
output=$(cd "$output" && pwd)
find "$stage" -exec touch -h -d "@$epoch" {} +

python3 - "$stage" "$output/$name.zip" "$epoch" <<'PYTHON'
import os, pathlib, sys, time, zipfile
stage, target, epoch = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for path in sorted(p for p in stage.rglob("*") if p.is_file()):
        entry = zipfile.ZipInfo("centroid/" + path.relative_to(stage).as_posix(), stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        archive.writestr(entry, path.read_bytes())
PYTHON

# The installer installs and uninstalls exactly these files; the uninstaller then removes
# their folders, the deepest first, when nothing else is left in them.
files=$output/files.nsh
(cd "$stage" && find . -type f | LC_ALL=C sort) | while read -r file; do
  dir=$(dirname "${file#./}")
  [[ $dir == . ]] && dir=
  printf '!insertmacro CENTROID_FILE "%s" "%s"\n' "$dir" "$(basename "$file")"
done >"$files"
(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r dir; do
  printf '!insertmacro CENTROID_DIR "%s"\n' "${dir#./}"
done >>"$files"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION_QUAD="$version_quad" \
  -DSTAGE="$stage" -DFILES="$files" -DICON="$here/../icons/centroid.ico" "${sign[@]}" \
  -DOUTFILE="$output/$name-setup.exe" "$scripts/centroid.nsi"
rm "$files"

# msi.py needs Debian's olefile (python3-olefile), which another python3 on the PATH may lack.
python=python3
"$python" -c 'import olefile' 2>/dev/null || python=/usr/bin/python3
"$python" "$here/msi.py" "$scripts/centroid.wxs" "$stage" "$here/../icons/centroid.ico" \
  "$version" "$epoch" "$output/$name.msi"
[[ ${#sign[@]} -eq 0 ]] || "$here/sign.sh" "$output/$name.msi"
