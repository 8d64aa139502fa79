#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, run and test the program; does nothing when
# they are all present. Uses apt-get as root, sudo otherwise.
#   scripts/install-deps.sh          for the program on Debian
#   scripts/install-deps.sh windows  for its Windows build, packages and tests under Wine
#   scripts/install-deps.sh web      for its browser edition and its tests (Debian 13 or later)
#   scripts/install-deps.sh debian-system  for a minimal Debian system to build in
#                                          (scripts/in-debian.sh)
set -euo pipefail

windows_packages=(
  cmake ninja-build qt6-base-dev fonts-liberation2 python3 git dpkg-dev
  # the cross compiler with posix threads, and its resource compiler
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  # building GMP from Debian's source regenerates its build files
  m4 autoconf automake libtool
  # the installers (NSIS; msitools' wixl and Python's olefile for the MSI), Authenticode
  # signing and the throwaway certificate of its test, and Wine with an X server and a window
  # manager for the tests
  nsis wixl msitools python3-olefile osslsigncode openssl
  wine wine64 xvfb openbox xdotool x11-utils imagemagick
  # the check of the program file (subsystem, icon, version information, libraries)
  python3-pefile
)

web_packages=(
  cmake ninja-build qt6-base-dev qt6-base-dev-tools fonts-liberation2 python3 git dpkg-dev
  # the compiler for WebAssembly, with its optimiser (binaryen) and Node.js, which it runs on
  emscripten binaryen nodejs
  # the browser tests: Debian's Chromium, driven through the DevTools protocol (tests/web/cdp.py)
  chromium
  # the screen reader's test: Chromium on an openbox desktop, read by Orca over the AT-SPI bus
  xvfb openbox xdotool x11-utils dbus orca at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

debian_system_packages=(debootstrap git)

packages=(
  cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation2
  # held keys on X11: the program asks the X server through xcb's XKB library
  libxcb1-dev libxcb-xkb-dev
  # headless tests and the end-to-end test under a real X server (its helper needs libxcb1-dev)
  xvfb xdotool x11-utils imagemagick dbus
  # end-to-end tests under GNOME's compositor (headless mutter, XWayland, Qt's Wayland plugin),
  # driven through its remote-desktop interface and seen through PipeWire screen casts
  mutter xwayland qt6-wayland pipewire pipewire-bin wireplumber gstreamer1.0-pipewire
  gstreamer1.0-tools gstreamer1.0-plugins-base gir1.2-gstreamer-1.0 python3-dbus python3-gi
  python3-numpy
  # end-to-end tests under a classic X11 window manager (openbox on Xvfb)
  openbox
  # where each thread of a program that does not end waits, for the end-to-end tests' logs
  gdb
  # the screen reader's and the keyboard's end-to-end tests and benchmark rows: Orca, the
  # AT-SPI bus and registry, Python's AT-SPI bindings that Orca and the tests run on
  orca at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # benchmarks: X events for start-up, in-process event costs, instruction counts
  libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev libbenchmark-dev valgrind
  # desktop entry and AppStream checks, the icon's script, the Debian package
  desktop-file-utils appstream python3 dpkg-dev
  # the package's checks: catalogue entry (its compose reads the SVG icon through GdkPixbuf's
  # SVG loader, which Debian 12 pulls in with the desktop packages and Debian 13 does not),
  # manual page, lintian, hardening-check; the package times come from the last commit; a fresh
  # system of either release to install and test in
  appstream-compose librsvg2-common man-db lintian devscripts git debootstrap
  # the random sessions' reference model (arbitrary-precision numbers); the fuzzers (libFuzzer)
  libgmp-dev clang libclang-rt-dev
)
[[ ${1:-} == windows ]] && packages=("${windows_packages[@]}")
[[ ${1:-} == web ]] && packages=("${web_packages[@]}")
[[ ${1:-} == debian-system ]] && packages=("${debian_system_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
