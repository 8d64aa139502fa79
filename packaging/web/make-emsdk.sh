#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's build for WebAssembly looks for emscripten in an emsdk folder (EMSDK): this makes one in
# DIR that points at Debian's emscripten and its configuration. Usage: make-emsdk.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir/upstream"
ln -sfn /usr/share/emscripten "$dir/upstream/emscripten"
# Debian's configuration (its prebuilt, frozen cache included), and the line Qt reads.
{ cat /usr/share/emscripten/.emscripten
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'"; } >"$dir/.emscripten.new"
mv "$dir/.emscripten.new" "$dir/.emscripten"
