#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine, as ctest's emulator: PROGRAM.exe [ARGS...].
# Each run has a Wine prefix of its own (a copy of one made once, in the build folder), and an
# X server of its own unless DISPLAY is set, so that runs in parallel do not meet. The Qt
# libraries are found through WINEPATH; Wine passes no QT_ variable to a Windows program, so
# each is handed over as WINEQT_..., which Wine passes under its own name.
set -euo pipefail
program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$(dirname "$program")" && while [[ ! -f CMakeCache.txt && $PWD != / ]]; do cd ..; done; pwd)
template=$build/wine-prefix
# shellcheck source=packaging/windows/cache.sh
source "$here/../../packaging/windows/cache.sh"
qt=$windows_cache/qt6

# shellcheck source=tests/windows/wine-prefix.sh
source "$here/wine-prefix.sh"
make_wine_prefix "$template"
# QtTest's lines and Qt's messages on stderr, not the debugger's channel of a windowed program.
export QT_FORCE_STDERR_LOGGING=1
# The offscreen platform draws text with FreeType, from the fonts in this folder.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-$(windows_path "$liberation_fonts")}
for name in $(compgen -e); do
  if [[ $name == QT_* ]]; then export "WINE$name=${!name}"; fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/centroid-wine.XXXX")
export WINEPREFIX=$work/prefix
cp -a "$template" "$WINEPREFIX"
x_server=
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -z $x_server ]] || kill "$x_server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[[ -n ${DISPLAY:-} ]] || start_x_server "$work" || exit 1

mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$mingw_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
wine "$program" "$@"
