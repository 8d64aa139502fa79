# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build from Debian's sources. deb_src_lines makes `apt-get source`
# work: it adds deb-src lines for the system's own sources (deb822 or one-line form) where there
# are none, through sudo unless it runs as root.
deb_src_lines() {
  local as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  apt-get source --print-uris -qq qt6-base >/dev/null 2>&1 && return
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/centroid-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/centroid-deb-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}
