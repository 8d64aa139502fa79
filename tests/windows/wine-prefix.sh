# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine (the tests' wine-run.sh, the
# benchmark's bench/under-wine.sh, the program folder's check, the packages' end-to-end tests):
# Wine's settings for a Windows program of this build, the Wine prefix they all start from, an X
# server of their own, and the end-to-end tests' helpers and look references.

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml="

# A folder of this system as a Windows program sees it: Wine's drive Z: is the root.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }

# start_x_server FOLDER: an X server of its own (Xvfb, 1280x1024) on a display the server picks
# itself (-displayfd), that does not reset when a client leaves, exported as DISPLAY; its process
# id in x_server, its messages in FOLDER/xvfb.log. The file it writes its display into is made
# first: the background job opens it only once it runs, and reading a missing file would end a
# script under set -e on a busy machine.
start_x_server() {
  local folder=$1
  : >"$folder/display"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$folder/display" \
    2>"$folder/xvfb.log" &
  # shellcheck disable=SC2034 # for the script that sourced this file
  x_server=$!
  for _ in $(seq 100); do
    [[ $(<"$folder/display") == *[0-9] ]] && break
    sleep 0.1
  done
  [[ $(<"$folder/display") == *[0-9] ]] || { echo "Xvfb did not start: $(<"$folder/xvfb.log")" >&2; return 1; }
  DISPLAY=:$(<"$folder/display")
  export DISPLAY
}

# Liberation's fonts: Debian 13 has them where Debian 12 had the older ones.
liberation_fonts=/usr/share/fonts/truetype/liberation2
[[ -d $liberation_fonts ]] || liberation_fonts=/usr/share/fonts/truetype/liberation

# windows_10 PREFIX: the Wine prefix PREFIX set as Windows 10 is delivered, where Wine's own
# defaults are Windows 7's version and greyscale font smoothing: Windows 10's version, ClearType
# (subpixel smoothing, red-green-blue, at the contrast Windows documents as its default, 1400)
# and 96 dots per inch.
windows_10() {
  local prefix=$1
  WINEPREFIX=$prefix wine winecfg -v win10 >/dev/null 2>&1
  cat >"$prefix/windows-10.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Desktop]
"FontSmoothing"="2"
"FontSmoothingType"=dword:00000002
"FontSmoothingGamma"=dword:00000578
"FontSmoothingOrientation"=dword:00000001
"LogPixels"=dword:00000060
REG
  WINEPREFIX=$prefix wine regedit /S "$(windows_path "$prefix/windows-10.reg")" >/dev/null 2>&1
  rm "$prefix/windows-10.reg"
  WINEPREFIX=$prefix wineserver -w
}

# make_wine_prefix DIR: the prefix in DIR, set as Windows 10 (windows_10), with no Mono or Gecko
# prompt and Liberation Sans among the system's fonts; made once for this recipe and this Wine
# (runs in parallel wait for one another), and made anew when either changed.
make_wine_prefix() {
  local template=$1 recipe
  recipe="$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1) $(wine --version)"
  [[ -f $template/.made && $(<"$template/.made") == "$recipe" ]] && return
  (
    flock 9
    if [[ ! -f $template/.made || $(<"$template/.made") != "$recipe" ]]; then
      rm -rf "$template"
      WINEPREFIX=$template wineboot -i >/dev/null 2>&1
      WINEPREFIX=$template wineserver -w
      windows_10 "$template"
      cp "$liberation_fonts/LiberationSans-Regular.ttf" "$template/drive_c/windows/Fonts/"
      echo "$recipe" >"$template/.made"
    fi
  ) 9>"$template.lock"
}

# wine_test_helpers WORK: builds into WORK the helpers of the end-to-end tests under Wine: two X
# clients of the Linux tests (closing a window as its close box does, and waiting for the window
# manager), and the Windows program that lists the windows.
wine_test_helpers() {
  local tests
  tests=$(dirname "${BASH_SOURCE[0]}")/..
  c++ -std=c++20 -O1 -o "$1/close-window" "$tests/e2e/closewindow.cpp" -lxcb
  c++ -std=c++20 -O1 -o "$1/wm-sync" "$tests/e2e/wmsync.cpp" -lxcb
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -o "$1/windows-list.exe" \
    "$tests/windows/windows-list.cpp" -ldwmapi
}

# wine_look_references: the real program's own look references under this Wine, in references,
# or references empty and look_missing saying why. They are not the look tests' pictures: on the
# Windows platform Qt takes the system's colours (the toolbar's button face) and Windows draws the
# text, where the offscreen platform has Qt's own palette and FreeType. Made from a run's pictures
# (the main window's *-region.png in the run's folder), looked at, and kept.
# shellcheck disable=SC2034  # references and look_missing are the caller's
wine_look_references() {
  local release
  release=$(wine --version | sed 's/ .*//')
  references=$(dirname "${BASH_SOURCE[0]}")/../look/$release/program look_missing=''
  if [[ ! -d $references ]]; then
    look_missing="no look references for $release: there is no set tests/look/$release/program/"
    references=''
  fi
}
