#!/usr/bin/env bash
# Started from another directory, the program finds its pictures beside
# itself and draws them.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
"$STAGE/lullopy-sim" --keys "a 1 a q" --trace trace 2>err || status=$?
[ "$status" -eq 1 ] || { echo "status $status"; cat err; exit 1; }
if grep -q "picture" err; then echo "a picture was not found:"; cat err; exit 1; fi
shown=$(grep -c ' show_picture ' trace)
drawn=$(grep -c ' putimage [0-9]* [0-9]* 0 ' trace)
[ "$shown" -eq 5 ] && [ "$drawn" -eq 5 ] || { echo "shown $shown, drawn $drawn"; exit 1; }
echo "ok: 5 pictures shown and drawn"
