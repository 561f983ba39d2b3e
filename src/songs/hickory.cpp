// Hickory dickory dock: a drawn mouse climbs the clock before the tune, the
// clock strikes one with a recorded bell after row 3, and the mouse runs down
// a freshly drawn clock before the last row.
#include "platform/bgi.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// The mouse offset: how far the climbing mouse stands above its start, or the
// descending one below its start.
static int m = 0;

// The climbing mouse, head up.
static void mouse_up() {
    setcolor(7);
    circle(119, 201 - m, 1);
    setcolor(6);
    circle(120, 207 - m, 3);
    setfillstyle(1, 6);
    floodfill(120, 207 - m, 6);
    circle(126, 208 - m, 4);
    floodfill(126, 208 - m, 6);
    fillellipse(119, 228 - m, 5, 14);
    rectangle(118, 211 - m, 119, 213 - m);
    line(117, 205 - m, 119, 203 - m);
    line(119, 203 - m, 121, 205 - m);
    setcolor(1);
    line(121, 204 - m, 124, 201 - m);
    line(124, 201 - m, 126, 201 - m);
    line(126, 201 - m, 128, 203 - m);
    line(128, 203 - m, 125, 203 - m);
    line(125, 203 - m, 123, 205 - m);
    line(123, 205 - m, 122, 205 - m);
    setfillstyle(1, 1);
    floodfill(123, 203 - m, 1);
    setcolor(6);
    setlinestyle(0, 0, 3);
    line(120, 242 - m, 124, 250 - m);
    moveto(124, 250 - m);
    lineto(132, 256 - m);
    setlinestyle(0, 0, 1);
    moveto(132, 256 - m);
    lineto(136, 257 - m);
    lineto(138, 260 - m);
}

// The legs draw in colour 6, which the body leaves set.
static void mouse_up_legs_a() {
    setlinestyle(0, 0, 3);
    line(109, 215 - m, 115, 222 - m);
    line(109, 228 - m, 115, 235 - m);
    setlinestyle(0, 0, 1);
}

static void mouse_up_legs_b() {
    setlinestyle(0, 0, 3);
    line(109, 221 - m, 115, 221 - m);
    line(109, 235 - m, 115, 235 - m);
    setlinestyle(0, 0, 1);
}

// A black bar, not the clock: the climb leaves a black trail.
static void erase_mouse_up() {
    setfillstyle(1, 0);
    setcolor(0);
    bar(109, 199 - m, 139, 261 - m);
}

// The descending mouse, head down.
static void mouse_down() {
    setcolor(7);
    circle(117, 100 + m, 1);
    setcolor(6);
    circle(117, 92 + m, 5);
    setfillstyle(1, 6);
    floodfill(117, 92 + m, 6);
    setcolor(1);
    circle(123, 95 + m, 4);
    setfillstyle(1, 1);
    floodfill(123, 95 + m, 1);
    setfillstyle(1, 6);
    setcolor(6);
    line(115, 96 + m, 117, 98 + m);
    line(117, 98 + m, 119, 96 + m);
    circle(124, 91 + m, 4);
    floodfill(124, 91 + m, 6);
    fillellipse(116, 72 + m, 5, 15);
    rectangle(115, 86 + m, 116, 88 + m);
    setcolor(6);
    setlinestyle(0, 0, 3);
    line(117, 58 + m, 122, 50 + m);
    moveto(122, 50 + m);
    lineto(128, 45 + m);
    setlinestyle(0, 0, 1);
    moveto(128, 45 + m);
    lineto(134, 43 + m);
    lineto(136, 40 + m);
    putpixel(117, 94 + m, 0);
}

static void mouse_down_legs_a() {
    setlinestyle(0, 0, 3);
    line(112, 68 + m, 110, 70 + m);
    line(112, 81 + m, 110, 83 + m);
    setlinestyle(0, 0, 1);
}

static void mouse_down_legs_b() {
    setlinestyle(0, 0, 3);
    line(112, 68 + m, 110, 68 + m);
    line(112, 81 + m, 110, 81 + m);
    setlinestyle(0, 0, 1);
}

static void erase_mouse_down() {
    setfillstyle(1, 0);
    setcolor(0);
    bar(109, 39 + m, 137, 102 + m);
}

// Seventeen frames of 150 ms, legs alternating; the mouse stays at the top.
static void climb() {
    for (m = 0; m <= 160; m += 10) {
        mouse_up();
        if (m % 20 == 0)
            mouse_up_legs_a();
        else
            mouse_up_legs_b();
        wait_ms(150);
        erase_mouse_up();
    }
    mouse_up();
    mouse_up_legs_a();
}

// The same run downwards; the last mouse stands with the legs of pose b.
static void descent() {
    for (m = 0; m <= 160; m += 10) {
        mouse_down();
        if (m % 20 == 0)
            mouse_down_legs_a();
        else
            mouse_down_legs_b();
        wait_ms(150);
        erase_mouse_down();
    }
    mouse_down();
    mouse_down_legs_b();
}

static void print_hickory_lyrics() {
    settextstyle(2, 0, 7);
    TextCursor = {80, 340};
    setcolor(15);
    print_lyrics({
        "Hick    o     ry   dick    or     y    dock",
        "The   mouse  ran    up    the  clock",
        "The   clock  struck one",
        "The   mouse  ran   down",
        "Hick    o     ry   dick    or     y    dock",
    });
}

static SongScript build_hickory() {
    SongScript song;
    song.act([] {
        m = 0;
        clearviewport();
        print_hickory_lyrics();
    });
    song.cues("pic clock.bgi (0,0)");
    song.act(climb);

    song.row(340, "75..525 step 75 (7)",
             "75: 440/200 ; 150: 466/200 ; 225: 523/200 ; 300: 466/200 ; 375: 440/200 ; "
             "450: 392/200 ; 525: 440/600");
    song.cues("rest 400");
    song.row(360, "75..450 step 75 (6)",
             "75: 440/200 ; 150: 440/400 ; 225: 523/200 ; 300: 466/200 · rest 200 ; "
             "375: 392/400 ; 450: 466/200 · rest 200");
    song.cues("rest 400");
    song.row(380, "75..300 step 75 (4)",
             "75: 440/200 ; 150: 440/400 ; 225: 440/200 ; 300: 523/400");
    // The 523 Hz of the stroke sounds on over the bell until the player returns.
    song.cues("clip \"plany.exe bell.wav\" · silence");
    song.row(400, "75..300 step 75 (4)",
             "75: 523/200 ; 150: 466/200 · rest 200 ; 225: 466/200 ; 300: 584/600");
    song.cues("silence");
    song.act([] {
        clearviewport();
        print_hickory_lyrics();
    });
    // Drawn at the origin the first showing left.
    song.cues("pic clock.bgi");
    song.act(descent);
    song.cues("silence");
    song.row(420, "75..525 step 75 (7)",
             "75: 523/200 ; 150: 584/200 ; 225: 523/200 ; 300: 466/200 ; 375: 440/200 ; "
             "450: 392/200 ; 525: 349/200");
    return song;
}

const SongScript& hickory_script() {
    static const SongScript song = build_hickory();
    return song;
}

}  // namespace lullopy
