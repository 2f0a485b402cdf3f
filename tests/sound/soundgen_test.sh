#!/usr/bin/env bash
# The committed sounds are what the synthesiser makes: it runs (refusing a sound that clips, a
# one-shot off silence at an edge, a loop that jumps at its seam) into a fresh folder, and every
# file and content/SOUNDS.md are byte for byte the committed ones, with no file left unlisted.
# Usage: soundgen_test.sh ICEFISHING_SOUNDGEN CONTENT_DIR
set -euo pipefail
soundgen="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}
"$soundgen" "$work/sounds" >/dev/null
diff -r "$work/sounds" "$content/sounds" || fail "content/sounds/ is not what soundgen makes"
cmp "$work/SOUNDS.md" "$content/SOUNDS.md" || fail "content/SOUNDS.md is not what soundgen writes"
