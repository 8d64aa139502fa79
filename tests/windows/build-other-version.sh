#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows packages of this checkout as another version would be: a copy of the
# committed source whose project() says VERSION and whose program folder holds one more file,
# FILE (a text file named by its path in the folder), packed by the README's Windows command
# with the same Qt for Windows. The upgrade tests install it before or after this checkout's
# packages. The packages end up in DIR/source/build/windows/package/.
# Usage: build-other-version.sh VERSION FILE DIR
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: $0 VERSION FILE DIR" >&2
  exit 2
fi
version=$1 extra=$2 dir=$3
repository=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$dir/source"
mkdir -p "$dir/source"
git -C "$repository" archive HEAD | tar -x -C "$dir/source"
cd "$dir/source"
sed -i "s/^project(centroid VERSION [0-9.]* /project(centroid VERSION $version /" CMakeLists.txt
grep -q "^project(centroid VERSION $version " CMakeLists.txt ||
  { echo "build-other-version.sh: no project() line to give the version $version" >&2; exit 1; }
printf 'A file of version %s alone.\n' "$version" >packaging/windows/other-version.txt
printf 'install(FILES other-version.txt DESTINATION %s RENAME %s)\n' \
  "$(dirname "$extra")" "$(basename "$extra")" >>packaging/windows/CMakeLists.txt
SOURCE_DATE_EPOCH=$(git -C "$repository" log -1 --format=%ct) scripts/windows-package.sh
