#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/linux/kestrin" ]; then
  exec "$BUILD_DIR/linux/kestrin" "$@"
fi
echo "The game's host program is not built yet: only the libraries and their tests exist." >&2
exit 1
