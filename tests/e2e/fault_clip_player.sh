# HICKORY's clip ("plany.exe bell.wav") when the player is missing, fails,
# takes its time or never ends, and when COMSPEC names no program: the song
# waits for the command as long as it runs and then goes on to its end;
# while it waits the window stays alive, and closing it ends the program
# and the player at once (the time is printed, not judged).
source "$(dirname "$0")/fault_lib.bash"
start_xvfb
build_closer

# A copy of the program in a directory of its own, where the stand-in
# players go; nothing else on PATH has a player.
mkdir -p "$WORK/bin"
cp "$STAGE/lullopy" "$WORK/bin/"
LULLOPY=$WORK/bin/lullopy
export PATH=/usr/bin:/bin
player() { # BODY: the stand-in player's script
    rm -f "$WORK/bin/plany.exe"
    [ -n "$1" ] || return 0
    printf '#!/bin/sh\n%s\n' "$1" >"$WORK/bin/plany.exe"
    chmod +x "$WORK/bin/plany.exe"
}

start_hickory() {
    start_shown pictures
    wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
    type_key a
    wait_trace 'outtextxy 0 220 '
    type_key $HICKORY
    wait_trace ' run_command "plany.exe bell.wav"'
}

# hickory_to_the_end WHAT: the song goes on after the clip to its prompt;
# k and q end the program. Leaves the milliseconds the song stood still
# for the command in $WAITED.
hickory_to_the_end() {
    wait_trace_count 'outtextxy 220 440 "PRESS ANY KEY."' 2
    type_key k
    wait_trace 'read_key 107'
    type_key q
    expect_status 1 "$1"
    WAITED=$(awk '$2 == "run_command" { t = $1; getline; print $1 - t; exit }' "$WORK/run/trace")
    awk '$2 == "run_command" { after = 1 } after && $2 == "tone_on" { n++ } END { exit !(n > 10) }' \
        "$WORK/run/trace" || fail "$1: the song did not go on after the clip"
}

player ''
start_hickory
hickory_to_the_end "player missing"

player 'echo "plany: cannot play $1" >&2; exit 1'
start_hickory
hickory_to_the_end "player failing"

player 'sleep 3'
start_hickory
hickory_to_the_end "player taking 3 s"
[ "$WAITED" -ge 3000 ] || fail "player taking 3 s: the song waited only $WAITED ms"

# A player that never ends: the window is closed 1 s into the wait. The
# sleep is the player's own child, as a shell's command would be.
player 'sleep 600; echo done'
start_hickory
sleep 1
# The command processor, the player it runs, and the player's sleep.
sleeper=$PROGRAM_PID
for pattern in 'plany.exe bell.wav' 'plany.exe' '^sleep 600$'; do
    sleeper=$(pgrep -P "$sleeper" -f "$pattern" | head -1 || true)
    [ -n "$sleeper" ] || fail "the hanging player did not start ($pattern)"
done
since=$(date +%s%N)
close_window
wait_end "$since"
[ "$STATUS" = 1 ] || fail "closed while the player hangs: exit status $STATUS, expected 1"
alive "$sleeper" && fail "closed while the player hangs: the player's sleep (pid $sleeper) lives on"
closed=$ELAPSED_MS

player ''
export COMSPEC=/nonexistent/command-processor
start_hickory
hickory_to_the_end "COMSPEC names no program"
unset COMSPEC

echo "fault_clip_player: 5 passed, 0 failed (measured: closed while the player hangs," \
    "ended in $closed ms)"
