#!/usr/bin/env bash
# Runs one fuzz target over its corpus for a while: fuzz/run.sh TARGET SECONDS [libFuzzer options...]
# TARGET is a name of fuzz/corpus/ (json_text, image, ...). Builds the clang fuzz tree
# (FUZZ_BUILD_DIR, default build-fuzz) when needed. New inputs go to BUILD/fuzz-work/TARGET/corpus,
# findings to BUILD/fuzz-work/TARGET/ (crash-*, leak-*, timeout-*, oom-*); the exit status is
# non-zero on a finding. FUZZ_JOBS=N runs N workers (libFuzzer -jobs/-workers).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
seeds=fuzz/corpus/$target
[ -d "$seeds" ] || { echo "run.sh: no corpus $seeds" >&2; exit 2; }

build=${FUZZ_BUILD_DIR:-build-fuzz}
binary=$build/fuzz/fuzz_$target
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DKESTRIN_FUZZ=ON -DKESTRIN_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target "fuzz_$target" -j "${FUZZ_BUILD_JOBS:-3}" >/dev/null
fi

work=$build/fuzz-work/$target
mkdir -p "$work/corpus" "$work/tmp"
supp=$PWD/tools/sanitizers
export TMPDIR=$PWD/$work/tmp
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp/lsan.supp:print_suppressions=0}

jobs=${FUZZ_JOBS:-1}
args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1
      -artifact_prefix="$work/")
if [ "$jobs" -gt 1 ]; then args+=(-jobs="$jobs" -workers="$jobs"); fi
set +e
"$binary" "${args[@]}" "$@" "$work/corpus" "$seeds" >"$work/log" 2>&1
status=$?
set -e
rm -rf "$work/tmp"
# The summary: executions, speed and any finding.
runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$work/log" | awk '{s += $2} END {print s + 0}')
speed=$(grep -ao 'stat::average_exec_per_sec: *[0-9]*' "$work/log" | awk '{s += $2} END {print s + 0}')
if [ $status -eq 0 ]; then
  echo "fuzz $target: ${seconds}s, $runs runs, $speed exec/s, no finding"
else
  echo "fuzz $target: FINDING after $runs runs (exit $status); log $work/log" >&2
  grep -a -m3 -E '^==[0-9]+==ERROR|runtime error|^SUMMARY|Test unit written|ALARM|out-of-memory|^[a-z ]+ (differ|disagree|changes)' "$work/log" >&2 || true
fi
exit $status
