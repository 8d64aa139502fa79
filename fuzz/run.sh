#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzzer of the fuzz preset's build for a bounded time from the seed corpus in
# fuzz/corpus/<target>; new inputs and any crashing input go under build/fuzz/. Exits non-zero
# when a fuzzer finds a mismatch or a crash.
#   fuzz/run.sh [seconds per target] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
for target in zconversion apptitle; do
  work=build/fuzz/corpus-$target
  mkdir -p "$work"
  dict=()
  [[ -f fuzz/$target.dict ]] && dict=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: ${seconds} s"
  status=0
  build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "${dict[@]}" "$@" "$work" "fuzz/corpus/$target" \
    >"build/fuzz/$target.log" 2>&1 || status=$?
  # The log's last words: the executions, and what went wrong if anything did.
  grep -E '^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|conversion|title)' \
    "build/fuzz/$target.log" || true
  if [[ $status -ne 0 ]]; then
    echo "fuzz_$target failed (exit $status); its log: build/fuzz/$target.log"
    exit 1
  fi
done
