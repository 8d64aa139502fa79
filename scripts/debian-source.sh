# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build from Debian's sources (Qt and GMP for Windows, Qt for
# WebAssembly). They run apt-get and write the caches through sudo unless they run as root.

# deb_src_lines: makes `apt-get source` work, adding deb-src lines for the system's own sources
# (deb822 or one-line form) where there are none.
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

# build_cached CACHE NAME PACKAGE VERSION RECIPE SCRIPT [ARGUMENT...]: the prefix
# CACHE/NAME-VERSION, built from Debian's PACKAGE source of VERSION by
# `SCRIPT SOURCE_DIR PREFIX ARGUMENT...` when it is missing or was built by another RECIPE (a line
# naming what the build depends on), and linked as CACHE/NAME. The caller holds the cache's lock.
build_cached() {
  local cache=$1 name=$2 package=$3 version=$4 recipe=$5 script=$6 prefix work as_root=()
  shift 6
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  prefix=$cache/$name-${version//:/_}
  if [[ ! -f $prefix/.recipe || $(<"$prefix/.recipe") != "$recipe" ]]; then
    echo "Building $package $version into $prefix..."
    deb_src_lines
    work=$(mktemp -d "${TMPDIR:-/tmp}/centroid-$name.XXXX")
    (cd "$work" && apt-get source -qq "$package=$version" >/dev/null 2>&1) ||
      { echo "${0##*/}: apt-get source $package=$version failed" >&2; exit 1; }
    "${as_root[@]}" rm -rf "$prefix.new"
    "${as_root[@]}" mkdir -p "$cache"
    "${as_root[@]}" "$script" "$(find "$work" -mindepth 1 -maxdepth 1 -type d)" "$prefix.new" "$@"
    echo "$recipe" | "${as_root[@]}" tee "$prefix.new/.recipe" >/dev/null
    "${as_root[@]}" rm -rf "$prefix" "$work"
    "${as_root[@]}" mv "$prefix.new" "$prefix"
  fi
  "${as_root[@]}" ln -sfn "$(basename "$prefix")" "$cache/$name"
}
