# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine (the tests' wine-run.sh, the
# benchmark's bench/under-wine.sh): Wine's settings for a Windows program of this build, and the
# Wine prefix they all start from.

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml="

# A folder of this system as a Windows program sees it: Wine's drive Z: is the root.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }

# Liberation's fonts: Debian 13 has them where Debian 12 had the older ones.
liberation_fonts=/usr/share/fonts/truetype/liberation2
[[ -d $liberation_fonts ]] || liberation_fonts=/usr/share/fonts/truetype/liberation

# make_wine_prefix DIR: the prefix in DIR, made once (runs in parallel wait for one another): no
# Mono or Gecko prompt, Liberation Sans among the system's fonts.
make_wine_prefix() {
  local template=$1
  [[ -f $template/.made ]] && return
  (
    flock 9
    if [[ ! -f $template/.made ]]; then
      rm -rf "$template"
      WINEPREFIX=$template wineboot -i >/dev/null 2>&1
      WINEPREFIX=$template wineserver -w
      cp "$liberation_fonts/LiberationSans-Regular.ttf" "$template/drive_c/windows/Fonts/"
      touch "$template/.made"
    fi
  ) 9>"$template.lock"
}
