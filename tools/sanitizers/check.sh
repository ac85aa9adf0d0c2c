#!/usr/bin/env bash
# The checked run: builds every library and test with AddressSanitizer and UndefinedBehaviorSanitizer
# in a second tree (BUILD_DIR, default build-asan), runs the tests there, then runs each fuzz target
# briefly (FUZZ_SECONDS, default 20). With clang the one tree serves both (KESTRIN_FUZZ);
# without it the tests still run checked (g++, KESTRIN_SANITIZE) and the fuzz runs are skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --sanitizers
BUILD_DIR=${BUILD_DIR:-build-asan}
jobs=${CHECK_JOBS:-$(nproc)}
if command -v clang++ >/dev/null 2>&1; then
  mode=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKESTRIN_FUZZ=ON)
else
  mode=(-DKESTRIN_SANITIZE=ON)
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRIN_BUILD_BENCH=OFF "${mode[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "$jobs"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs"
if [ -d "$BUILD_DIR/fuzz" ]; then
  FUZZ_BUILD_DIR=$BUILD_DIR FUZZ_NO_BUILD=1 FUZZ_PARALLEL=$jobs fuzz/run-all.sh "${FUZZ_SECONDS:-20}"
fi
