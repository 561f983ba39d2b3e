// Humpty Dumpty: an egg drawn on a wall, sung twice. In the first singing
// the egg falls after row 2 and lies broken, with a recorded boing; the second
// singing starts from the broken egg and runs straight through.
#include <initializer_list>

#include "platform/bgi.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

namespace {
// A screen position, kept a plain aggregate so that an outline can be written as nested braces and
// passed straight to lineto_through.
struct Point {
    int x, y;
};
}  // namespace

// One lineto to every point in turn, starting from the point of the moveto
// before it.
static void lineto_through(std::initializer_list<Point> points) {
    for (Point p : points) lineto(p.x, p.y);
}

// Both bands are flood fills bounded by colour 4, so each pair of edges must stand before its
// fill. The lines run from x 0 to 639, which leaves no gap at the sides for a fill to escape
// through.
static void humpty_wall() {
    setfillstyle(1, 4);
    setcolor(4);
    line(0, 152, 639, 152);
    line(0, 189, 639, 189);
    floodfill(5, 157, 4);
    // Drawn while colour 4 is still set: it is the lower border of the second fill, which is
    // seeded at y 194 and stops at 189 and 300.
    line(0, 300, 639, 300);
    setfillstyle(1, 12);
    setcolor(12);
    floodfill(5, 194, 4);
}

// The ellipse reaches from y 10 to 190 (100 minus and plus 90) and so overlaps the wall, whose top
// is at 152. The wall has to be drawn first.
static void humpty_face() {
    setfillstyle(1, 15);
    setcolor(15);
    fillellipse(328, 100, 60, 90);
    setcolor(9);
    circle(306, 80, 10);
    circle(345, 80, 10);
    setfillstyle(1, 9);
    setcolor(9);
    // The fill stops only at colour 9, so each seed is the centre of a circle already drawn in 9.
    floodfill(306, 80, 9);
    floodfill(345, 80, 9);
    setfillstyle(1, 0);
    setcolor(0);
    moveto(297, 65);
    lineto_through({{308, 62}, {317, 67}});
    // A fresh moveto, or the next lineto would join the two strokes across the face.
    moveto(332, 70);
    lineto_through({{338, 65}, {348, 65}, {358, 71}});
    fillellipse(325, 102, 5, 11);
    setcolor(12);
    moveto(291, 116);
    lineto_through(
        {{295, 121}, {302, 127}, {312, 134}, {323, 137}, {334, 136}, {348, 132}, {356, 126}});
}

static void humpty_body() {
    setcolor(10);
    moveto(284, 164);
    // The outline ends at (285, 164), one pixel from its start at (284, 164), which is close
    // enough to hold the fill.
    lineto_through({{247, 217},
                    {262, 225},
                    {321, 196},
                    {343, 196},
                    {389, 227},
                    {411, 212},
                    {375, 156},
                    {370, 166},
                    {364, 173},
                    {358, 179},
                    {344, 187},
                    {330, 191},
                    {316, 189},
                    {300, 181},
                    {297, 177},
                    {288, 169},
                    {285, 164}});
    setfillstyle(1, 10);
    // The seed sits in a narrow strip, between the inner edge at y 191 and the lower edge at 196.
    // Only colour 10 stops the fill, so it paints over the egg and wall colours inside the
    // outline.
    floodfill(330, 193, 10);
    setfillstyle(1, 6);
    setcolor(6);
    // The ellipses cut across the outline in colour 6, which does not stop a fill to border 10, so
    // they come after it.
    fillellipse(232, 224, 23, 9);
    fillellipse(418, 225, 23, 9);
}

static void humpty_arms() {
    setcolor(10);
    moveto(269, 78);
    lineto_through({{216, 95}, {216, 105}, {267, 100}, {269, 78}});
    setfillstyle(1, 10);
    floodfill(242, 94, 10);
    moveto(387, 81);
    lineto_through({{447, 95}, {447, 106}, {388, 100}, {387, 81}});
    // Still uses fill colour 10 from the first arm; the style changes to 15 only after both arms
    // are filled.
    floodfill(418, 94, 10);
    setfillstyle(1, 15);
    setcolor(15);
    fillellipse(205, 101, 10, 5);
    fillellipse(459, 100, 10, 5);
}

// The egg in pieces at the foot of the screen; the boing sounds only when it
// has just fallen.
static void broken_humpty() {
    setfillstyle(1, 15);
    setcolor(15);
    moveto(181, 416);
    lineto_through({{145, 398}, {148, 412}, {150, 432}, {157, 436}, {160, 439}, {175, 453},
                    {186, 461}, {197, 465}, {217, 470}, {235, 470}, {254, 466}, {269, 459},
                    {282, 449}, {288, 444}, {269, 450}, {250, 453}, {230, 450}, {226, 431},
                    {204, 439}, {174, 416}, {181, 416}});
    floodfill(185, 440, 15);
    moveto(281, 387);
    lineto_through({{272, 405}, {272, 415}, {290, 443}, {302, 451}, {325, 463}, {346, 468},
                    {380, 473}, {410, 473}, {440, 469}, {463, 464}, {478, 456}, {469, 449},
                    {465, 441}, {443, 457}, {412, 430}, {395, 453}, {379, 431}, {347, 447},
                    {330, 415}, {293, 415}, {281, 387}});
    floodfill(360, 449, 15);
    // This piece does not close itself. Its left side, from (478, 456) back to (464, 441), is the
    // edge of the piece before it, also in colour 15, so that piece must be drawn first.
    moveto(464, 441);
    lineto_through({{460, 428},
                    {480, 428},
                    {488, 443},
                    {504, 435},
                    {509, 450},
                    {528, 441},
                    {537, 449},
                    {550, 415},
                    {575, 432},
                    {569, 445},
                    {561, 454},
                    {549, 462},
                    {539, 466},
                    {525, 469},
                    {510, 469},
                    {499, 466},
                    {485, 461},
                    {478, 456}});
    floodfill(520, 455, 15);
    // The shared edge is retraced in colour 11 only after the fills, since 11 would not stop a
    // fill to border 15.
    setcolor(11);
    moveto(478, 456);
    lineto_through({{470, 450}, {464, 441}});
    setfillstyle(1, 10);
    setcolor(10);
    // Each leg is left open at y 479, where the bottom of the screen holds the fill in.
    moveto(176, 454);
    lineto_through({{165, 444}, {143, 479}});
    line(176, 454, 152, 479);
    floodfill(160, 460, 10);
    moveto(478, 457);
    lineto_through({{458, 467}, {463, 479}});
    line(478, 457, 489, 479);
    floodfill(475, 470, 10);
    setfillstyle(1, 9);
    setcolor(9);
    circle(312, 437, 10);
    floodfill(312, 437, 9);
    setfillstyle(1, 6);
    setcolor(6);
    fillellipse(564, 403, 22, 10);
    // the_fall gets here with the flag at 0 and the sound plays. build_humpty sets the flag to 1
    // before it draws the pieces again, so that drawing is silent.
    if (humpty_fallen == 0) run_command("plany boing.wav");
}

// Style, position and colour are set on each call because the drawings change the colour:
// broken_humpty leaves it at 6. The start at y 300 must match the first row in sing.
static void print_humpty_lyrics() {
    settextstyle(2, 0, 7);
    TextCursor = {0, 300};
    setcolor(15);
    print_lyrics({
        "Hump   ty  Dump   ty  sat   on    a    wall.",
        "Hump   ty  Dump   ty  had   a   great  fall.",
        "All   the  king's hors es   and   all  the  King's  men",
        "Could  n't  put   Hump ty    to   geth  er    a    gain",
    });
}

// Between rows 2 and 3, only while the egg is still whole.
static void the_fall() {
    // sing records this step in both singings; in the second the flag is 1 and the picture is left
    // alone.
    if (humpty_fallen != 0) return;
    // Removes the whole egg but also the wall and the lyrics, so both are put back before the
    // pieces are drawn.
    clearviewport();
    humpty_wall();
    print_humpty_lyrics();
    broken_humpty();
}

static void sing(SongScript& song) {
    song.act(print_humpty_lyrics);
    // The first string gives the x positions and their count, 455 / 65 + 1 = 8, one for each
    // syllable of the line; the second needs an entry for each of them.
    song.row(300, "0..455 step 65 (8)",
             "0: 330/400 ; 65: 392/200 ; 130: 349/400 ; 195: 440/200 ; 260: 392/200 ; "
             "325: 440/200 ; 390: 492/200 ; 455: 523/400");
    song.row(320, "0..455 step 65 (8)",
             "0: 330/400 ; 65: 392/200 ; 130: 349/400 ; 195: 440/200 ; 260: 392/200 ; "
             "325: 330/200 ; 390: 261/200 ; 455: 292/400 · rest 200");
    song.act(the_fall);
    song.row(340, "0..585 step 65 (10)",
             "0: 330/200 ; 65: 330/200 ; 130: 392/200 ; 195: 349/200 ; 260: 349/200 ; "
             "325: 440/200 ; 390: 392/200 ; 455: 440/200 ; 520: 492/200 ; 585: 523/400");
    song.row(360, "0..585 step 65 (10)",
             "0: 523/200 ; 65: 523/200 ; 130: 660/200 ; 195: 584/200 ; 260: 523/200 ; "
             "325: 392/300 ; 390: 523/200 ; 455: 523/200 · 584/200 ; "
             "520: 523/200 · 492/200 ; 585: 523/300");
    // A tone can sound on into the steps after it, so the last one is stopped here.
    song.cues("silence");
}

static SongScript build_humpty() {
    // The draw cues find these functions by name, so a name changed here must change in the cues
    // too.
    SongScript song({
        {"humpty_wall", humpty_wall},
        {"humpty_face", humpty_face},
        {"humpty_body", humpty_body},
        {"humpty_arms", humpty_arms},
        {"broken_humpty", broken_humpty},
    });
    // The flag is still 1 after an earlier playing; without this reset the_fall would do nothing.
    song.act([] {
        clearviewport();
        humpty_fallen = 0;
    });
    song.cues("draw humpty_wall · draw humpty_face · draw humpty_body · draw humpty_arms");
    song.cues("wait 500");
    sing(song);
    // Set after the first singing, which needs 0 for the fall, and before broken_humpty is drawn
    // again.
    song.act([] { humpty_fallen = 1; });
    song.act(clearviewport);
    song.cues("draw humpty_wall · draw broken_humpty · silence");
    sing(song);
    // On the wall's lower band: the broken egg lies at the foot of the screen.
    song.prompt_at(220, 260);
    return song;
}

const SongScript& humpty_script() {
    // Built once and kept until the program ends, so the reference stays valid and each playing
    // uses the same script.
    static const SongScript song = build_humpty();
    return song;
}

}  // namespace lullopy
