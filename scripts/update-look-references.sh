#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites the look tests' reference images of the platform the tests run on from the current
# build: tests/look/<set>/scale1/ and scale2/ (a platform with no set yet gets a new one). The
# dev build's set is named from /etc/os-release (<ID>-<VERSION_ID>); the Windows build's, run
# under Wine, from Wine's version (wine-<VERSION>). Use it only when a change of look is
# intended, or for a new platform, then review every changed picture (git status, git diff
# --stat, and open them) before committing them with that change.
#
# Usage: update-look-references.sh [PRESET]   (from the repository, after cmake --preset PRESET;
#        PRESET is dev, the default, or windows-tests)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
cmake --build --preset "$preset" --target tst_look
CENTROID_LOOK_UPDATE=1 ctest --preset "$preset" -R '^tst_look(_scale2)?$' --output-on-failure
# The pictures just written are compared again, so that a state that does not render the same
# twice is caught here rather than in the next run.
ctest --preset "$preset" -R '^tst_look(_scale2)?$' --output-on-failure
git status --short -- tests/look
