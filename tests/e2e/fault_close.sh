# The window closed while a song plays and while its sound clip plays: the
# program ends at once with status 1, and the clip's player goes with it.
# The time from the close request to the end is printed, not judged.
source "$(dirname "$0")/fault_lib.bash"
start_xvfb
build_closer

# In the middle of FARMER, the longest song, while it sounds.
start_shown pictures
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a
wait_trace 'outtextxy 0 220 '
type_key $FARMER
wait_trace_count ' tone_on ' 20
since=$(date +%s%N)
close_window
wait_end "$since"
[ "$STATUS" = 1 ] || fail "closed in a song: exit status $STATUS, expected 1"
[ "$(grep -c ' read_key ' "$WORK/run/trace")" = 2 ] || fail "closed in a song: the song did not stop"
in_song=$ELAPSED_MS

# During HICKORY's clip: the command processor (/bin/sh) runs the real
# player, which plays the bell for about 2 s.
start_shown pictures
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a
wait_trace 'outtextxy 0 220 '
type_key $HICKORY
wait_trace ' run_command "plany.exe bell.wav"'
player=""
for i in $(seq 100); do
    shell=$(pgrep -P "$PROGRAM_PID" -f 'plany.exe bell.wav' | head -1 || true)
    [ -n "$shell" ] && player=$(pgrep -P "$shell" | head -1 || true)
    [ -n "$player" ] && break
    sleep 0.02
done
# A command processor that runs the line in its own place is the player.
[ -n "$player" ] || player=$shell
[ -n "$player" ] || fail "the clip player never started"
since=$(date +%s%N)
close_window
wait_end "$since"
[ "$STATUS" = 1 ] || fail "closed in a clip: exit status $STATUS, expected 1"
alive "$player" && fail "closed in a clip: the clip player (pid $player) outlived the program"
in_clip=$ELAPSED_MS

echo "fault_close: 2 passed, 0 failed (measured from the close request to the end:" \
    "in a song $in_song ms, in a clip $in_clip ms)"
