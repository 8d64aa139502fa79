#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every source file of the repository names its licence in an SPDX line within its
# first three lines (after a shebang or an XML declaration). Files in git's index and new files
# not yet added are checked, so that a file added later cannot slip through. Pictures, generated
# icon data, JSON (which has no comments; the web app manifest is JSON too), the fuzzers' seed inputs and the licence texts
# themselves (LICENSE, the package's copyright file) are left out. The AppStream metadata
# carries the permissive licence that software centres need.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "check-spdx: $(pwd) is not a git work tree; cannot list its files" >&2; exit 2; }
missing=0
checked=0
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue # deleted in the work tree, not yet in the index
    case $file in
        LICENSE | packaging/copyright | *.png | *.xpm | *.ico | *.json | *.webmanifest.in | fuzz/corpus/*) continue ;;
        *.metainfo.xml*) want='FSFAP' ;;
        *) want='GPL-3.0-or-later' ;;
    esac
    checked=$((checked + 1))
    if ! head -n 3 -- "$file" | grep -Eq "SPDX-License-Identifier: $want( |\$)"; then
        echo "check-spdx: $file: no 'SPDX-License-Identifier: $want' in its first three lines" >&2
        missing=$((missing + 1))
    fi
done < <(git ls-files -z --cached --others --exclude-standard)
((checked > 0)) || { echo "check-spdx: no files found" >&2; exit 2; }
((missing == 0)) || { echo "check-spdx: $missing of $checked files lack their SPDX line" >&2; exit 1; }
echo "check-spdx: all $checked source files carry their SPDX line"
