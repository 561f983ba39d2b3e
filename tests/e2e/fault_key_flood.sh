# Ten thousand keys typed at the real window while a song plays: at most 15
# wait, the rest are dropped. The flood is LONDON's own key, 7, so each pair
# of waiting keys answers the end prompt and plays the song again: 15 of
# them make seven more plays and answer the last prompt, and then the menu
# waits for a key of its own (q). How soon each prompt was answered is
# printed from the trace, not judged.
source "$(dirname "$0")/fault_lib.bash"
start_xvfb

start=$(date +%s%N)
start_shown pictures
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a
wait_trace 'outtextxy 0 220 '
type_key $LONDON
wait_trace "read_key 55"
xdotool type --delay 0 "$(printf '7%.0s' $(seq 10000))" || fail "xdotool could not type the flood"
typed_ms=$((($(date +%s%N) - start) / 1000000))

first_prompt() { awk '/outtextxy 220 440 "PRESS ANY KEY."/ && ++n == 2 { print $1; exit }' "$WORK/run/trace"; }
wait_trace_count 'outtextxy 220 440 "PRESS ANY KEY."' 2
if [ "$typed_ms" -ge "$(first_prompt)" ]; then
    # Keys still typed after the song ended would fill the type-ahead again.
    echo "fault_key_flood: typing the flood outlasted the song ($typed_ms ms); nothing to judge" >&2
    type_key Escape
    expect_status 1 "the flood"
    echo "fault_key_flood: 0 passed, 0 failed (skipped)"
    exit 0
fi
# The menu after the last play, then a moment to show that nothing else waits.
wait_trace_count 'outtextxy 0 220 ' 9 120
sleep 1
[ "$(grep -c ' read_key 55' "$WORK/run/trace")" = 16 ] ||
    fail "the flood: $(grep -c ' read_key 55' "$WORK/run/trace") reads of 7, want 1 and 15 waiting"
type_key q
expect_status 1 "the flood"
answered=$(awk '/outtextxy 220 440 "PRESS ANY KEY."/ { t = $1 } $2 == "read_key" && t != "" { printf "%s%d", sep, $1 - t; sep = " "; t = "" }' \
    "$WORK/run/trace")
echo "fault_key_flood: 1 passed, 0 failed (typed in $typed_ms ms from the start; prompts answered" \
    "after (ms): $answered)"
