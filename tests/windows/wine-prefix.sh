# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine (the tests' wine-run.sh, the
# benchmark's bench/under-wine.sh, the program folder's check): Wine's settings for a Windows
# program of this build, the Wine prefix they all start from, and an X server of their own.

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
