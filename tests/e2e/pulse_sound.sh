# Where a PulseAudio server runs, the tune goes to it through the server's own
# client (not SDL's driver), at the timer chip's pitches, and a stop signal
# in the middle of a tone lets the server play out the fade rather than cut
# the tone off; where none answers, the program starts all the same, without
# starting one. The server is a
# private one with a null sink, recorded from its monitor.
source "$(dirname "$0")/xvfb_lib.bash"
source "$(dirname "$0")/../../scripts/private-pulse.bash"
for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || fail "$tool is needed (pulseaudio, pulseaudio-utils)"
done

PULSE_PID=""
RECORDER_PID=""
stop_pulse() {
    [ -n "$RECORDER_PID" ] && kill "$RECORDER_PID" 2>/dev/null || true
    [ -n "$PULSE_PID" ] && kill "$PULSE_PID" 2>/dev/null || true
    cleanup
}
trap stop_pulse EXIT

start_xvfb
start_private_pulse "$WORK/pulse" song ||
    { cat "$WORK/pulse/pulse.log" >&2; fail "the PulseAudio server did not start"; }

# Runs the program with no SDL_AUDIODRIVER, as people do.
start_with_server() {
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    (
        cd "$WORK/run"
        exec env -u SDL_AUDIODRIVER LULLOPY_TRACE="$WORK/run/trace" LULLOPY_DEBUG_TIMING=1 \
            "$LULLOPY" >"$WORK/run/stdout" 2>"$WORK/run/stderr" </dev/null
    ) &
    PROGRAM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Lullopy$' 2>/dev/null | head -1) || true
    [ -n "$WINDOW" ] || fail "no Lullopy window appeared"
}

start_recorder song "$WORK/sound.raw"

start_with_server
grep -q '^lullopy: sound through PulseAudio$' "$WORK/run/stderr" ||
    fail "the sound did not go through PulseAudio's client"
wait_trace '"PRESS ANY KEY\."'
type_key a
wait_trace 'Q  QUIT'
type_key 5
end_song_and_quit
sleep 0.5
cp "$WORK/sound.raw" "$WORK/song.raw"

# Timing depends on the machine's load; the tones heard and their pitches
# don't. The analyser gives up (status 2) when the recording's sounds are not
# the trace's.
python3 "$(dirname "$0")/../../tools/measure-timing/analyse_timing.py" --name JACKJILL --steady-device \
    --sound "$WORK/song.raw" --trace "$WORK/run/trace" --stderr "$WORK/run/stderr" \
    >"$WORK/analysis" 2>&1 || [ $? = 1 ] || { cat "$WORK/analysis" >&2; fail "the recording is not the song"; }
cat "$WORK/analysis"
grep -q "every pitch is .* within 100 ppm: met" "$WORK/analysis" || fail "a tone was off its pitch"

# SIGTERM in Farmer's tune (mostly tones, few rests).
start_with_server
wait_trace '"PRESS ANY KEY\."'
type_key a
wait_trace 'Q  QUIT'
type_key 2
wait_trace_count ' tone_on ' 20
kill -TERM "$PROGRAM_PID"
expect_status 1 "SIGTERM in a song"
sleep 0.5
kill "$RECORDER_PID"
wait "$RECORDER_PID" 2>/dev/null || true
RECORDER_PID=""
# The loudest sample of all and of the last millisecond of sound.
read -r loudest last < <(od -An -v -td2 -w2 "$WORK/sound.raw" | awk '
    { a = $1 < 0 ? -$1 : $1; if (a > loudest) loudest = a; if (a) { end = NR } s[NR % 48] = a }
    a && NR == end { tail = 0; for (i in s) if (s[i] > tail) tail = s[i] }
    END { print loudest + 0, tail + 0 }')
echo "after SIGTERM: the last millisecond of sound peaks at $last of $loudest"
[ $((last * 2)) -lt "$loudest" ] || fail "SIGTERM cut the tone off (last millisecond at $last of $loudest)"

# No server: the program starts (silent, or through another of SDL's
# drivers) and quits as usual.
kill "$PULSE_PID"
wait "$PULSE_PID" 2>/dev/null || true
PULSE_PID=""
servers=$(pgrep -c -u "$(id -u)" -x pulseaudio || true)
start_with_server
grep -q 'sound through PulseAudio' "$WORK/run/stderr" && fail "PulseAudio's client claimed a server that is gone"
wait_trace '"PRESS ANY KEY\."'
type_key a
wait_trace 'Q  QUIT'
type_key q
expect_status 1 "q at the menu, with no server"
[ "$(pgrep -c -u "$(id -u)" -x pulseaudio || true)" = "$servers" ] || fail "a sound server was started"

echo "pulse_sound: 3 passed, 0 failed"
