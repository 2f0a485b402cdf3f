#!/bin/sh
# A short soak of random play: runs the simulator's soak for SECONDS of game time with SEED on a
# fresh data folder, so that a seed always plays the same game. SIMULATOR is the program and the
# words before it (an emulator's, in a cross build).
# Usage: soak_test.sh SECONDS SEED SIMULATOR...
set -eu
seconds=$1
seed=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$@" --data-dir "$data" --soak "$seconds" --seed "$seed"
