#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the browser edition's folder from what `cmake --install` put in STAGE: the program's code
# optimised once more for size (wasm-opt), and as a script too (centroid.wasm.js, for a page
# opened from disk, where the browser fetches nothing), the service worker's list of the files it
# keeps, gzip copies beside the large files for servers that serve them, and the zip of the
# folder. The folder goes to OUTPUT_DIR/centroid, the zip beside it; both are the same bytes for
# the same files (every time is EPOCH, files in sorted order).
# Usage: pack.sh STAGE OUTPUT_DIR VERSION EPOCH
set -euo pipefail
stage=$1 output=$2 version=$3 epoch=$4
folder=$output/centroid
rm -rf "$folder" "$output/centroid-$version-web.zip"
mkdir -p "$output"
cp -r "$stage" "$folder"
# Binaryen's -Oz over what the link's -Os left: about 95 KiB less to download gzipped, and the
# page no slower to its first paint (bench/in-browser.sh). The features are those the link has.
wasm-opt --mvp-features --enable-bulk-memory --enable-multivalue --enable-mutable-globals \
  --enable-reference-types --enable-sign-ext -Oz "$folder/centroid.wasm" -o "$folder/centroid.wasm"

{ printf 'globalThis.centroidWasm = "'; base64 -w0 "$folder/centroid.wasm"; printf '";\n'; } \
  >"$folder/centroid.wasm.js"

# What the page needs over a network (the script above is for pages opened from disk): the page
# by its folder's address too, as an installed app starts it.
mapfile -t kept < <(cd "$folder" && find . -type f ! -name centroid.wasm.js ! -path './licenses/*' \
  ! -name '*.gz' | sed 's|^\./||' | LC_ALL=C sort)
hash=$(cd "$folder" && sha256sum "${kept[@]}" | sha256sum | cut -c1-16)
list=$(printf "'./'"; printf ", '%s'" "${kept[@]}")
sed -i -e "s|@FILES_HASH@|$hash|" -e "s|@FILES@|$list|" "$folder/sw.js"

for file in centroid.wasm centroid.js qtloader.js; do gzip -9 -n -k "$folder/$file"; done

find "$folder" -exec touch -h -d "@$epoch" {} +
python3 - "$folder" "$output/centroid-$version-web.zip" "$epoch" <<'PYTHON'
import pathlib, sys, time, zipfile
folder, target, epoch = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for path in sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix != ".gz"):
        entry = zipfile.ZipInfo("centroid/" + path.relative_to(folder).as_posix(), stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        archive.writestr(entry, path.read_bytes())
PYTHON
