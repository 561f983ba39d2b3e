# Without a display the real program must not wait for keys in a window no
# one can see: SDL's invisible fallback drivers don't count, graphics fail to
# start and the first drawing call ends the program with status 255.
set -euo pipefail
: "${STAGE:?STAGE must name the directory that holds lullopy}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
# x11 fails without DISPLAY; SDL then falls back to the offscreen driver.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11,offscreen SDL_AUDIODRIVER=dummy \
    timeout 30 "$STAGE/lullopy" >stdout 2>stderr </dev/null || status=$?
if [ "$status" != 255 ]; then
    echo "FAIL: exit status $status, expected 255" >&2
    cat stdout stderr >&2
    exit 1
fi
grep -q 'Graphics not initialized' stdout || { echo "FAIL: no graphics error on stdout" >&2; exit 1; }
[ "$(wc -l <stderr)" -le 1 ] || { echo "FAIL: more than one line on stderr:" >&2; cat stderr >&2; exit 1; }
echo "no_display: 1 passed, 0 failed"
