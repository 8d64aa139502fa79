# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The folder that holds Qt built for WebAssembly and the emsdk folder that Qt's build looks for
# (web_cache), in one place: sourced by the scripts of the browser edition, run (it then prints
# the folder) by its toolchain file. CENTROID_WEB_CACHE names another folder, e.g. a fresh one.
web_cache=${CENTROID_WEB_CACHE:-/var/cache/centroid/web}
[[ ${BASH_SOURCE[0]} != "$0" ]] || echo "$web_cache"
