#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for 64-bit Windows on Debian, with Debian's packages and sources alone, and
# packs it: a portable zip, an installer for the current user and an MSI for all users of a
# computer in build/windows/package/, signed where CENTROID_SIGN_PFX and CENTROID_SIGN_PASSWORD
# give a certificate (packaging/windows/sign.sh).
#   1. installs the cross compiler (mingw-w64, posix threads), NSIS, wixl, Wine and the tools;
#   2. builds Qt for Windows from Debian's own qt6-base source of the host's Qt version, and GMP
#      (for the tests' reference model) from Debian's gmp source, each into a cache in the
#      folder that packaging/windows/cache.sh names (where the preset windows finds them; the
#      environment's CENTROID_WINDOWS_CACHE names another), keyed by the source's version and
#      rebuilt when missing or when the recipe or the compiler changed;
#   3. builds the program with the CMake preset windows and packs it.
# Usage: scripts/windows-package.sh            all of it
#        scripts/windows-package.sh --prepare  steps 1 and 2 only (for the Windows tests' preset)
#        scripts/windows-package.sh PRESET     step 3 with another preset (windows-again)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=packaging/windows/cache.sh
source packaging/windows/cache.sh
cache=$windows_cache
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

scripts/install-deps.sh windows

source scripts/debian-source.sh

# cached NAME SOURCE_PACKAGE VERSION BUILD_SCRIPT: the prefix $cache/NAME-VERSION, built when
# missing or stale (its script, the toolchain file or the cross compiler changed), linked as
# $cache/NAME.
cached() {
  local recipe
  recipe=$(cat "$4" cmake/windows-x86_64.cmake | sha256sum | cut -d' ' -f1)
  recipe+=" $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
  build_cached "$cache" "$1" "$2" "$3" "$recipe" "$4"
}

preset=${1:-windows}
if [[ $preset != windows-again ]]; then
  # One build of the cache at a time, also when several checkouts ask for it at once.
  "${as_root[@]}" mkdir -p "$cache"
  "${as_root[@]}" touch "$cache/.lock"
  exec 9<"$cache/.lock"
  flock 9
  cached qt6 qt6-base "$(dpkg-query -W -f='${source:Version}' qt6-base-dev)" \
    packaging/windows/build-qt.sh
  cached gmp gmp "$(dpkg-query -W -f='${source:Version}' libgmp10)" packaging/windows/build-gmp.sh
  flock -u 9
fi
[[ $preset == --prepare ]] && exit 0

build=build/$preset
# Every time in the packages is the last commit's, so that two builds give the same bytes: the
# linker and strip write it into the program files' headers, pack.sh gives it to every file.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
cmake --preset "$preset" && cmake --build --preset "$preset"
rm -rf "$build/package" "$build/stage"
cmake --install "$build" --strip --prefix "$build/stage/centroid"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
packaging/windows/pack.sh "$build/stage/centroid" "$build/package" "$version" "$SOURCE_DATE_EPOCH" \
  "$build/packaging/windows"
ls -l "$build/package"
