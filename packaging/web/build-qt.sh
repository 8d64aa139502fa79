#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for WebAssembly from Debian's own qt6-base source with Debian's emscripten and the
# host's Qt tools (moc, rcc, uic), and installs it into PREFIX: Core, Gui, Widgets and Test,
# static, without threads, with the browser platform. The copies of the libraries that Qt bundles
# stand in for the system's, which Debian does not ship for WebAssembly. Built twice, in any
# folders, it gives the same bytes: every time in it is the source's own (its last changelog
# entry's), the source's and the build's folders are left out of the file names the libraries
# keep, and the prefix built into them is the same for every PREFIX (a static Qt in the browser
# reads no file from it). Usage: build-qt.sh SOURCE_DIR PREFIX EMSDK_DIR (from make-emsdk.sh)
set -euo pipefail
source_dir=$1 prefix=$2 emsdk=$3
build=$(mktemp -d "${TMPDIR:-/tmp}/centroid-qt-web.XXXX")
trap 'rm -rf "$build"' EXIT
export EMSDK=$emsdk NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

# configure run in the build folder: it finds emscripten's toolchain through EMSDK.
flags="-ffile-prefix-map=$source_dir=qtbase -ffile-prefix-map=$build=build"
(cd "$build" && "$source_dir/configure" -platform wasm-emscripten -qt-host-path /usr \
  -prefix /qt6-web -static -release -nomake examples -nomake tests \
  -no-feature-thread -no-feature-network -no-feature-sql -no-feature-dbus \
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml \
  -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-doubleconversion \
  -- -G Ninja -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags") >"$build/configure.log" 2>&1 ||
  { tail -40 "$build/configure.log" >&2; exit 1; }
cmake --build "$build" >"$build/build.log" 2>&1 || { grep -m5 -B2 -A10 'FAILED\|error:' "$build/build.log" >&2; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$prefix/share/licenses"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$prefix/share/licenses/Qt-LGPL-3.0-only.txt"
cp "$source_dir/debian/copyright" "$prefix/share/licenses/Qt-copyright.txt"
