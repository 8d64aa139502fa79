#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites the look tests' reference images of the release it runs on from the current build:
# tests/look/<ID>-<VERSION_ID>/scale1/ and scale2/, named from /etc/os-release (a release with
# no set yet gets a new one). Use it only when a change of look is intended, or for a new
# release, then review every changed picture (git status, git diff --stat, and open them)
# before committing them with that change.
#
# Usage: update-look-references.sh   (from the repository, after cmake --preset dev)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset dev --target tst_look
CENTROID_LOOK_UPDATE=1 ctest --preset dev -R '^tst_look(_scale2)?$' --output-on-failure
# The pictures just written are compared again, so that a state that does not render the same
# twice is caught here rather than in the next run.
ctest --preset dev -R '^tst_look(_scale2)?$' --output-on-failure
git status --short -- tests/look
