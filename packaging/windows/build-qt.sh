#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qt6-base source of the host's Qt version, with
# the host's Qt tools (moc, rcc, uic), and installs it into PREFIX. Only what the program and
# its tests need: Core, Gui, Widgets and Test, the windows and offscreen platforms, the Windows
# styles. The copies of the libraries that Qt bundles stand in for the system's, which Debian
# does not ship for Windows. Built twice, in any folders, it gives the same bytes: every time
# in it is the source's own (its last changelog entry's), the source's and the build's folders
# are left out of the file names the libraries keep, and the prefix built into Qt6Core.dll is
# the same for every PREFIX (Qt finds its files from where Qt6Core.dll is, and takes that prefix
# only when it cannot). Usage: build-qt.sh SOURCE_DIR PREFIX
set -euo pipefail
source_dir=$1 prefix=$2
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d "${TMPDIR:-/tmp}/centroid-qt-windows.XXXX")
trap 'rm -rf "$build"' EXIT

features=(
  # The dfsg tarball leaves out the Wintab headers.
  tabletevent=OFF
  # The offscreen platform, on which the tests run, draws text with FreeType.
  freetype=ON system_freetype=OFF
  system_zlib=OFF system_pcre2=OFF system_png=OFF system_jpeg=OFF system_harfbuzz=OFF
  system_doubleconversion=OFF system_libb2=OFF
  pkg_config=OFF sql=OFF network=OFF dbus=OFF printsupport=OFF concurrent=OFF xml=OFF
  opengl=OFF vulkan=OFF zstd=OFF icu=OFF glib=OFF
)
# Qt 6.4 builds without Direct2D (not needed), then only without DirectWrite 3, which fails
# to link into qwindows.dll; Qt 6.8's font database does not compile without Direct2D, so there
# Qt's own tests decide both.
version=$(sed -n 's/^set(QT_REPO_MODULE_VERSION "\(.*\)")$/\1/p' "$source_dir/.cmake.conf")
if dpkg --compare-versions "$version" lt 6.5; then features+=(direct2d=OFF directwrite3=OFF); fi
prefix_maps="-ffile-prefix-map=$source_dir/= -ffile-prefix-map=$build/="
args=(-DCMAKE_C_FLAGS="$prefix_maps" -DCMAKE_CXX_FLAGS="$prefix_maps")
for feature in "${features[@]}"; do args+=("-DFEATURE_${feature}"); done

cmake -G Ninja -S "$source_dir" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/windows-x86_64.cmake" \
  -DCENTROID_WINDOWS_CACHE_BUILD=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/qt6-windows -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DINPUT_opengl=no \
  "${args[@]}" >"$build/configure.log" 2>&1 || { tail -40 "$build/configure.log" >&2; exit 1; }
cmake --build "$build" >"$build/build.log" 2>&1 || { grep -m5 -B2 -A10 'FAILED\|error:' "$build/build.log" >&2; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null
# The licences that go with the libraries: the LGPL, and Debian's statement of every part of
# the source with its licence (the libraries Qt bundles among them); and where the source is.
mkdir -p "$prefix/share/licenses"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$prefix/share/licenses/Qt-LGPL-3.0-only.txt"
cp "$source_dir/debian/copyright" "$prefix/share/licenses/Qt-copyright.txt"
