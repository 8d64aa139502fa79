#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser edition (Qt for WebAssembly) with Debian's packages and sources alone and
# leaves in build/PRESET/package/ the folder centroid/ of static files that any web server serves
# as it is, and centroid-VERSION-web.zip of it, which also works unpacked and opened from disk.
#   1. installs emscripten and the tools;
#   2. builds Qt for WebAssembly (Core, Gui, Widgets and Test; static, no threads) from Debian's
#      own qt6-base source of the system's Qt version into a cache in /var/cache/centroid/web/
#      (packaging/web/cache.sh), keyed by the source's version and rebuilt when missing or when
#      the recipe or emscripten changed;
#   3. builds the program with the CMake preset PRESET (web, or web-again) and packs it.
# It needs Debian 13 or later (Debian 12's emscripten is older than Qt asks for): on Debian 12 it
# runs itself in the Debian 13 system that scripts/in-debian.sh makes, and copies the package out.
# Usage: scripts/web-package.sh [PRESET]   all of it (PRESET web by default)
#        scripts/web-package.sh --test     all of it, then the browser edition's tests
#                                          (ctest --preset web) on the package
set -euo pipefail
cd "$(dirname "$0")/.."
test=
[[ ${1:-} == --test ]] && { test=yes; shift; }
preset=${1:-web}
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

# shellcheck source=/dev/null
if [[ $(. /etc/os-release && echo "${ID}-${VERSION_ID:-}") == debian-12 ]]; then
  result=build/$preset/package
  scripts/install-deps.sh debian-system
  # Every time in the package is the last commit's, read here where the history is.
  epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  # sudo keeps no environment: the settings of the Debian 13 system are handed on by name.
  "${as_root[@]}" env CENTROID_DEBIAN_RESULT="$result" \
    ${CENTROID_DEBIAN_ROOTS:+CENTROID_DEBIAN_ROOTS="$CENTROID_DEBIAN_ROOTS"} \
    ${DEBIAN_MIRROR:+DEBIAN_MIRROR="$DEBIAN_MIRROR"} scripts/in-debian.sh trixie \
    "SOURCE_DATE_EPOCH=$epoch ${CENTROID_WEB_CACHE:+CENTROID_WEB_CACHE=$CENTROID_WEB_CACHE} \
     scripts/web-package.sh ${test:+--test} $preset"
  exit
fi

scripts/install-deps.sh web
source packaging/web/cache.sh
source scripts/debian-source.sh
cache=$web_cache
"${as_root[@]}" mkdir -p "$cache"
# One build of the cache at a time, also when several checkouts ask for it at once.
"${as_root[@]}" touch "$cache/.lock"
exec 9<"$cache/.lock"
flock 9
"${as_root[@]}" packaging/web/make-emsdk.sh "$cache/emsdk"
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
recipe=$(cat packaging/web/build-qt.sh packaging/web/make-emsdk.sh | sha256sum | cut -d' ' -f1)
recipe+=" $(dpkg-query -W -f='${Version}' emscripten)"
build_cached "$cache" qt6 qt6-base "$version" "$recipe" packaging/web/build-qt.sh "$cache/emsdk"
flock -u 9

build=build/$preset
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
cmake --preset "$preset" && cmake --build --preset "$preset"
rm -rf "$build/package" "$build/stage"
cmake --install "$build" --prefix "$build/stage"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
packaging/web/pack.sh "$build/stage" "$build/package" "$version" "$SOURCE_DATE_EPOCH"
ls -l "$build/package"
[[ -z $test ]] || ctest --preset "$preset"
