#!/bin/sh
# A short soak of random play: runs the simulator's soak for SECONDS of game time with SEED on a
# fresh data folder, so that a seed always plays the same game. Usage: soak_test.sh SIM SECONDS SEED
set -eu
sim=$1
seconds=$2
seed=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$sim" --data-dir "$data" --soak "$seconds" --seed "$seed"
