#!/usr/bin/env bash
# Makes a sing-along video of one song: lullopy-sim plays it on virtual time,
# saving each screen with the time it appeared and the tune as a WAV file,
# and ffmpeg puts the screens and the sound together, in step, as an MP4.
set -euo pipefail

usage() {
    cat <<'EOF'
usage: scripts/make-video.sh [--hold SECONDS] [--scale N] SONG OUT.mp4

SONG is the song's menu key (1 .. 9, ! @ # $) or its name in the menu
(BAA, FARMER, HICKORY, HUMPTY, JACKJILL, LASSIE, LONDON, MARY, MULBERRY,
POP, ROCKABYE, TWINKLE, YANKEE; any case). The video starts with the song's
first screen and ends on its last one, held for --hold seconds (default 2);
each screen pixel is N x N pixels of the video (--scale, default 2). The
sound clips the song runs are mixed in where the song runs them.

The lullopy-sim used is $LULLOPY_SIM when set, else the one in
build/default/stage/, else the one on PATH. Needs ffmpeg.
EOF
}

die() {
    echo "make-video: $*" >&2
    exit 1
}

hold=2
scale=2
while [ $# -gt 0 ]; do
    case $1 in
        --hold) [ $# -ge 2 ] || die "--hold needs a number of seconds"; hold=$2; shift 2 ;;
        --scale) [ $# -ge 2 ] || die "--scale needs a whole number"; scale=$2; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        --) shift; break ;;
        -?*) usage >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -eq 2 ] || { usage >&2; exit 2; }
song=$1
out=$2
[[ $hold =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "--hold: '$hold' is not a number of seconds"
[[ $scale =~ ^[1-9][0-9]?$ ]] || die "--scale: '$scale' is not a whole number from 1 to 99"

case ${song^^} in
    1 | BAA) key=1 ;;
    2 | FARMER) key=2 ;;
    3 | HICKORY) key=3 ;;
    4 | HUMPTY) key=4 ;;
    5 | JACKJILL) key=5 ;;
    6 | LASSIE) key=6 ;;
    7 | LONDON) key=7 ;;
    8 | MARY) key=8 ;;
    9 | MULBERRY) key=9 ;;
    '!' | POP) key='!' ;;
    @ | ROCKABYE) key=@ ;;
    '#' | TWINKLE) key='#' ;;
    '$' | YANKEE) key='$' ;;
    *) die "no song '$song' (make-video.sh --help lists them)" ;;
esac

command -v ffmpeg >/dev/null || die "ffmpeg is missing; install it (sudo apt install ffmpeg)"

here=$(cd "$(dirname "$0")/.." && pwd)
sim=${LULLOPY_SIM:-}
if [ -z "$sim" ]; then
    if [ -x "$here/build/default/stage/lullopy-sim" ]; then
        sim=$here/build/default/stage/lullopy-sim
    else
        sim=$(command -v lullopy-sim) || die "no lullopy-sim: build it (make) or set LULLOPY_SIM"
    fi
fi
[ -x "$sim" ] || die "$sim is not a program"
sim=$(cd "$(dirname "$sim")" && pwd)/$(basename "$sim")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"

# The key script runs out at the song's closing "PRESS ANY KEY.", which
# lullopy-sim reports with status 3: that is where the song ends.
status=0
(cd "$work/run" && "$sim" --keys "a $key" --frames "$work/frames" --wav "$work/song.wav" \
    --trace "$work/trace" >"$work/stdout" 2>"$work/stderr") || status=$?
[ "$status" -eq 3 ] || { cat "$work/stderr" >&2; die "lullopy-sim ended with status $status"; }
end_ms=$(awk '$2 == "exit" { t = $1 } END { print t }' "$work/trace")
[ -n "$end_ms" ] || die "the trace has no end"

# Frames are named MS.png or MS-N.png; of those that share a time only the
# last was seen. Each is shown until the next one's time, and the last until
# the end and the hold after it. The concat demuxer drops the last entry's
# duration, so the last frame is listed once more, for a millisecond; the
# image demuxer's 1000 frames a second keep every time exact.
list=$work/frames.txt
find "$work/frames" -name '*.png' -printf '%f\n' | sed 's/\.png$//' |
    awk -F- '{ print $1 + 0, ($2 == "" ? 0 : $2), $0 }' | sort -k1,1n -k2,2n |
    awk -v end="$end_ms" -v hold="$hold" -v dir="$work/frames" '
        function entry(name, seconds) {
            printf "file '\''%s/%s.png'\''\noption framerate 1000\n", dir, name
            if (seconds != "") printf "duration %.3f\n", seconds
        }
        NR > 1 && $1 > last_ms { entry(last, ($1 - last_ms) / 1000) }
        { last_ms = $1; last = $3 }
        END {
            if (NR == 0) exit 1
            tail = (end - last_ms) / 1000 + hold - 0.001
            entry(last, tail > 0 ? tail : 0.001)
            entry(last, "")
        }' >"$list" || die "lullopy-sim saved no frames"

# The clips the song ran ("plany bell.wav"), found where the program keeps
# them, start at the time the song ran them. Virtual time stands still while
# a command runs, so the song goes on under the clip.
sim_dir=$(dirname "$sim")
inputs=(-i "$work/song.wav")
filters="[1:a]apad=pad_dur=${hold}[song]"
mix="[song]"
n=1
while read -r ms clip; do
    file=""
    for dir in "$sim_dir" "$sim_dir/../share/lullopy"; do
        [ -f "$dir/$clip" ] && { file=$dir/$clip; break; }
    done
    [ -n "$file" ] || die "the song runs $clip, which is neither in $sim_dir nor in its share/lullopy"
    n=$((n + 1))
    inputs+=(-i "$file")
    # A little under full strength, so that a clip over a loud note can't clip.
    filters+=";[$n:a]aresample=48000,adelay=$ms,volume=0.75[c$n]"
    mix+="[c$n]"
done < <(sed -nE 's/^([0-9]+) run_command "plany(\.exe)? ([A-Za-z0-9_.-]+\.wav)"$/\1 \3/p' "$work/trace")
if [ "$n" -gt 1 ]; then
    filters+=";${mix}amix=inputs=$n:duration=first:normalize=0[audio]"
else
    filters+=";[song]anull[audio]"
fi

# Nearest-neighbour scaling keeps the 16-colour pixels sharp; H.264 in
# yuv420p needs even sizes. Without B-frames the track's length is the
# pictures' own, not shifted by reordering.
ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f concat -safe 0 -i "$list" "${inputs[@]}" \
    -filter_complex "$filters" -map 0:v -map "[audio]" \
    -vf "scale=iw*$scale:ih*$scale:flags=neighbor,pad=ceil(iw/2)*2:ceil(ih/2)*2,format=yuv420p" \
    -fps_mode vfr -c:v libx264 -preset medium -tune animation -crf 18 -bf 0 \
    -c:a aac -b:a 128k -movflags +faststart "$work/video.mp4" ||
    die "ffmpeg could not make the video"
mv "$work/video.mp4" "$out"
echo "make-video: $out ($(awk -v ms="$end_ms" -v h="$hold" 'BEGIN { printf "%.1f", ms / 1000 + h }') s)"
