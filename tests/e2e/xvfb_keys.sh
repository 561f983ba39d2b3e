# The real program under a private X server: keys typed at its window reach
# the title and the menu, and the end sequence prints the last menu key.
source "$(dirname "$0")/xvfb_lib.bash"
start_xvfb
build_closer

# Any key at the title, x at the menu, then the end sequence's key.
start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key a
wait_trace 'outtextxy 0 220 '
type_key x
wait_trace 'read_key 120'
type_key y
expect_status 0 "x at the menu"
expect_stdout '120 x\n' "x at the menu"

# A key without a character gives 0 at the menu; the end sequence takes its
# scan code at once and the program ends without another key.
start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key Return
wait_trace 'outtextxy 0 220 '
type_key Down
expect_status 0 "Down at the menu"
expect_stdout '0 \0\n' "Down at the menu"
grep -q 'read_key 80' "$WORK/run/trace" || fail "Down at the menu: no scan code 80 in the trace"

# Shifted characters come as the characters they type: Shift+3 is '#' (35).
# Alt+Enter is the window's own and never reaches the program.
start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key alt+Return
type_key shift+3
wait_trace 'read_key 35'
grep -q 'read_key 13' "$WORK/run/trace" && fail "Alt+Enter reached the program"
close_window
expect_status 1 "window closed"

echo "xvfb_keys: 3 passed, 0 failed"
