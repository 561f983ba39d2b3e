# The ways out of the real program under a private X server: Esc at the title,
# q at the menu, the window's close button at the menu, and SIGTERM.
source "$(dirname "$0")/xvfb_lib.bash"
start_xvfb
build_closer

start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key Escape
expect_status 1 "Esc at the title"
expect_stdout '' "Esc at the title"

start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key space
wait_trace 'outtextxy 0 220 '
type_key q
expect_status 1 "q at the menu"
expect_stdout '' "q at the menu"

start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
type_key space
wait_trace 'outtextxy 0 220 '
close_window
expect_status 1 "window closed at the menu"
expect_stdout '' "window closed at the menu"

start_program
wait_trace 'outtextxy 220 440 "PRESS ANY KEY."'
kill -TERM "$PROGRAM_PID"
expect_status 1 "SIGTERM at the title"

echo "xvfb_quit: 4 passed, 0 failed"
