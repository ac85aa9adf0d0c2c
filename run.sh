#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it against the stand-in game server on
# loopback (a free port, its saves kept under $XDG_STATE_HOME/kestrin/standin). Arguments go to
# the game: --headless, --seconds N. Without a display the game runs off-screen for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --target kestrin standin-server content

STATE_DIR="${XDG_STATE_HOME:-$HOME/.local/state}/kestrin/standin"
mkdir -p "$STATE_DIR"
RUN_DIR=$(mktemp -d)
STANDIN_PID=
GAME_PID=
cleanup() {
  # The game leaves through its pause (and saves) before the stand-in goes.
  if [ -n "$GAME_PID" ]; then
    kill -TERM "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  if [ -n "$STANDIN_PID" ]; then
    kill -TERM "$STANDIN_PID" 2>/dev/null || true
    wait "$STANDIN_PID" 2>/dev/null || true
  fi
  rm -rf "$RUN_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$BUILD_DIR/tools/standin-server/standin-server" --port 0 --port-file "$RUN_DIR/port" \
  --content-dir "$PWD/$BUILD_DIR/content" --data-dir "$STATE_DIR" >/dev/null &
STANDIN_PID=$!
for _ in $(seq 1 200); do
  [ -s "$RUN_DIR/port" ] && break
  if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
    echo "The stand-in game server did not start." >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$RUN_DIR/port" ]; then
  echo "The stand-in game server did not report its port." >&2
  exit 1
fi
PORT=$(tr -d '[:space:]' < "$RUN_DIR/port")
echo "Stand-in game server on 127.0.0.1:$PORT (data in $STATE_DIR)" >&2

"$BUILD_DIR/linux/kestrin" --server "http://127.0.0.1:$PORT/" "$@" &
GAME_PID=$!
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
exit "$status"
