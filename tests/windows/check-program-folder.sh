#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows build BUILD_DIR into a folder of its own as the packages carry it
# (stripped) and checks that folder with check-program-folder.py.
# Usage: check-program-folder.sh BUILD_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The system's python3, which has Debian's pefile, also where another python3 comes first.
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import pefile' 2>/dev/null; then python=$candidate && break; fi
done
[[ -n $python ]] || { echo "no python3 with pefile (package python3-pefile)" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install "$1" --strip --prefix "$folder" >/dev/null
"$python" "$here/check-program-folder.py" "$folder" "$2"
