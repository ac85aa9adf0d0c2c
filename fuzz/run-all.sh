#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 20) over its corpus, as many at once as the machine
# has cores (FUZZ_PARALLEL to choose), and fails when any of them finds something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=$(ls fuzz/corpus)
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DKESTRIN_FUZZ=ON -DKESTRIN_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target fuzz_all -j "${FUZZ_BUILD_JOBS:-$(nproc)}"
fi
parallel=${FUZZ_PARALLEL:-$(nproc)}
failed=0
echo "$targets" | FUZZ_NO_BUILD=1 xargs -P "$parallel" -I{} fuzz/run.sh {} "$seconds" || failed=1
if [ $failed -ne 0 ]; then
  echo "fuzz: a target found something (logs in $build/fuzz-work/)" >&2
  exit 1
fi
count=$(echo "$targets" | wc -l)
echo "fuzz: $count targets, ${seconds}s each, no finding"
echo "fuzz: $count passed, 0 failed"
