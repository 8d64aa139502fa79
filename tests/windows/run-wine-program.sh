#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the Windows packages: the real program under Wine, on openbox on Xvfb.
#   1. The portable zip, unpacked as onto a USB stick into a fresh Wine prefix (set as Windows 10
#      is delivered, with no font of the machine's), its program renamed as a user may rename it: --help and
#      --version answer on the console the program was started from, through a pipe, in cmd
#      and in a terminal; the user's path (user_path.py) walked with the mouse, and a shorter
#      path with the keyboard alone (wine_desktop.py), each ending with exit code 0 when the
#      main window is closed. At every step the windows are checked on X11 and as Windows sees
#      them (windows-list.exe): their places, titles, owners, taskbar buttons and z-order.
#   2. The installer, run silently (/S) in another fresh prefix: every file of the zip
#      installed, unchanged, into the user's programs folder, with the uninstaller, the
#      Start-menu shortcut that starts the program, and the entry of Apps & features; then the
#      same paths with the installed program.
#   3. The uninstaller, run silently as Apps & features runs it: every installed file, the
#      folder, the shortcut and the entry gone.
# The main window and the bottom panel are compared with the pictures of this Wine's version
# (tests/look/wine-VERSION/program/); where there are none, the test says so at the end and exits
# with 77 (skipped), as the look tests do, once everything else has passed. Screenshots and logs go to a folder in the
# working directory, removed when the test passes and kept, with its path printed, when it fails
# or is skipped.
#
# The windows' layout is the file CENTROID_LAYOUT names; unset, the dev build's (which must be
# configured).
#
# Usage: run-wine-program.sh ZIP SETUP_EXE
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 ZIP SETUP_EXE" >&2
  exit 2
fi
for package in "$1" "$2"; do
  [[ -f $package ]] || {
    echo "FAIL: no package $package (scripts/windows-package.sh makes it)" >&2
    exit 1
  }
done
zip=$(realpath "$1") setup=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e
version=$(basename "$zip")
version=${version#centroid-}
version=${version%-windows-x64.zip}

# The windows' layout, which the Linux build writes from the program's own header (the same
# for the Windows build of the same source): CENTROID_LAYOUT, or else the dev build's, brought up
# to date.
if [[ -z ${CENTROID_LAYOUT-} ]]; then
  dev=$(dirname "$(dirname "$here")")/build/dev
  [[ -f $dev/CMakeCache.txt ]] || {
    echo "FAIL: no windows' layout: set CENTROID_LAYOUT, or configure the dev build" \
      "(cmake --preset dev), which writes it" >&2
    exit 1
  }
  cmake --build "$dev" --target e2e_layout >/dev/null || {
    echo "FAIL: the dev build could not write the windows' layout" >&2
    exit 1
  }
  export CENTROID_LAYOUT=$dev/tests/e2e/layout.env
fi

work=$(mktemp -d "$PWD/wine-program.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$e2e/desktop.sh"
stop_wine() { [[ -z ${WINEPREFIX:-} ]] || wineserver -k 2>/dev/null || true; }
cleanup_on_exit "Screenshots and logs" stop_wine stop_desktop
started=$(now_ms)

require_commands wine:wine wineserver:wine winepath:wine xdotool:xdotool xwininfo:x11-utils \
  xprop:x11-utils import:imagemagick convert:imagemagick script:bsdutils strings:binutils \
  perl:perl-base \
  x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix c++:g++
python=$(system_python 'import sys') || fail "no python3 (package python3)"
export WINEDEBUG=-all
# shellcheck source=tests/windows/wine-prefix.sh
source "$here/wine-prefix.sh"

wine_test_helpers "$work"
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -o "$work/system-settings.exe" \
  "$here/system-settings.cpp" -lgdi32
wine_look_references

start_openbox "${SCREEN_W}x$SCREEN_H"
echo "ok: openbox manages display $DISPLAY; $(wine --version)"

# fresh_prefix NAME: a new Wine prefix, as a freshly installed Windows 10 (wine-prefix.sh) with
# none of the machine's fonts, checked as a program reads its settings.
fresh_prefix() {
  stop_wine
  export WINEPREFIX=$work/$1
  wineboot -i >/dev/null 2>&1
  wineserver -w
  windows_10 "$WINEPREFIX"
  local settings
  settings=$(wine "$work/system-settings.exe" | tr -d '\r') ||
    fail "system-settings.exe failed in the prefix $1"
  [[ $(sed -n 's/^version 10\.0\.\([0-9]*\)$/\1/p' <<<"$settings") -ge 10240 &&
    $(sed 1d <<<"$settings") == $'font smoothing on, ClearType\ncontrast 1400\norientation RGB\ndpi 96 96' ]] ||
    fail "the prefix $1 is not as Windows 10 is delivered (version 10.0.10240 or later, ClearType" \
      "at contrast 1400, RGB, 96 dpi): $(tr '\n' ';' <<<"$settings")"
  echo "ok: a fresh prefix $1: $(tr '\n' ';' <<<"$settings" | sed 's/;$//; s/;/; /g')"
}

# unix_folder VARIABLE: the folder that a Windows environment variable names, as a Unix path.
unix_folder() {
  local folder
  folder=$(wine cmd /c "echo %$1%" | tr -d '\r')
  winepath -u "$folder"
}

# console PROGRAM: --help and --version answer where the program was started from, and exit
# with 0: through a pipe, in cmd through a pipe, and in a terminal, whose console Wine hands the
# program as its standard handles (Windows hands a windowed program started from a console
# none: the program then attaches to that console, which Wine cannot show, since it attaches
# the program to it from the start).
console() {
  local program=$1 windows status
  windows=$(winepath -w "$program")
  status=0
  wine "$program" --help >"$work/help.txt" 2>&1 </dev/null || status=$?
  ((status == 0)) || fail "--help through a pipe: exit code $status"
  grep -Eq -- '^  -v, --version +Shows the version and exits\.'$'\r''?$' "$work/help.txt" ||
    fail "--help through a pipe: no line for --version: $(<"$work/help.txt")"
  grep -Fq -- "Usage: $windows [options]" "$work/help.txt" ||
    fail "--help through a pipe: the usage line does not name $windows: $(<"$work/help.txt")"
  local run output
  while IFS='|' read -r run command; do
    status=0
    output=$(eval "$command" </dev/null 2>&1) || status=$?
    # The terminal's copy holds the console's control sequences (a space may be a move of the
    # cursor) and carriage returns.
    output=$(printf '%s' "$output" |
      perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g')
    ((status == 0)) || fail "--version $run: exit code $status: $output"
    grep -Eq "(^|[^a-z])centroid $version\$" <<<"$output" ||
      fail "--version $run: expected \"centroid $version\", found: $output"
    echo "ok: --version $run: \"centroid $version\", exit code 0"
  done <<EOF
through a pipe|wine "\$program" --version
in cmd, through a pipe|wine cmd /c "\$windows" --version
in a terminal|script -qec "wine '\$program' --version" /dev/null
in cmd in a terminal|script -qec "wine cmd /c '\$windows' --version" /dev/null
EOF
  echo "ok: --help through a pipe, exit code 0"
}

# paths PROGRAM TITLE: the mouse's path and the keyboard's path with the program.
paths() {
  local mode
  for mode in mouse keyboard; do
    echo "--- the $mode's path, $2"
    PYTHONDONTWRITEBYTECODE=1 "$python" -u "$here/wine_desktop.py" "$mode" "$1" "$2" \
      "$work/close-window" "$work/wm-sync" "$work/windows-list.exe" "$work" "$references" \
      "$look_missing" || fail "the $mode's path with $1"
  done
}

# The files of the zip, its one folder "centroid" left out, one a line, sorted.
zip_files() {
  "$python" - "$zip" <<'PYTHON'
import sys, zipfile
names = sorted(zipfile.ZipFile(sys.argv[1]).namelist())
bad = [n for n in names if not n.startswith("centroid/")]
if bad:
    sys.exit(f"entries outside the folder centroid/: {bad}")
print("\n".join(n[len("centroid/"):] for n in names if not n.endswith("/")))
PYTHON
}
files=$(zip_files) || fail "the zip's entries"

echo "=== the portable zip: $zip"
fresh_prefix zip
"$python" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$work/stick"
# Renamed, the program takes its caption from its new name.
mv "$work/stick/centroid/centroid.exe" "$work/stick/centroid/Gravity.EXE"
console "$work/stick/centroid/Gravity.EXE"
paths "$work/stick/centroid/Gravity.EXE" Gravity

echo "=== the installer: $setup"
fresh_prefix installed
status=0
wine "$setup" /S || status=$?
wineserver -w
((status == 0)) || fail "the silent install ended with exit code $status"
folder=$(unix_folder LOCALAPPDATA)/Programs/Centroid
shortcut="$(unix_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Centre of gravity.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Centroid'
# A 32-bit installer would do nothing here and still end with 0.
[[ -d $folder ]] || fail "the install made no folder $folder"
installed=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected=$(printf '%s\nuninstall.exe\n' "$files" | LC_ALL=C sort)
[[ $installed == "$expected" ]] || fail "the installed files are not the zip's and uninstall.exe:" \
  "$(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
while read -r file; do
  original=$work/stick/centroid/$file
  [[ $file != centroid.exe ]] || original=$work/stick/centroid/Gravity.EXE
  cmp -s "$original" "$folder/$file" || fail "the installed $file differs from the zip's"
done <<<"$files"
echo "ok: the $(wc -l <<<"$files") files of the zip installed unchanged in" \
  "$(winepath -w "$folder"), with uninstall.exe"
[[ -f $shortcut ]] || fail "no Start-menu shortcut $shortcut"
target=$(winepath -w "$folder/centroid.exe")
strings -el "$shortcut" | grep -qxF "$target" || strings "$shortcut" | grep -qxF "$target" ||
  fail "the shortcut does not name $target"
echo "ok: the Start-menu shortcut \"Centre of gravity\" names $target"
# reg's lines as NAME|TYPE|VALUE.
wine reg query "$key" | tr -d '\r' | sed -n 's/^ \{4\}//; s/ \{4\}/|/gp' >"$work/key.txt" ||
  fail "no registry key $key"
uninstaller="\"$(winepath -w "$folder")\\uninstall.exe\""
for value in "DisplayName|REG_SZ|Centre of gravity" "DisplayVersion|REG_SZ|$version" \
  "UninstallString|REG_SZ|$uninstaller" "QuietUninstallString|REG_SZ|$uninstaller /S"; do
  grep -qxF -- "$value" "$work/key.txt" ||
    fail "the entry of Apps & features has no value $value: $(<"$work/key.txt")"
done
echo "ok: the entry of Apps & features, $key"

# The shortcut starts the program, as the Start menu does.
wine start /unix "$shortcut" >"$work/shortcut.log" 2>&1
# shellcheck disable=SC2016 # expanded by the inner shell
wait_for 60 "no main window from the shortcut" \
  bash -c 'xdotool search --onlyvisible --name "^Задача о центре тяжести\$" >"$1"' - "$work/main.id"
main=$(head -1 "$work/main.id")
"$work/close-window" "$main" || fail "could not close the main window started by the shortcut"
wait_for 30 "the program started by the shortcut did not end when its main window closed" \
  bash -c '! xdotool search --name "^Задача о центре тяжести\$" >/dev/null'
echo "ok: the Start-menu shortcut starts the program"

console "$folder/centroid.exe"
paths "$folder/centroid.exe" centroid

echo "=== the uninstaller"
status=0
wine "$(winepath -w "$folder/uninstall.exe")" /S || status=$?
# It copies itself into the temporary folder, starts the copy and ends at once.
wineserver -w
((status == 0)) || fail "the silent uninstall ended with exit code $status"
[[ ! -e $folder ]] ||
  fail "left after the uninstall: $(cd "$folder" && find . -mindepth 1 | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is left after the uninstall"
! wine reg query "$key" >/dev/null 2>&1 || fail "the registry key $key is left after the uninstall"
echo "ok: the uninstall removed every installed file, the folder, the shortcut and the entry"
if [[ -n $look_missing ]]; then
  echo "SKIP: all else passed in $((($(now_ms) - started) / 1000)) s, but the program's" \
    "look was not compared: $look_missing"
  exit 77
fi
echo "ok: all passed in $((($(now_ms) - started) / 1000)) s"
