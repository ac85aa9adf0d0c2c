#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR"
if [ -x "$BUILD_DIR/linux/kestrin" ]; then
  # The stand-in game server on loopback (the default server of a local run), stopped on exit.
  portfile=$(mktemp)
  rm -f "$portfile"
  "$BUILD_DIR/tools/standin-server/standin-server" --port "${KESTRIN_STANDIN_PORT:-8490}" --port-file "$portfile" \
    --config-dir resources/config --data-dir "${XDG_DATA_HOME:-$HOME/.local/share}/kestrin/standin" &
  standin=$!
  trap 'kill "$standin" 2>/dev/null || true; wait "$standin" 2>/dev/null || true; rm -f "$portfile"' EXIT
  for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.1; done
  status=0
  "$BUILD_DIR/linux/kestrin" "$@" || status=$?
  exit "$status"
fi
echo "The game's host program is not built yet: only the libraries and their tests exist." >&2
exit 1
