# Shared by the end-to-end scripts: a private X server, the real program run
# in it from an empty directory, and ways to type at it and close its window.
# Every wait has a timeout, so a broken build fails instead of hanging.
#
# Needs STAGE (the directory holding lullopy), Xvfb, xdotool and a C compiler
# with the X11 headers (for closing the window as a window manager would).

set -euo pipefail

: "${STAGE:?STAGE must name the directory that holds lullopy}"
LULLOPY="$STAGE/lullopy"
[ -x "$LULLOPY" ] || { echo "no program at $LULLOPY" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=""
PROGRAM_PID=""

cleanup() {
    # The program is our own child and not yet waited for, so its id is
    # still its own.
    [ -n "$PROGRAM_PID" ] && kill -KILL "$PROGRAM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in stdout stderr trace; do
        [ -f "$WORK/run/$f" ] && { echo "--- $f" >&2; tail -20 "$WORK/run/$f" >&2; }
    done
    exit 1
}

# Starts Xvfb on a display it picks itself (-displayfd), so parallel tests
# never collide.
start_xvfb() {
    local fifo="$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fifo" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -s "$fifo" ] || fail "Xvfb gave no display"
    export DISPLAY=":$(head -1 "$fifo")"
}

# A tiny client that asks a window to close the way a window manager's close
# button does (WM_DELETE_WINDOW), rather than destroying it.
build_closer() {
    cat >"$WORK/close_window.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    Window w = (Window)strtoul(argv[1], NULL, 0);
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XCloseDisplay(d);
    return 0;
}
EOF
    ${CC:-cc} -o "$WORK/close_window" "$WORK/close_window.c" -lX11 || fail "can't build the window closer"
}

# Runs the program in the background from a fresh empty directory, silent,
# with its trace written beside its output. "start_program pictures" puts the
# staged pictures in that directory first, for the songs that show them.
start_program() {
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    if [ "${1:-}" = pictures ]; then
        ln -s "$STAGE"/*.bgi "$WORK/run/" || fail "no pictures in $STAGE"
    fi
    (
        cd "$WORK/run"
        exec env SDL_AUDIODRIVER=dummy LULLOPY_TRACE="$WORK/run/trace" \
            "$LULLOPY" >"$WORK/run/stdout" 2>"$WORK/run/stderr" </dev/null
    ) &
    PROGRAM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Lullopy$' 2>/dev/null | head -1) || true
    [ -n "$WINDOW" ] || fail "no Lullopy window appeared"
}

running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Waits until the trace has a line matching the pattern (the program has got
# that far), at most 20 s.
wait_trace() {
    local i
    for i in $(seq 200); do
        grep -qE "$1" "$WORK/run/trace" 2>/dev/null && return 0
        running || break
        sleep 0.1
    done
    fail "the trace never showed: $1"
}

# wait_trace_count PATTERN N [SECONDS]: waits (at most SECONDS, 60 when not
# given) until the trace has N lines matching the pattern.
wait_trace_count() {
    local i
    for i in $(seq $((${3:-60} * 10))); do
        [ "$(grep -cE "$1" "$WORK/run/trace" 2>/dev/null)" -ge "$2" ] && return 0
        running || break
        sleep 0.1
    done
    fail "the trace never showed $2 of: $1"
}

# After a song: waits for its closing prompt, answers it, and quits at the
# menu it comes back to.
end_song_and_quit() {
    wait_trace_count '"PRESS ANY KEY\."' 2
    type_key a
    wait_trace_count 'Q  QUIT' 2 10
    type_key q
    expect_status 1 "q at the menu"
}

# Types keys (xdotool key names) at the program's window.
type_key() {
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    xdotool key --clearmodifiers "$@" || fail "xdotool could not type $*"
}

close_window() {
    "$WORK/close_window" "$WINDOW" || fail "can't ask the window to close"
}

# Waits for the program to end (at most 30 s) and checks its exit status.
expect_status() {
    local i
    for i in $(seq 300); do
        running || break
        sleep 0.1
    done
    running && fail "$2: the program did not end"
    local got=0
    wait "$PROGRAM_PID" || got=$?
    PROGRAM_PID=""
    [ "$got" = "$1" ] || fail "$2: exit status $got, expected $1"
}

expect_stdout() {
    local got
    got=$(od -An -c "$WORK/run/stdout" | tr -s ' ')
    local want
    want=$(printf '%b' "$1" | od -An -c | tr -s ' ')
    [ "$got" = "$want" ] || fail "$2: stdout was [$got], expected [$want]"
}
