#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the installers as a computer's administrator and a user who updates use
# them, under Wine, on openbox on Xvfb, each part in a fresh Wine prefix set to Windows 10:
#   1. The MSI, with msiexec as a deployment script runs it (/qn, with a log): the older
#      version installed; this version over it, which leaves one entry in Apps & features and
#      no file of the older version; every file of the zip in Program Files\Centroid, unchanged,
#      the Start-menu entry that starts the program, the entry of Apps & features with its
#      publisher, version, size and icon; the installed program's user's path walked with the
#      mouse to exit code 0 (wine_desktop.py); the same MSI again and the older one again,
#      which change nothing, the older one refused with a non-zero exit code and its reason in
#      the log; then msiexec /x, after which nothing it made is left.
#   2. The per-user installer (/S) over the older version's: the older version's uninstaller
#      runs first, so that its file is gone, with one entry left.
# OTHER_PACKAGES is the folder of an older version's packages whose program folder holds one
# more file, FILE (build-other-version.sh makes them). Screenshots and logs go to a folder in the
# working directory, removed when the test passes and kept, with its path printed, when it fails.
# The windows' layout is the file CENTROID_LAYOUT names; unset, the dev build's. Where this Wine
# has no reference pictures of the main window, it ends with 77 (skipped) once all else passed.
#
# Usage: run-wine-installers.sh PACKAGES OTHER_PACKAGES FILE
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PACKAGES OTHER_PACKAGES FILE" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e
extra=$3
# package DIR END: the one package in DIR whose name ends so (.zip, -setup.exe, .msi).
package() {
  local found=("$1"/centroid-*-windows-x64"$2")
  [[ ${#found[@]} -eq 1 && -f ${found[0]} ]] || {
    echo "FAIL: not one package centroid-*-windows-x64$2 in $1" >&2
    exit 1
  }
  realpath "${found[0]}"
}
zip=$(package "$1" .zip) msi=$(package "$1" .msi) setup=$(package "$1" -setup.exe)
old_msi=$(package "$2" .msi) old_setup=$(package "$2" -setup.exe)
version=$(basename "$msi" -windows-x64.msi) version=${version#centroid-}
old_version=$(basename "$old_msi" -windows-x64.msi) old_version=${old_version#centroid-}

if [[ -z ${CENTROID_LAYOUT-} ]]; then
  dev=$(dirname "$(dirname "$here")")/build/dev
  [[ -f $dev/CMakeCache.txt ]] || {
    echo "FAIL: no windows' layout: set CENTROID_LAYOUT, or configure the dev build" \
      "(cmake --preset dev), which writes it" >&2
    exit 1
  }
  cmake --build "$dev" --target e2e_layout >/dev/null
  export CENTROID_LAYOUT=$dev/tests/e2e/layout.env
fi

work=$(mktemp -d "$PWD/wine-installers.XXXXXX")
# shellcheck source=tests/e2e/desktop.sh
source "$e2e/desktop.sh"
# shellcheck source=tests/windows/wine-prefix.sh
source "$here/wine-prefix.sh"
stop_wine() { [[ -z ${WINEPREFIX:-} ]] || wineserver -k 2>/dev/null || true; }
cleanup_on_exit "Screenshots and logs" stop_wine stop_desktop
started=$(now_ms)
require_commands wine:wine wineserver:wine winepath:wine xdotool:xdotool xwininfo:x11-utils \
  xprop:x11-utils import:imagemagick strings:binutils iconv:libc-bin \
  x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix c++:g++
python=$(system_python 'import sys') || fail "no python3 (package python3)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

wine_test_helpers "$work"
wine_look_references

start_openbox "${SCREEN_W}x$SCREEN_H"
echo "ok: openbox manages display $DISPLAY; $(wine --version)"

# fresh_prefix NAME: a new Wine prefix, as a freshly installed Windows 10 (wine-prefix.sh).
fresh_prefix() {
  stop_wine
  export WINEPREFIX=$work/$1
  wineboot -i >/dev/null 2>&1
  wineserver -w
  windows_10 "$WINEPREFIX"
  echo "ok: a fresh prefix $1, set as Windows 10"
}
unix_folder() { winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"; }

# The files of a zip, its one folder "centroid" left out, one a line, sorted.
zip_files() {
  "$python" -c 'import sys, zipfile
print("\n".join(sorted(n[len("centroid/"):] for n in zipfile.ZipFile(sys.argv[1]).namelist()
                        if not n.endswith("/"))))' "$1"
}
files=$(zip_files "$zip")
"$python" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$work/unpacked"
# installed_files FOLDER: its files, one a line, sorted.
installed_files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
# zip_names FOLDER [MORE...]: FOLDER holds files of the zip's names, and the files MORE.
zip_names() {
  local folder=$1 expected installed
  shift
  expected=$(printf '%s\n' "$files" "$@" | LC_ALL=C sort)
  installed=$(installed_files "$folder")
  [[ $installed == "$expected" ]] || fail "the files in $folder are not the zip's:" \
    "$(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
}
# same_as_zip FOLDER [MORE...]: FOLDER holds the zip's files, unchanged, and the files MORE.
same_as_zip() {
  zip_names "$@"
  local folder=$1 file
  while read -r file; do
    cmp -s "$work/unpacked/centroid/$file" "$folder/$file" ||
      fail "the installed $file differs from the zip's"
  done <<<"$files"
}

# msiexec ARGS... LOG: msiexec with a verbose log of its own, as LOG.txt in UTF-8 (Windows
# Installer writes UTF-16 with a byte order mark, Wine's writes ASCII); sets status to its exit
# code, which cmd reads in full (a Unix exit status keeps its low 8 bits alone: 1603 is 67).
msiexec() {
  local log=${*: -1} args=("${@:1:$#-1}") output
  output=$(wine cmd /c "$(winepath -w "$work/msiexec.cmd")" "${args[@]}" /qn \
    /l*v "$(winepath -w "$work")\\$log.log" | tr -d '\r') || true
  wineserver -w
  status=$(sed -n 's/^exit code //p' <<<"$output")
  [[ $status =~ ^[0-9]+$ ]] || fail "no exit code from msiexec ${args[*]}: $output"
  if [[ $(head -c2 "$work/$log.log" | od -An -tx1 | tr -d ' ') == fffe ]]; then
    iconv -f UTF-16 -t UTF-8 "$work/$log.log" >"$work/$log.txt"
  else
    cp "$work/$log.log" "$work/$log.txt"
  fi
}
printf '@echo off\r\nmsiexec %%*\r\necho exit code %%errorlevel%%\r\n' >"$work/msiexec.cmd"
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# product_entries: the keys of Apps & features whose DisplayName is the program's, one a line.
product_entries() {
  local key
  wine reg query "$uninstall_root" | tr -d '\r' | grep -E '^HKEY.*[\]Uninstall[\].' | while read -r key; do
    if wine reg query "$key" /v DisplayName 2>/dev/null | tr -d '\r' |
      grep -qE '^ +DisplayName +REG_SZ +Centre of gravity$'; then
      echo "$key"
    fi
  done
}
# entry_values KEY: its values as NAME|TYPE|VALUE lines.
entry_values() { wine reg query "$1" | tr -d '\r' | sed -n 's/^ \{4\}//; s/ \{4\}/|/gp'; }

echo "=== the MSI: $old_msi, then $msi"
fresh_prefix msi
msiexec /i "$(winepath -w "$old_msi")" old-install
((status == 0)) || fail "msiexec /i of version $old_version ended with $status (log $work/old-install.txt)"
folder="$(unix_folder ProgramW6432)/Centroid"
zip_names "$folder" "$extra"
echo "ok: version $old_version installed silently into $(winepath -w "$folder"), with $extra"

msiexec /i "$(winepath -w "$msi")" install
((status == 0)) || fail "msiexec /i of version $version over $old_version ended with $status" \
  "(log $work/install.txt)"
same_as_zip "$folder"
echo "ok: version $version installed over it: the $(wc -l <<<"$files") files of the zip," \
  "unchanged, and $extra gone"
entries=$(product_entries)
[[ -n $entries && $(wc -l <<<"$entries") -eq 1 ]] || fail "not one entry in Apps & features: $entries"
entry_values "$entries" >"$work/entry.txt"
for value in "DisplayName|REG_SZ|Centre of gravity" "DisplayVersion|REG_SZ|$version" \
  "Publisher|REG_SZ|Centroid project" "NoModify|REG_DWORD|0x1" "NoRepair|REG_DWORD|0x1"; do
  grep -qxF -- "$value" "$work/entry.txt" ||
    fail "the entry of Apps & features has no value $value: $(<"$work/entry.txt")"
done
product_code=${entries##*\\}
grep -qxF "UninstallString|REG_EXPAND_SZ|MsiExec.exe /X$product_code" "$work/entry.txt" ||
  fail "the entry's UninstallString is not msiexec's for $product_code: $(<"$work/entry.txt")"
# Windows computes the size from the installed files (EstimatedSize); Wine shows the package's
# ARPSIZE as Size, in KiB.
size=$(du -sk --apparent-size "$folder" | cut -f1)
grep -Eq '^Size\|REG_SZ\|[0-9]+$' "$work/entry.txt" || fail "the entry has no size: $(<"$work/entry.txt")"
stated=$(sed -n 's/^Size|REG_SZ|//p' "$work/entry.txt")
((stated * 100 / size >= 95 && stated * 100 / size <= 105)) ||
  fail "the entry's size, $stated KiB, is not the installed $size KiB"
# The icon of the entry: Windows Installer keeps the package's icon for the product.
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /v ProductIcon | tr -d '\r' |
  sed -n 's/^ *ProductIcon *REG_SZ *//p')
cmp -s "$(winepath -u "$icon")" "$here/../../packaging/icons/centroid.ico" ||
  fail "the product's icon $icon is not the program's icon"
echo "ok: one entry in Apps & features, $product_code: version $version, publisher, size" \
  "$stated KiB, the program's icon, uninstalled by msiexec /x"

# Wine puts a machine-wide MSI's Start-menu entry in the user's menu (Windows: the menu of all
# users, ProgramData's).
shortcut='' menu=''
for menu in "$(unix_folder ProgramData)/Microsoft/Windows/Start Menu/Programs" \
  "$(unix_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"; do
  [[ -f "$menu/Centre of gravity.lnk" ]] && shortcut="$menu/Centre of gravity.lnk"
done
[[ -n $shortcut ]] || fail "no Start-menu entry \"Centre of gravity\""
target=$(winepath -w "$folder/centroid.exe")
strings -el "$shortcut" | grep -qxF "$target" || strings "$shortcut" | grep -qxF "$target" ||
  fail "the Start-menu entry does not name $target"
echo "ok: the Start-menu entry \"Centre of gravity\" names $target ($(winepath -w "$shortcut"))"
wine start /unix "$shortcut" >"$work/shortcut.log" 2>&1
# shellcheck disable=SC2016 # expanded by the inner shell
wait_for 60 "no main window from the Start-menu entry" \
  bash -c 'xdotool search --onlyvisible --name "^Задача о центре тяжести\$" >"$1"' - "$work/main.id"
"$work/close-window" "$(head -1 "$work/main.id")" || fail "could not close the main window"
wait_for 30 "the program started from the Start menu did not end when its main window closed" \
  bash -c '! xdotool search --name "^Задача о центре тяжести\$" >/dev/null'
echo "ok: the Start-menu entry starts the program"

echo "--- the mouse's path, the installed program"
PYTHONDONTWRITEBYTECODE=1 "$python" -u "$here/wine_desktop.py" mouse "$folder/centroid.exe" \
  centroid "$work/close-window" "$work/wm-sync" "$work/windows-list.exe" "$work" \
  "$references" "$look_missing" || fail "the mouse's path with the installed program"

# snapshot: what the install made, to see that the next steps change none of it.
snapshot() { installed_files "$folder"; product_entries; sha256sum "$folder/centroid.exe" | cut -d' ' -f1; }
before=$(snapshot)
msiexec /i "$(winepath -w "$msi")" again
((status == 0)) || fail "msiexec /i of the installed version again ended with $status"
[[ $(snapshot) == "$before" ]] || fail "installing version $version again changed the install"
echo "ok: version $version again: exit code 0, nothing changed"
msiexec /i "$(winepath -w "$old_msi")" older
((status != 0)) || fail "msiexec /i of the older version $old_version over $version ended with 0"
# Windows Installer logs the package's message; Wine's log shows the newer version it found.
grep -qF -e "A newer version of Centre of gravity is already installed." \
  -e "WIX_DOWNGRADE_DETECTED = $product_code" "$work/older.txt" ||
  fail "the log of the refused install does not say why: $work/older.txt"
[[ $(snapshot) == "$before" ]] || fail "the refused install of version $old_version changed the install"
echo "ok: the older version $old_version refused with exit code $status, the log says why," \
  "nothing changed"

msiexec /x "$(winepath -w "$msi")" remove
((status == 0)) || fail "msiexec /x ended with $status (log $work/remove.txt)"
[[ ! -e $folder ]] || fail "left after msiexec /x: $(cd "$folder" && find . -mindepth 1 | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the Start-menu entry is left after msiexec /x"
[[ -z $(product_entries) ]] || fail "an entry of Apps & features is left after msiexec /x"
! wine reg query 'HKLM\Software\Centroid' >/dev/null 2>&1 ||
  fail "the registry key HKLM\\Software\\Centroid is left after msiexec /x"
[[ ! -e $(unix_folder WINDIR)/Installer/$product_code ]] || fail "the product's icon is left"
echo "ok: msiexec /x removed every file, the folder, the Start-menu entry, the entry of" \
  "Apps & features and the registry value"

echo "=== the per-user installer: $old_setup, then $setup"
fresh_prefix setup
for installer in "$old_setup" "$setup"; do
  status=0
  wine "$installer" /S || status=$?
  wineserver -w
  ((status == 0)) || fail "$installer /S ended with exit code $status"
  user_folder=$(unix_folder LOCALAPPDATA)/Programs/Centroid
  if [[ $installer == "$old_setup" ]]; then
    zip_names "$user_folder" "$extra" uninstall.exe
    echo "ok: version $old_version installed for the user, with $extra"
  fi
done
same_as_zip "$user_folder" uninstall.exe
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Centroid'
entry_values "$key" | grep -qxF "DisplayVersion|REG_SZ|$version" ||
  fail "the entry of Apps & features is not version $version's: $(entry_values "$key")"
echo "ok: version $version installed over it: the older version's uninstaller ran first," \
  "$extra is gone, one entry, version $version"
wine "$(winepath -w "$user_folder/uninstall.exe")" /S
wineserver -w
[[ ! -e $user_folder ]] || fail "left after the uninstall: $(installed_files "$user_folder" | tr '\n' ' ')"
if [[ -n $look_missing ]]; then
  echo "SKIP: all else passed in $((($(now_ms) - started) / 1000)) s, but the main window's" \
    "look was not compared: $look_missing"
  exit 77
fi
echo "ok: all passed in $((($(now_ms) - started) / 1000)) s"
