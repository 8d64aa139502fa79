# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shell helpers every end-to-end script shares (sourced, bash): waiting with deadlines on
# processes by their own ids, failing with a message, the test's folder removed when it passes
# and kept when it fails, and the system's python3.
#
# Sourcing it clears the settings by which a user's environment scales Qt's windows and fonts
# (QT_SCALE_VARIABLES): every check measures the designed sizes, so every program the tests,
# the screenshots and the benchmarks start runs without them, and so do their Python helpers.
# It also gives the windows' layout: the file CENTROID_LAYOUT names, which the build writes from
# the program's own header (tests/e2e/layout.env in the build folder; ctest sets it).

QT_SCALE_VARIABLES=(QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
  QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_FONT_DPI)
unset "${QT_SCALE_VARIABLES[@]}"

# The windows' places, their buttons and the panel's colours, read-only.
[[ -n ${CENTROID_LAYOUT-} && -f $CENTROID_LAYOUT ]] || {
  echo "FAIL: no layout at CENTROID_LAYOUT='${CENTROID_LAYOUT-}': set it to tests/e2e/layout.env" \
    "of the program's build folder, which the build writes" >&2
  exit 1
}
export CENTROID_LAYOUT # for the Python helpers (layout.py)
# shellcheck source=/dev/null # written by the build
source "$CENTROID_LAYOUT"
# shellcheck disable=SC2046 # one key a word
readonly $(sed -n 's/^\([A-Z_]*\)=.*/\1/p' "$CENTROID_LAYOUT")

now_ms() { # milliseconds since the epoch
  local now=${EPOCHREALTIME//[.,]/}
  echo $((now / 1000))
}

running() { # running PID: the process exists and is not a zombie
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

wait_until_gone() { # wait_until_gone PID SECONDS
  local deadline=$(($(now_ms) + $2 * 1000))
  while running "$1"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# cleanup_on_exit KEPT STEP...: when the script exits, runs each STEP (a command that stops
# something the script started), then removes the folder $work if the script passed, or prints
# "KEPT kept in $work" if it failed, and exits with the script's status. INT and TERM end the
# script the same way (status 130 and 143).
cleanup_on_exit() {
  cleanup_kept=$1
  shift
  cleanup_steps=("$@")
  trap run_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

run_cleanup() {
  local status=$? step
  for step in "${cleanup_steps[@]}"; do
    "$step"
  done
  if [[ $status -eq 0 ]]; then
    # shellcheck disable=SC2154 # work is the sourcing script's
    rm -rf "$work"
  else
    echo "$cleanup_kept kept in $work"
  fi
  exit "$status"
}

# system_python CODE: prints the first of python3 and /usr/bin/python3 that runs CODE (imports
# it needs). Debian's python3-gi and python3-dbus belong to the system's interpreter, which
# another python3 on the PATH may hide.
system_python() {
  local candidate
  for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "$1" >/dev/null 2>&1; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}
