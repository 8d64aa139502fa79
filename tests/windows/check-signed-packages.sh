#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signing as the README's Windows command does it where a certificate is given, with a
# throwaway one made for the run (openssl): packs the build of PRESET again with
# CENTROID_SIGN_PFX and CENTROID_SIGN_PASSWORD set, checks with check-signing.py that each
# signature verifies and that the packages are otherwise UNSIGNED's (the same commit's unsigned
# packages), and installs the signed installer and the signed MSI silently under Wine to check
# the signatures of the uninstaller the installer writes and of the program each installs.
# Usage: check-signed-packages.sh UNSIGNED PRESET
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 UNSIGNED PRESET" >&2
  exit 2
fi
unsigned=$(realpath "$1") preset=$2
repository=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/centroid-signing.XXXX")
# The run's own Wine prefix from the start, so that the trap never stops another prefix's server.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Centroid throwaway test signing" \
  -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/certificate.pem" \
  2>"$work/openssl.log" || fail "openssl req: $(<"$work/openssl.log")"
export CENTROID_SIGN_PASSWORD
CENTROID_SIGN_PASSWORD=$(openssl rand -hex 16)
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
  -passout env:CENTROID_SIGN_PASSWORD -out "$work/certificate.pfx"
CENTROID_SIGN_PFX=$work/certificate.pfx "$repository/scripts/windows-package.sh" "$preset"
signed=$repository/build/$preset/package
python=python3
"$python" -c 'import olefile' 2>/dev/null || python=/usr/bin/python3
"$python" "$(dirname "$0")/check-signing.py" "$unsigned" "$signed" "$work/certificate.pem"

wineboot -i >/dev/null 2>&1
wine "$signed"/centroid-*-windows-x64-setup.exe /S
wineserver -w
folder=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Programs/Centroid
for file in uninstall.exe centroid.exe; do
  osslsigncode verify -CAfile "$work/certificate.pem" -in "$folder/$file" >"$work/verify.log" 2>&1 ||
    fail "the installed $file is not signed: $(<"$work/verify.log")"
done
"$python" -c 'import sys, zipfile
open(sys.argv[2], "wb").write(zipfile.ZipFile(sys.argv[1]).read("centroid/centroid.exe"))' \
  "$signed"/centroid-*-windows-x64.zip "$work/centroid.exe"
cmp -s "$folder/centroid.exe" "$work/centroid.exe" ||
  fail "the signed installer installs another centroid.exe than the signed zip's"
echo "ok: the signed installer installs the signed program and writes a signed uninstaller"
wine msiexec /i "$(winepath -w "$signed"/centroid-*-windows-x64.msi)" /qn
wineserver -w
folder=$(winepath -u "$(wine cmd /c 'echo %ProgramW6432%' | tr -d '\r')")/Centroid
cmp -s "$folder/centroid.exe" "$work/centroid.exe" ||
  fail "the signed MSI installs another centroid.exe than the signed zip's"
echo "ok: the signed MSI installs the signed program"
