# The command processor under the real program: HICKORY's clip goes to
# $COMSPEC as "-c LINE" with the program's directory first on PATH, and
# closing the window while the command runs ends the command and the program.
source "$(dirname "$0")/xvfb_lib.bash"
start_xvfb
build_closer

# A command processor that notes how it was called, then takes its time.
cat >"$WORK/shell" <<SHELL
#!/bin/sh
printf '%s\n' "\$\$" "\$1" "\$2" "\$PATH" > "$WORK/called.tmp"
mv "$WORK/called.tmp" "$WORK/called"
exec sleep 60
SHELL
chmod +x "$WORK/shell"
export COMSPEC="$WORK/shell"

start_program pictures
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a 3
for i in $(seq 300); do
    [ -f "$WORK/called" ] && break
    running || fail "the program ended before running the clip"
    sleep 0.1
done
[ -f "$WORK/called" ] || fail "the command processor was never run"
child=$(sed -n 1p "$WORK/called")
[ "$(sed -n 2p "$WORK/called")" = "-c" ] || fail "no -c for the command processor"
[ "$(sed -n 3p "$WORK/called")" = "plany.exe bell.wav" ] || fail "command line was $(sed -n 3p "$WORK/called")"
path=$(sed -n 4p "$WORK/called")
[ "${path%%:*}" = "$(cd "$STAGE" && pwd -P)" ] || fail "PATH starts with ${path%%:*}, not the program's directory"

close_window
expect_status 1 "window closed while the clip ran"
kill -0 "$child" 2>/dev/null && fail "the command processor outlived the program"

echo "xvfb_command: 1 passed, 0 failed"
