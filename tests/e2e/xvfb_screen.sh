# What the real program's window shows, pixel for pixel: the same screen as
# lullopy-sim's at the end of a song (drawn into the window one changed
# rectangle at a time), at the scale LULLOPY_SCALE asks for, centred with
# black borders when the window is not a whole number of screens, also in
# full screen; and a bad setting is named on stderr with the default used.
source "$(dirname "$0")/xvfb_lib.bash"
start_xvfb
build_closer

# check_window WINDOW EXPECTED.png [SCALE]: every pixel of the window is the
# screen's pixel at the largest whole-number scale that fits (or SCALE),
# centred, and black around it.
cat >"$WORK/check_window.c" <<'EOF'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, argv[2])) { fprintf(stderr, "can't read %s\n", argv[2]); return 2; }
    png.format = PNG_FORMAT_RGB;
    unsigned char* want = malloc(PNG_IMAGE_SIZE(png));
    if (!want || !png_image_finish_read(&png, NULL, want, 0, NULL)) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window w = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 2;
    XImage* im = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!im) return 2;
    int sw = (int)png.width, sh = (int)png.height;
    int s = a.width / sw < a.height / sh ? a.width / sw : a.height / sh;
    if (s < 1) s = 1;
    if (argc > 3 && atoi(argv[3]) != s) {
        printf("window %dx%d is not at scale %s\n", a.width, a.height, argv[3]);
        return 1;
    }
    int ox = (a.width - sw * s) / 2, oy = (a.height - sh * s) / 2;
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            unsigned long got = XGetPixel(im, x, y) & 0xffffff, expected = 0;
            int px = x - ox, py = y - oy;
            if (px >= 0 && py >= 0 && px < sw * s && py < sh * s) {
                const unsigned char* p = want + 3 * ((py / s) * sw + px / s);
                expected = (unsigned long)p[0] << 16 | p[1] << 8 | p[2];
            }
            if (got != expected) {
                printf("window %dx%d scale %d at %d,%d: pixel %d,%d is %06lx, not %06lx\n",
                       a.width, a.height, s, ox, oy, x, y, got, expected);
                return 1;
            }
        }
    }
    printf("window %dx%d scale %d at %d,%d\n", a.width, a.height, s, ox, oy);
    return 0;
}
EOF
${CC:-cc} -o "$WORK/check_window" "$WORK/check_window.c" -lX11 -lpng || fail "can't build the window checker"

# Like start_program, with settings for the program in the environment.
start_with() {
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    (
        cd "$WORK/run"
        exec env SDL_AUDIODRIVER=dummy LULLOPY_TRACE="$WORK/run/trace" "$@" \
            "$LULLOPY" >"$WORK/run/stdout" 2>"$WORK/run/stderr" </dev/null
    ) &
    PROGRAM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --name '^Lullopy$' 2>/dev/null | head -1) || true
    [ -n "$WINDOW" ] || fail "no Lullopy window appeared"
}

# Waits until the trace has a second line matching the pattern.
wait_trace_again() {
    local i
    for i in $(seq 600); do
        [ "$(grep -cE "$1" "$WORK/run/trace" 2>/dev/null || true)" -ge 2 ] && return 0
        running || break
        sleep 0.1
    done
    fail "the trace never showed $1 twice"
}

# Frames go up at most the sound's latency after they are drawn.
settle() { sleep 0.5; }

expect_window() {
    local got
    got=$("$WORK/check_window" "$WINDOW" "$@") || fail "$got"
}

(cd "$WORK" && "$STAGE/lullopy-sim" --keys "" --screenshot title.png >/dev/null 2>&1) || true
(cd "$WORK" && "$STAGE/lullopy-sim" --keys "a 1" --screenshot baa.png >/dev/null 2>&1) || true
[ -s "$WORK/title.png" ] && [ -s "$WORK/baa.png" ] || fail "lullopy-sim made no screenshots"

# A whole song at the scale asked for: the end of BAA (a picture, the lyric
# rows, the bar walked along them) as lullopy-sim has it; then a window
# resized to no whole number of screens shows it at scale 1, centred.
start_with LULLOPY_SCALE=2
wait_trace '"PRESS ANY KEY\."'
type_key a
wait_trace 'Q  QUIT'
type_key 1
wait_trace_again '"PRESS ANY KEY\."'
settle
expect_window "$WORK/baa.png" 2
xdotool windowsize "$WINDOW" 1000 700
settle
expect_window "$WORK/baa.png" 1
close_window
expect_status 1 "window closed"
[ -s "$WORK/run/stderr" ] && fail "a good scale was complained about: $(cat "$WORK/run/stderr")"

# LULLOPY_SCALE=1 on a screen that would take 2.
start_with LULLOPY_SCALE=1
wait_trace '"PRESS ANY KEY\."'
settle
expect_window "$WORK/title.png" 1
close_window
expect_status 1 "window closed"

# Full screen from the start: the screen (1280 x 1024) takes scale 2 with
# black bands above and below. This X server has no window manager, so the
# test resizes the window to the screen as a manager would.
start_with LULLOPY_FULLSCREEN=1
wait_trace '"PRESS ANY KEY\."'
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 1280 1024
settle
expect_window "$WORK/title.png" 2
got=$("$WORK/check_window" "$WINDOW" "$WORK/title.png")
[ "$got" = "window 1280x1024 scale 2 at 0,32" ] || fail "full screen: $got"
close_window
expect_status 1 "window closed"

# A bad value: one line naming the setting and the default, and the program
# goes on with the default (the largest scale that fits: 2).
start_with LULLOPY_SCALE=big LULLOPY_VOLUME=loud
wait_trace '"PRESS ANY KEY\."'
settle
expect_window "$WORK/title.png" 2
close_window
expect_status 1 "window closed"
[ "$(grep -c 'LULLOPY_SCALE="big".*largest' "$WORK/run/stderr")" = 1 ] ||
    fail "no line about LULLOPY_SCALE: $(cat "$WORK/run/stderr")"
[ "$(grep -c 'LULLOPY_VOLUME="loud".*using 25' "$WORK/run/stderr")" = 1 ] ||
    fail "no line about LULLOPY_VOLUME: $(cat "$WORK/run/stderr")"

echo "xvfb_screen: 5 passed, 0 failed"
