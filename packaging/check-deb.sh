#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the program's Debian package: its name, version and architecture; a dependency on the
# package of every shared library the program loads, with the version the library's symbols need,
# and on the font the windows use, and nothing more; that apt can install it here; the program
# file's hardening; lintian's verdict; and, unpacked, the same tree that `cmake --install` gives
# (check-tree.sh).
#
# Usage: check-deb.sh PACKAGE.deb
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 PACKAGE.deb" >&2
  exit 2
fi
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
readonly FONT_PACKAGE=fonts-liberation2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

project_setting() { # project_setting SED_PATTERN: a value read from the top CMakeLists.txt
  sed -n "$1" "$source_dir/CMakeLists.txt" | head -n1
}
app_id=$(project_setting 's/^set(CENTROID_APP_ID \([^)]*\))$/\1/p')
version=$(project_setting 's/^project(centroid VERSION \([0-9.]*\).*/\1/p')
[[ -n $app_id && -n $version ]] || fail "cannot read the application id and version"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == centroid ]] || fail "package name: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "version $(field Version), expected $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
  fail "architecture $(field Architecture)"
echo "ok: centroid $version for $(field Architecture)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work/root"
program=$work/root/usr/bin/centroid
[[ -f $program ]] || fail "no /usr/bin/centroid in the package"

# The package of every library the program file names, as dpkg knows it on this machine.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
library_packages=()
while read -r library; do
  owner=$(dpkg-query --search "*/$multiarch/$library" 2>/dev/null | sed 's/[:,].*//' | sort -u)
  [[ -n $owner && $owner != *$'\n'* ]] || fail "cannot tell the one package of $library: '$owner'"
  library_packages+=("$owner")
done < <(readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
((${#library_packages[@]})) || fail "the program names no shared library"

# Depends, one package a line: "name" or "name (>= version)".
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//;s/ *$//')
expected_names=$(printf '%s\n' "${library_packages[@]}" "$FONT_PACKAGE" | sort -u)
found_names=$(sed 's/ .*//' <<<"$depends" | sort)
[[ $found_names == "$expected_names" ]] ||
  fail "Depends names other packages than expected:$(diff <(echo "$expected_names") \
    <(echo "$found_names") || true)"
# Every symbol the program takes from a package's library, with the version that package's
# symbols file says it first came in: 0 for one as old as the library.
symbol_versions() {
  local symbols
  symbols=$(dpkg-query --control-path "$1" symbols 2>/dev/null) || return 0
  awk 'NR == FNR { used[$1] = 1; next } { sub(/@.*/, "", $1) } ($1 in used) { print $1, $2 }' \
    <(nm --dynamic --undefined-only "$program" | awk '{ sub(/@.*/, "", $2); print $2 }') \
    "$symbols"
}
for package in $(printf '%s\n' "${library_packages[@]}" | sort -u); do
  grep -qx "$package (>= [^)]*)" <<<"$depends" && continue
  # dpkg-shlibdeps leaves the version out where every symbol used is as old as the library.
  versions=$(symbol_versions "$package")
  if [[ -z $versions ]] || awk '$2 != "0" { found = 1 } END { exit !found }' <<<"$versions"; then
    fail "$package has no minimum version, so dpkg-shlibdeps did not compute it"
  fi
done
echo "ok: depends on $(field Depends)"

# apt resolves the dependencies against this machine's packages without installing anything.
apt-get --simulate --no-install-recommends install "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt cannot install the package: $(<"$work/apt.log")"
grep -q '^Inst centroid ' "$work/apt.log" || fail "apt would not install it: $(<"$work/apt.log")"
echo "ok: apt can install it"

# Debian's hardening, as hardening-check finds it in the program file: fortified functions
# (the start-up's messages on the terminal are printed with the checked fprintf), the stack
# protector, PIE, RELRO, immediate binding. Stack clash protection, which the build requires,
# shows only in a function whose stack frame exceeds a page: the program has none, so
# hardening-check reports it as unknown (without failing). Control flow protection is checked
# below instead; and branch protection (Debian 13's hardening-check knows it) is its AArch64
# form.
skip=(--nocfprotection)
help=$(hardening-check --help 2>&1 || true)
[[ $help != *--nobranchprotection* ]] || skip+=(--nobranchprotection)
hardening-check "${skip[@]}" "$program" || fail "the program file lacks some of Debian's hardening"

# Control flow protection (-fcf-protection, which the build adds where the release's flags lack
# it). hardening-check looks for the file's IBT and SHSTK marking, which the linker leaves out
# as soon as one object lacks it: Debian's C library start files (Scrt1.o, crti.o, crtn.o) do,
# so no program of Debian 12 or 13 carries it, Debian's own included. The program's code shows
# it: main, which the C library calls through a pointer, begins with endbr64.
if [[ $(field Architecture) == amd64 ]]; then
  entry=$(readelf --file-header "$program" | sed -n 's/^ *Entry point address: *//p')
  main=$(objdump --disassemble --start-address="$entry" --stop-address=$((entry + 64)) \
    "$program" | sed -n 's/.*lea .*(%rip),%rdi *# \([0-9a-f]*\).*/\1/p' | head -n1)
  [[ -n $main ]] || fail "cannot find main in the program's start code"
  objdump --disassemble --start-address=0x"$main" --stop-address=$((0x$main + 4)) "$program" |
    grep -q 'endbr64' || fail "main does not begin with endbr64: no control flow protection"
  echo "ok: control flow protection (main begins with endbr64)"
fi
echo "ok: hardened"

# Lintian, pedantic: no error, warning or information is left. The overrides that the package
# carries (packaging/lintian-overrides) say why each of theirs stays.
lintian --pedantic --display-info --fail-on error,warning,info "$deb" ||
  fail "lintian finds faults in the package"
echo "ok: lintian"

"$here/check-tree.sh" "$work/root" /usr "$app_id" "$source_dir"
