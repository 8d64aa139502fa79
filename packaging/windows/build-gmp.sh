#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds GMP for 64-bit Windows from Debian's own gmp source, as a static library for the tests'
# reference model (the program itself does not use it), and installs it into PREFIX.
# Usage: build-gmp.sh SOURCE_DIR PREFIX
set -euo pipefail
source_dir=$1 prefix=$2
build=$(mktemp -d "${TMPDIR:-/tmp}/centroid-gmp-windows.XXXX")
trap 'rm -rf "$build"' EXIT
# Debian's source leaves out the manual; its patch takes it out of the build, which regenerating
# the build files makes effective, as Debian's own build does.
cp -a "$source_dir" "$build/source"
(cd "$build/source" && autoreconf -fi >/dev/null 2>&1)
cd "$build"
"$build/source/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-static \
  --disable-shared CC=x86_64-w64-mingw32-gcc-posix >configure.log 2>&1 ||
  { tail -30 configure.log >&2; exit 1; }
make -j"$(nproc)" >build.log 2>&1 || { tail -30 build.log >&2; exit 1; }
make install >/dev/null
