# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The folder that holds Qt and GMP built for Windows (windows_cache), in one place: sourced by the
# scripts of the Windows build, run (it then prints the folder) by its toolchain file.
# CENTROID_WINDOWS_CACHE names another folder, e.g. a fresh one for a build from scratch.
windows_cache=${CENTROID_WINDOWS_CACHE:-/var/cache/centroid/windows}
[[ ${BASH_SOURCE[0]} != "$0" ]] || echo "$windows_cache"
