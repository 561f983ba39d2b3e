#!/usr/bin/env bash
# One PNG per song at its fullest moment (the frame with the most detail,
# judged by its compressed size), made with lullopy-sim --frames.
#   scripts/contact-sheet.sh [STAGE_DIR] [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
stage=${1:-$here/build/default/stage}
out=${2:-$here/docs/contact}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

songs=("1 baa" "2 farmer" "3 hickory" "4 humpty" "5 jackjill" "6 lassie" "7 london"
       "8 mary" "9 mulberry" "! pop" "@ rockabye" "# twinkle" "\$ yankee")
for entry in "${songs[@]}"; do
  key=${entry%% *} name=${entry#* }
  rm -rf "$work/frames" && mkdir "$work/frames"
  (cd "$work" && "$stage/lullopy-sim" --keys "a $key a q" --frames frames >/dev/null 2>&1) || true
  # The first two frames are the title and the menu, the last the menu again.
  ls "$work/frames"/*.png | sort | sed '1,2d;$d' > "$work/song-frames"
  fullest=$(xargs ls -S < "$work/song-frames" | head -n 1)
  cp "$fullest" "$out/$name.png"
  echo "$name: $(basename "$fullest" .png) ms"
done
