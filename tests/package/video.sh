#!/usr/bin/env bash
# scripts/make-video.sh on HICKORY (a song with a sound clip): an H.264/AAC
# MP4 as long as the song and its closing hold, whose every picture appears
# at the time lullopy-sim showed it, and whose sound is the song's tune with
# the bell mixed in where the song rings it.
set -u
: "${STAGE:?STAGE must name the stage directory}"
video_script=$(cd "$(dirname "$0")/../../scripts" && pwd)/make-video.sh
source "$(dirname "$0")/../check_lib.bash"
# near A B TOLERANCE: |A - B| <= TOLERANCE.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d <= t && -d <= t) }'; }
probe() { ffprobe -v error -select_streams "$1" -show_entries "$2" -of csv=p=0 "$work/song.mp4"; }

hold=2
frame=0.04  # one frame at 25 frames a second
mkdir "$work/run"
(cd "$work/run" && "$STAGE/lullopy-sim" --keys "a 3" --frames "$work/frames" --wav "$work/song.wav" \
    --trace "$work/trace" >/dev/null 2>&1)
[ $? -eq 3 ] || stop "lullopy-sim did not play HICKORY to its end"
length=$(soxi -D "$work/song.wav")

LULLOPY_SIM=$STAGE/lullopy-sim bash "$video_script" hickory "$work/song.mp4" >"$work/out" 2>"$work/err" ||
    stop "make-video.sh failed: $(cat "$work/out" "$work/err")"

# The streams and the lengths: the song, then the last screen held.
[ "$(probe v:0 stream=codec_name,pix_fmt,width,height)" = "h264,1280,960,yuv420p" ] ||
    fail "video stream: $(probe v:0 stream=codec_name,pix_fmt,width,height)"
[ "$(probe a:0 stream=codec_name)" = "aac" ] || fail "audio stream: $(probe a:0 stream=codec_name)"
want=$(awk -v l="$length" -v h="$hold" 'BEGIN { print l + h }')
total=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/song.mp4")
near "$total" "$want" "$frame" || fail "the video lasts $total s, the song and its hold $want s"
for stream in v:0 a:0; do
    got=$(probe "$stream" stream=duration)
    near "$got" "$want" "$frame" || fail "stream $stream lasts $got s, want $want s"
done

# The pictures: one video frame for each time lullopy-sim saved a screen (the
# last of those saved at the same time), at exactly that time, and then the
# last screen once more just before the end.
find "$work/frames" -name '*.png' -printf '%f\n' | sed 's/\.png$//' |
    awk -F- '{ print $1 + 0, ($2 == "" ? 0 : $2), $0 }' | sort -k1,1n -k2,2n |
    awk '{ name[$1] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
         END { for (i = 1; i <= n; i++) print order[i], name[order[i]] }' >"$work/shown"
awk -v end="$want" '{ printf "%.3f\n", $1 / 1000 } END { printf "%.3f\n", end - 0.001 }' "$work/shown" >"$work/want-times"
probe v:0 frame=pts_time | awk 'NF { printf "%.3f\n", $1 }' >"$work/got-times"
cmp -s "$work/want-times" "$work/got-times" ||
    fail "frame times differ from lullopy-sim's: $(diff "$work/want-times" "$work/got-times" | head -6 | tr '\n' ' ')"
# Each frame, scaled back to the screen, is the screen lullopy-sim saved
# (neighbouring screens differ by a highlight and come out near 35 dB).
mkdir "$work/want" "$work/got"
i=0
while read -r _ name; do
    i=$((i + 1))
    ln -s "$work/frames/$name.png" "$work/want/$(printf %05d "$i").png"
done <"$work/shown"
ln -s "$work/frames/$name.png" "$work/want/$(printf %05d $((i + 1))).png"
ffmpeg -nostdin -v error -i "$work/song.mp4" -fps_mode passthrough -vf format=rgb24,scale=640:480:flags=area \
    "$work/got/%05d.png" || fail "can't decode the video's frames"
[ "$(ls "$work/got" | wc -l)" -eq "$(ls "$work/want" | wc -l)" ] ||
    fail "$(ls "$work/got" | wc -l) frames in the video, $(ls "$work/want" | wc -l) screens"
ffmpeg -nostdin -v error -i "$work/got/%05d.png" -i "$work/want/%05d.png" \
    -lavfi "[0:v]format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr=stats_file=$work/psnr" -f null - ||
    fail "can't compare the frames"
awk '{ for (f = 1; f <= NF; f++) if ($f ~ /^psnr_avg:/) { v = substr($f, 10); if (v != "inf" && v + 0 < 40) print "frame " NR ": " v " dB" } }' \
    "$work/psnr" >"$work/unlike"
[ -s "$work/psnr" ] && [ ! -s "$work/unlike" ] || fail "frames unlike their screens: $(head -3 "$work/unlike")"

# The sound: the tune, a hold of silence, and the bell (3/4 strength) from
# the moment the song rang it. What AAC leaves different is a few per cent; a
# sound a few milliseconds off, or the bell missing, leaves far more.
bell_ms=$(sed -nE 's/^([0-9]+) run_command "plany\.exe bell\.wav"$/\1/p' "$work/trace")
[ -n "$bell_ms" ] || stop "HICKORY rang no bell"
sox "$work/song.wav" "$work/tune.wav" pad 0 "$hold"
sox "$STAGE/bell.wav" -r 48000 "$work/bell.wav" pad "$(awk -v ms="$bell_ms" 'BEGIN { print ms / 1000 }')"
sox -m -v 1 "$work/tune.wav" -v 0.75 "$work/bell.wav" "$work/expected.wav"
ffmpeg -nostdin -v error -i "$work/song.mp4" -vn -ac 1 -ar 48000 "$work/heard.wav" || fail "can't decode the sound"
rms() { sox "$@" -n stat 2>&1 | awk -F: '/RMS +amplitude/ { gsub(/ /, "", $2); print $2 }'; }
signal=$(rms "$work/expected.wav")
residue=$(rms -m -v 1 "$work/heard.wav" -v -1 "$work/expected.wav")
awk -v s="$signal" -v r="$residue" 'BEGIN { exit !(s > 0.05 && r < 0.1 * s) }' ||
    fail "the sound is not the song's: RMS $signal, difference $residue"

# A song that is not in the menu is refused in one line, and makes no file.
LULLOPY_SIM=$STAGE/lullopy-sim bash "$video_script" NOSUCHSONG "$work/x.mp4" >/dev/null 2>"$work/err" &&
    fail "an unknown song was accepted"
[ "$(grep -c '' "$work/err")" -eq 1 ] && [ ! -e "$work/x.mp4" ] || fail "unknown song: $(cat "$work/err")"

finish "video"
