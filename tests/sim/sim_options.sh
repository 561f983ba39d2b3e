#!/usr/bin/env bash
# lullopy-sim's own options: usage errors, and the files it writes.
set -u
sim="$STAGE/lullopy-sim"
source "$(dirname "$0")/../check_lib.bash"
run() { (cd "$STAGE" && "$sim" "$@" >"$work/out" 2>"$work/err"); }

run --help
[ $? -eq 0 ] && grep -q '^usage: lullopy-sim' "$work/out" && [ ! -s "$work/err" ] || fail "--help"

# Each of these is refused with status 2 and the usage on stderr, before the
# program runs (so no trace is written).
while IFS= read -r args; do
    rm -f "$work/t"
    eval "run --trace \"$work/t\" $args"
    status=$?
    [ "$status" -eq 2 ] || fail "[$args]: status $status, want 2"
    grep -q '^usage: lullopy-sim' "$work/err" || fail "[$args]: no usage on stderr"
    [ ! -s "$work/out" ] || fail "[$args]: stdout: $(cat "$work/out")"
    [ ! -e "$work/t" ] || fail "[$args]: the program ran"
done <<'CASES'
--bogus
stray
--keys 'a Escape'
--keys 'a F13'
--keys
--fail-alloc 0
--fail-alloc -1
--fail-alloc x
--no-display=yes
--wav ''
CASES

# --wav: 48 kHz, 16-bit, mono, as long as the run's virtual time. ROCKABYE
# needs no picture; before it is built '@' just shows the menu again, and the
# sound is empty.
run --keys 'a @ a q' --trace "$work/t" --wav "$work/s.wav"
status=$?
[ "$status" -le 1 ] || fail "--wav: status $status"
[ "$(head -c 4 "$work/s.wav")" = RIFF ] && [ "$(tail -c +9 "$work/s.wav" | head -c 8)" = "WAVEfmt " ] ||
    fail "--wav: not a WAV file"
u() { od -An -t"u$2" -j"$1" -N"$2" "$work/s.wav" | tr -d ' '; }
[ "$(u 22 2)/$(u 24 4)/$(u 34 2)" = "1/48000/16" ] || fail "--wav: channels/rate/bits $(u 22 2)/$(u 24 4)/$(u 34 2)"
end_ms=$(tail -n 1 "$work/t" | cut -d' ' -f1)
size=$(stat -c %s "$work/s.wav")
[ "$(u 40 4)" -eq $((size - 44)) ] && [ $((size - 44)) -eq $((end_ms * 96)) ] ||
    fail "--wav: $((size - 44)) data bytes for $end_ms ms"
if [ "$end_ms" -gt 0 ]; then
    tail -c +45 "$work/s.wav" | od -An -tx1 -v | grep -q '[1-9a-f]' || fail "--wav: silent"
fi

# --frames: one frame per changed screen before a key read (title, menu); the
# end sequence's read sees no change. All at time 0, so counted.
run --keys 'a x a' --frames "$work/frames"
[ $? -eq 0 ] || fail "--frames: status"
frames=$(cd "$work/frames" && LC_ALL=C ls | tr '\n' ' ')
[ "$frames" = "00000000-1.png 00000000.png " ] || fail "--frames: $frames"

# --screenshot is the screen at the end: here the menu, waiting for a key
# that never comes, which is also the last frame.
run --keys 'a' --frames "$work/f2" --screenshot "$work/shot.png"
[ $? -eq 3 ] || fail "--screenshot: status"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "--screenshot: not a PNG"
cmp -s "$work/shot.png" "$work/f2/00000000-1.png" || fail "--screenshot: not the menu screen"

# A file that can't be written is lullopy-sim's failure, not the program's
# success; the program's output is still there.
run --keys 'a x a' --wav /nonexistent/dir/s.wav
[ $? -eq 2 ] && [ "$(cat "$work/out")" = "120 x" ] && grep -q nonexistent "$work/err" || fail "unwritable --wav"
touch "$work/plain"
run --keys 'a x a' --frames "$work/plain"
[ $? -eq 2 ] && [ ! -s "$work/out" ] || fail "--frames on a file"

finish "sim options"
