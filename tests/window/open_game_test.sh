#!/usr/bin/env bash
# scripts/open-game without a display: the simulator plays the first level instead, with the
# arguments given (a seed plays that seed; a broken content folder stops with its message and
# exit 2).
# Usage: open_game_test.sh OPEN_GAME GAME SIMULATOR CONTENT
set -euo pipefail
open_game="$1"
game="$2"
sim="$3"
content="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

# It plays the first level automatically, with the seed given (seeds 1 and 7 play it apart).
"$open_game" "$game" "$sim" --seed 7 >"$work/played.txt" 2>"$work/said.txt"
"$sim" --autoplay 2 --seed 7 >"$work/expected.txt"
grep -q "no display" "$work/said.txt"
diff "$work/expected.txt" "$work/played.txt"

# A broken content folder stops with the simulator's message and its exit code.
cp -r "$content" "$work/content"
echo '{' >"$work/content/levels.json"
status=0
"$open_game" "$game" "$sim" --content "$work/content" >/dev/null 2>"$work/said.txt" || status=$?
if [ "$status" -ne 2 ]; then
    echo "a broken content folder exited $status, not 2" >&2
    exit 1
fi
grep -q "content/levels.json: not valid JSON" "$work/said.txt"
