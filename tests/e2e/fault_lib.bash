# Shared by the fault scripts, on top of xvfb_lib.bash: the program run with
# more of its environment chosen, waiting for the Nth time the trace shows
# something, and the time the program takes to end.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.bash"

# use_environment NAME=VALUE...: start_program runs the staged program with
# these set too (they win over start_program's own SDL_AUDIODRIVER=dummy).
use_environment() {
    local wrapper="$WORK/lullopy-in-env"
    {
        echo '#!/usr/bin/env bash'
        printf 'exec env'
        printf ' %q' "$@" "$STAGE/lullopy"
        echo
    } >"$wrapper"
    chmod +x "$wrapper"
    LULLOPY=$wrapper
}

# start_shown [pictures]: start_program, then waits until the window is
# mapped, so that the keys typed next reach it.
start_shown() {
    start_program "$@"
    timeout 20 xdotool search --sync --onlyvisible --name '^Lullopy$' >/dev/null 2>&1 ||
        fail "the Lullopy window was never shown"
}

# wait_end SINCE: waits for the program to end (a program still running
# after 30 s has hung, and fails the test), then sets STATUS to its exit
# status and ELAPSED_MS to the milliseconds since SINCE (date +%s%N).
wait_end() {
    local since=$1 dog who="" now
    sleep 30 &
    dog=$!
    STATUS=0
    wait -n -p who "$PROGRAM_PID" "$dog" || STATUS=$?
    now=$(date +%s%N)
    [ "$who" = "$PROGRAM_PID" ] || fail "the program did not end within 30 s"
    kill "$dog" 2>/dev/null || true
    wait "$dog" 2>/dev/null || true
    PROGRAM_PID=""
    ELAPSED_MS=$(((now - since) / 1000000))
}

# alive PID: the process exists and is not a zombie waiting to be reaped.
alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Menu keys of the songs used here.
FARMER=2 HICKORY=3 LONDON=7
