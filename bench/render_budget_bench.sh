#!/usr/bin/env bash
# The renderer's budgets on the default level, drawn offscreen: the walking view (the level
# started, its screens dismissed, the character walking) and the whole automatic play of the
# first level, and the parameter editor's open list. Prints each run's frame report (icefishing
# --frame-times) and how it stands against the budgets; a benchmark, it reports and never fails a
# build.
# Usage: render_budget_bench.sh GAME [WxH]
set -euo pipefail

# ---- Budgets ----
readonly WALKING_DRAW_CALLS=60
readonly WALKING_TRIANGLES=150000
readonly AUTOPLAY_DRAW_CALLS=100
# The interface's draw calls in any frame, of every run.
readonly UI_DRAW_CALLS=4

game="$1"
screen="${2:-540x960}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

cat >"$work/walking.txt" <<'SCENARIO'
start
tap 540 960
tap 540 960
joystick 0 1
wait 4
joystick 0.7 0.7
wait 4
SCENARIO

# Frames, not waits: the open editor stops the game clock.
cat >"$work/editor.txt" <<'SCENARIO'
store int DEVELOPER_PARAMETER_EDITOR 1
start
tap 540 960
tap 540 960
click ParametersButton
frames 10
SCENARIO

# The report's number under `key`.
field() { sed -E "s/.*\"$2\":([0-9.]+).*/\1/" <<<"$1"; }
# "within" or "OVER" for a figure and its budget.
verdict() { awk -v value="$1" -v budget="$2" 'BEGIN { print (value <= budget ? "within" : "OVER") }'; }

walking="$("$game" --screen "$screen" --scenario "$work/walking.txt" --frame-times | tail -n 1)"
autoplay="$("$game" --screen "$screen" --autoplay 2 --frame-times | tail -n 1)"
editor="$("$game" --screen "$screen" --scenario "$work/editor.txt" --frame-times | tail -n 1)"

walk_calls="$(field "$walking" draw_calls_max)"
walk_triangles="$(field "$walking" triangles_median)"
play_calls="$(field "$autoplay" draw_calls_max)"
echo "walking view:  $walking"
echo "automatic play: $autoplay"
echo "editor:         $editor"
echo "walking view draw calls (most in a frame) $walk_calls, budget $WALKING_DRAW_CALLS:" \
    "$(verdict "$walk_calls" "$WALKING_DRAW_CALLS")"
echo "walking view triangles (median) $walk_triangles, budget $WALKING_TRIANGLES:" \
    "$(verdict "$walk_triangles" "$WALKING_TRIANGLES")"
echo "automatic play draw calls (most in a frame) $play_calls, budget $AUTOPLAY_DRAW_CALLS:" \
    "$(verdict "$play_calls" "$AUTOPLAY_DRAW_CALLS")"
for run in walking autoplay editor; do
    ui_calls="$(field "${!run}" ui_draw_calls_max)"
    echo "$run interface draw calls (most in a frame) $ui_calls, budget $UI_DRAW_CALLS:" \
        "$(verdict "$ui_calls" "$UI_DRAW_CALLS")"
done
