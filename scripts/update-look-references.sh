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
#        update-look-references.sh web       the browser edition's set (tests/look/web-chromium/,
#        screenshots of its windows in headless Chromium), from a new package: in Debian 13, run
#        there by itself from Debian 12
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
if [[ $preset == web ]]; then
  if [[ $(. /etc/os-release && echo "${ID}-${VERSION_ID:-}") == debian-12 ]]; then
    exec env CENTROID_DEBIAN_RESULT=tests/look/web-chromium scripts/in-debian.sh trixie \
      'scripts/update-look-references.sh web'
  fi
  scripts/web-package.sh
  CENTROID_LOOK_UPDATE=1 ctest --preset web -R '^web_browser_http$' --output-on-failure
  ctest --preset web -L browser --output-on-failure
  exit
fi
cmake --build --preset "$preset" --target tst_look
CENTROID_LOOK_UPDATE=1 ctest --preset "$preset" -R '^tst_look(_scale2)?$' --output-on-failure
# The pictures just written are compared again, so that a state that does not render the same
# twice is caught here rather than in the next run.
ctest --preset "$preset" -R '^tst_look(_scale2)?$' --output-on-failure
git status --short -- tests/look
