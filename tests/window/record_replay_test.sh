#!/usr/bin/env bash
# A session recorded by the window program (offscreen, no display) replays headless to the same
# state: a scripted run and automatic play of the first sub-level replay with exit 0, the scripted
# run in the window too, and so does a short play on a save with progress, on a fresh store; a
# recording with one input line taken out ends with exit 1 naming a field of the state; replayed
# on other content it stops at once with exit 2 naming both digests.
# Usage: record_replay_test.sh GAME SIMULATOR SCENARIO CONTENT_DIR
set -euo pipefail
game="$1"
sim="$2"
scenario="$3"
content="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR SDL_VIDEODRIVER
export HOME="$work/home" XDG_DATA_HOME="$work/user"
fail() {
    echo "$*" >&2
    exit 1
}
# Every window run here is drawn small: the software renderer's cost grows with the pixels, and
# what is recorded or replayed does not depend on the window's size.
screen=240x320
# replay FILE STATUS [SIMULATOR OPTIONS...]: replays FILE headless, expecting exit STATUS.
replay() {
    local file="$1" expected="$2" status=0
    shift 2
    "$sim" --scenario "$file" "$@" >"$work/out.txt" 2>"$work/said.txt" || status=$?
    [ "$status" -eq "$expected" ] ||
        fail "replaying $file exited $status, not $expected: $(cat "$work/said.txt")"
}

"$game" --screen "$screen" --scenario "$scenario" --record "$work/scripted.txt" >/dev/null ||
    fail "the recorded scripted run failed"
tail -n 1 "$work/scripted.txt" | grep -q '^expect-dump {' || fail "the recording ends without its state"
replay "$work/scripted.txt" 0

"$game" --screen "$screen" --autoplay 1 --record "$work/autoplay.txt" >/dev/null || fail "the recorded autoplay failed"
replay "$work/autoplay.txt" 0
"$game" --screen "$screen" --replay "$work/scripted.txt" >/dev/null 2>"$work/said.txt" ||
    fail "the window's replay failed: $(cat "$work/said.txt")"

# Without the first press of the level's buttons the game never leaves its first screen.
first_press="$(grep -n '^finger down' "$work/autoplay.txt" | head -n 1 | cut -d: -f1)"
sed "${first_press}d" "$work/autoplay.txt" >"$work/cut.txt"
replay "$work/cut.txt" 1
grep -qE 'differs from the recorded one at [a-zA-Z]+[^ ]*: recorded .+, replayed .+' "$work/said.txt" ||
    fail "the mismatch names no field: $(cat "$work/said.txt")"

# Played on a save with progress, it replays on a fresh store, and only with the save's lines. A
# few seconds of play show it: the save's level is in the state from the first frame.
printf 'store int CURRENT_LEVEL 1\nstore int ActiveFishingPoleIndex 1\nstore text NOTE two words\n' |
    "$sim" --data-dir "$work/save" --scenario - >/dev/null || fail "the save could not be made"
printf 'start\ntap 540 960\nwait 2\n' >"$work/on_save_play.txt"
"$game" --screen "$screen" --data-dir "$work/save" --scenario "$work/on_save_play.txt" \
    --record "$work/on_save.txt" >/dev/null || fail "the recorded play on a save failed"
grep -qxF 'store-exact text "NOTE" "two%20words"' "$work/on_save.txt" ||
    fail "the recording does not begin with the save's text"
replay "$work/on_save.txt" 0
grep -v '^store-exact ' "$work/on_save.txt" >"$work/no_save.txt"
replay "$work/no_save.txt" 1

cp -r "$content" "$work/content"
echo " " >>"$work/content/levels.json"
recorded="$(sed -n 's/^content //p' "$work/scripted.txt")"
replay "$work/scripted.txt" 2 --content "$work/content"
grep -qF "digest $recorded, this content's digest is " "$work/said.txt" ||
    fail "the content mismatch names no digests: $(cat "$work/said.txt")"
[ ! -s "$work/out.txt" ] || fail "the replay on other content ran: $(cat "$work/out.txt")"
echo "recorded sessions replay to their state"
