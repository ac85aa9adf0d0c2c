#!/usr/bin/env bash
# A screenshot of the game's window as ./run.sh shows it, under a virtual display (Xvfb): starts
# ./run.sh on a fresh virtual screen, waits until the campus is interactive, lets it settle and
# dumps the screen to a PNG (default: build/screenshot.png). Needs the Debian packages xvfb and
# x11-apps (xwd).
#   tools/screenshot.sh [OUT.png] [SETTLE_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-build/screenshot.png}
SETTLE=${2:-3}
for tool in xvfb-run xwd; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb x11-apps" >&2; exit 1; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export OUT SETTLE WORK
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  ./run.sh --seconds 60 2>"$WORK/game.log" &
  RUN=$!
  for _ in $(seq 1 600); do
    grep -q "Start-up complete: INTERACTIVE" "$WORK/game.log" && break
    kill -0 "$RUN" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "Start-up complete: INTERACTIVE" "$WORK/game.log"; then
    cat "$WORK/game.log" >&2
    echo "The game did not reach the campus." >&2
    kill -TERM "$RUN" 2>/dev/null || true
    wait "$RUN" || true
    exit 1
  fi
  sleep "$SETTLE"
  xwd -root -silent >"$WORK/screen.xwd"
  kill -TERM "$RUN" 2>/dev/null || true
  wait "$RUN" || true
'
python3 tools/xwd_to_png.py "$WORK/screen.xwd" "$OUT"
echo "Screenshot: $OUT"
