# SIGTERM and SIGINT in the middle of a song: the program ends with status 1
# and the speaker falls silent. The sound goes to SDL's disk driver, which
# writes what the card would have played to a file in real time; it must end
# in silence (the last 3 ms: the fade out takes about 1), and the song must
# have been heard before.
source "$(dirname "$0")/fault_lib.bash"
start_xvfb

# peak FILE [sox effects]: the largest sample, 0..1.
peak() {
    local file=$1
    shift
    sox -t raw -r 48000 -e signed -b 16 -c 1 "$file" -n "$@" stat 2>&1 |
        awk -F: '/^Maximum amplitude/ { gsub(/ /, "", $2); print $2 }'
}
louder() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

report=""
for signal in TERM INT; do
    sound="$WORK/sound-$signal.raw"
    use_environment SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound"
    start_shown pictures
    wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
    type_key a
    wait_trace 'outtextxy 0 220 '
    type_key $FARMER
    wait_trace_count ' tone_on ' 20
    since=$(date +%s%N)
    kill "-$signal" "$PROGRAM_PID"
    wait_end "$since"
    [ "$STATUS" = 1 ] || fail "SIG$signal in a song: exit status $STATUS, expected 1"
    [ "$(grep -c ' read_key ' "$WORK/run/trace")" = 2 ] || fail "SIG$signal: the song did not stop"
    [ -s "$sound" ] || fail "SIG$signal: no sound was written"
    song=$(peak "$sound")
    louder "$song" 0.2 || fail "SIG$signal: the song was never heard (peak $song)"
    last=$(peak "$sound" trim -0.003)
    louder 0.01 "$last" || fail "SIG$signal: the speaker still sounds at the end (peak $last)"
    # Whether a tone or a rest was cut short, from the last speaker call.
    cut=$(awk '$2 == "tone_on" { s = "a tone" } $2 == "tone_off" { s = "a rest" } END { print s }' \
        "$WORK/run/trace")
    report+=" SIG$signal in $cut: ended in $ELAPSED_MS ms;"
done

echo "fault_signals: 2 passed, 0 failed (measured:$report)"
