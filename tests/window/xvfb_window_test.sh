#!/usr/bin/env bash
# The game in a real X window under Xvfb, from start to a screenshot: the first-catch example
# scenario drawn frame by frame, then a PNG of the last frame that must not be one flat colour.
# Usage: xvfb_window_test.sh GAME SCENARIO
set -euo pipefail
game="$1"
scenario="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# SDL must take the X display, not fall back to drawing offscreen.
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 800x1000x24" \
    "$game" --data-dir "$work/data" --screen 240x320 --scenario "$scenario" \
    --screenshot "$work/shot.png" >"$work/out.txt"
# The scenario's fish was landed: the game moved on to the next sub-level.
grep -q '"subLevel":1' "$work/out.txt"
# A PNG starts with its 8-byte signature; a drawn frame compresses to far more than a flat one.
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
size="$(stat -c %s "$work/shot.png")"
if [ "$size" -lt 8000 ]; then
    echo "screenshot of $size bytes: nothing drawn?" >&2
    exit 1
fi
