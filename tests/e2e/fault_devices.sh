# Devices that are not there. No sound card (SDL_AUDIODRIVER names no
# driver): the program says so in one line on stderr and plays a song
# silently to its end. No display at all (DISPLAY unset, no video driver
# named): the graphics library's message on stdout and status 255, however
# SDL's own choice of drivers goes.
source "$(dirname "$0")/fault_lib.bash"

start_xvfb
use_environment SDL_AUDIODRIVER=nonexistent
start_shown pictures
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a
wait_trace 'outtextxy 0 220 '
type_key $LONDON
wait_trace_count 'outtextxy 220 440 "PRESS ANY KEY."' 2
type_key k
wait_trace 'read_key 107'
type_key q
expect_status 1 "no sound card"
grep -q ' tone_on ' "$WORK/run/trace" || fail "no sound card: the song played no tune"
[ "$(grep -c '' "$WORK/run/stderr")" = 1 ] && grep -q 'no sound' "$WORK/run/stderr" ||
    fail "no sound card: stderr was [$(cat "$WORK/run/stderr")], expected one line"

mkdir -p "$WORK/nodisplay"
status=0
(cd "$WORK/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 30 "$STAGE/lullopy" >stdout 2>stderr </dev/null) || status=$?
[ "$status" = 255 ] || fail "no display: exit status $status, expected 255 (124: it hung): $(cat "$WORK/nodisplay/stderr")"
[ "$(cat "$WORK/nodisplay/stdout")" = "BGI Error: Graphics not initialized (use 'initgraph')" ] ||
    fail "no display: stdout was [$(cat "$WORK/nodisplay/stdout")]"

echo "fault_devices: 2 passed, 0 failed"
