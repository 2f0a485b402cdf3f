#!/usr/bin/env bash
# The window program from the outside, on a machine without a display: a scripted run draws
# offscreen with nothing said on standard error, ends with its frame report and keeps its save in
# a temporary folder it removes (never the user's); a screenshot that cannot be written, a screen
# too small, a broken asset and a missing or broken interface atlas stop it at the start with
# exit 2; its usage is one, with the scenario commands the simulator lists.
# Usage: window_program_test.sh GAME SIMULATOR
set -euo pipefail
game="$1"
sim="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR SDL_VIDEODRIVER
export HOME="$work/home" XDG_DATA_HOME="$work/user" TMPDIR="$work/tmp"
mkdir "$work/tmp"
# The scripted run: two seconds of walking, then a restart (every frame is drawn in software).
scenario="$work/walk_and_restart.txt"
printf '%s\n' start 'tap 540 960' 'tap 540 960' 'joystick 1 0' 'wait 2' dump 'joystick 0 0' restart \
    dump >"$scenario"
fail() {
    echo "$*" >&2
    exit 1
}

"$game" --screen 240x320 --scenario "$scenario" --frame-times >"$work/out.txt" 2>"$work/said.txt" ||
    fail "the scripted run failed: $(cat "$work/said.txt")"
[ ! -s "$work/said.txt" ] || fail "the scripted run said: $(cat "$work/said.txt")"
grep -q '"frame"' "$work/out.txt" || fail "the scenario printed no state"
# The frame report ends the output: frames drawn, their times, and what the scene and the
# interface drew.
report='^\{"frames":[1-9][0-9]*,"median_ms":[0-9.]+,"worst_ms":[0-9.]+,"draw_calls_median":[1-9][0-9]*,'
report+='"draw_calls_max":[1-9][0-9]*,"triangles_median":[1-9][0-9]*,"ui_draw_calls_max":[1-9][0-9]*\}$'
tail -n 1 "$work/out.txt" | grep -Eq "$report" || fail "no frame report: $(tail -n 1 "$work/out.txt")"
[ ! -e "$work/user" ] || fail "the scripted run wrote into the user's data folder"
[ -z "$(ls -A "$work/tmp")" ] || fail "the scripted run left its temporary folder: $(ls "$work/tmp")"

# Refused at the start, before the scenario runs.
expect_refused() {
    local message="$1"
    shift
    local status=0
    "$game" "$@" >"$work/out.txt" 2>"$work/said.txt" || status=$?
    [ "$status" -eq 2 ] || fail "$* exited $status, not 2"
    [ ! -s "$work/out.txt" ] || fail "$* ran: $(cat "$work/out.txt")"
    grep -qF -- "$message" "$work/said.txt" || fail "$* said: $(cat "$work/said.txt")"
}
expect_refused "--screenshot: cannot write '$work/missing/shot.png'" \
    --scenario "$scenario" --screenshot "$work/missing/shot.png"
expect_refused "at least 240x320" --scenario "$scenario" --screen 20x20
expect_refused "unknown option '--soak'" --soak 10
expect_refused "unknown option '--dt'" --scenario "$scenario" --dt 0.1
# A broken asset stops the start as a broken content file does.
cp -r "${ICEFISHING_CONTENT_DIR:?}" "$work/content"
printf 'glTF' >"$work/content/assets/bobber.glb"
expect_refused "content/world.json: field 'bobber': content/assets/bobber.glb: expected a binary" \
    --content "$work/content" --scenario "$scenario"
# So does a missing or broken interface atlas, in one message naming the file.
cp -r "${ICEFISHING_CONTENT_DIR:?}" "$work/atlas"
rm "$work/atlas/assets/ui_atlas.png"
expect_refused "content/assets/ui_atlas.png: no such file" --content "$work/atlas" --scenario "$scenario"
[ "$(wc -l <"$work/said.txt")" -eq 1 ] || fail "not one message: $(cat "$work/said.txt")"
printf 'atlas 2048 2\npanel 0 0 240\n' >"$work/atlas/assets/ui_atlas.txt"
cp "${ICEFISHING_CONTENT_DIR:?}/assets/ui_atlas.png" "$work/atlas/assets/"
expect_refused "content/assets/ui_atlas.txt: line 2" --content "$work/atlas" --scenario "$scenario"

"$game" --help >"$work/help.txt"
[ "$(grep -c 'usage:' "$work/help.txt")" -eq 1 ] || fail "not one usage: $(cat "$work/help.txt")"
! grep -qE -- '--soak|--dt' "$work/help.txt" || fail "the usage lists the simulator's own options"
"$sim" --help >"$work/sim-help.txt"
# The indented rows after the "scenario commands" heading.
commands() { awk '/^scenario commands/ { on = 1 } on && /^  / { print; seen = 1; next } seen { exit }' "$1"; }
[ -n "$(commands "$work/sim-help.txt")" ] || fail "the simulator lists no scenario commands"
diff <(commands "$work/sim-help.txt") <(commands "$work/help.txt") ||
    fail "the window lists other scenario commands than the simulator"
