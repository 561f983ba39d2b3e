// Twinkle twinkle little star: the graphics system is started afresh, then a
// star above the lyrics changes at the end of every note and blinks at the end.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

static void draw_star() {
    setfillstyle(1, 14);
    setcolor(14);
    moveto(274, 22);
    lineto(257, 65);
    lineto(213, 65);
    lineto(248, 88);
    lineto(228, 141);
    lineto(277, 108);
    lineto(324, 141);
    lineto(303, 88);
    lineto(340, 65);
    lineto(292, 65);
    lineto(274, 22);
    floodfill(275, 81, 14);
}

// Filling black up to black takes the outline with it, since the star stands
// alone on the black background.
static void erase_star() {
    setfillstyle(1, 0);
    setcolor(0);
    floodfill(272, 81, 0);
}

static SongScript build_twinkle() {
    SongScript song({{"draw_star", draw_star}, {"erase_star", erase_star}});
    song.act([] {
        clearviewport();
        // A fresh start puts back the default palette an earlier picture replaced.
        closegraph();
        initgraph(graph_driver, graph_mode, "");
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {80, 200};
        print_lyrics({
            "Twink   le   twink   le    lit    le   star",
            "How     I    wond    er   what   you  are.",
            "Up      a    bove   the  world   so   high.",
            "Like    a    dia   mond    in   the    sky.",
            "Twink   le   twink   le    lit    le   star",
            "How     I    wond    er   what   you  are.",
        });
    });
    song.row(200, "75..525 step 75 (7)",
             "75: 349/400 · draw draw_star ; 150: 349/400 · draw erase_star ; "
             "225: 523/400 · draw draw_star ; 300: 523/400 · draw erase_star ; "
             "375: 584/400 · draw draw_star ; 450: 584/400 · draw erase_star ; "
             "525: 523/800 · draw draw_star");
    song.row(220, "75..525 step 75 (7)",
             "75: 466/400 · draw erase_star ; 150: 466/400 · draw draw_star ; "
             "225: 440/400 · draw erase_star ; 300: 440/400 · draw draw_star ; "
             "375: 392/400 · draw erase_star ; 450: 392/400 · draw draw_star ; "
             "525: 349/800 · draw erase_star");
    song.row(240, "75..525 step 75 (7)",
             "75: 523/400 · draw draw_star ; 150: 523/400 · draw erase_star ; "
             "225: 466/400 · draw draw_star ; 300: 466/400 · draw erase_star ; "
             "375: 440/400 · draw draw_star ; 450: 440/400 · draw erase_star ; "
             "525: 392/800 · draw draw_star");
    song.row(260, "75..525 step 75 (7)",
             "75: 523/400 · draw erase_star ; 150: 523/400 · draw draw_star ; "
             "225: 466/400 · draw erase_star ; 300: 466/400 · draw draw_star ; "
             "375: 440/400 · draw erase_star ; 450: 440/400 · draw draw_star ; "
             "525: 392/800 · draw erase_star");
    song.row(280, "75..525 step 75 (7)",
             "75: 349/400 · draw draw_star ; 150: 349/400 · draw erase_star ; "
             "225: 523/400 · draw draw_star ; 300: 523/400 · draw erase_star ; "
             "375: 584/400 · draw draw_star ; 450: 584/400 · draw erase_star ; "
             "525: 525/800 · draw draw_star");
    song.row(300, "75..525 step 75 (7)",
             "75: 466/400 · draw erase_star ; 150: 466/400 · draw draw_star ; "
             "225: 440/400 · draw erase_star ; 300: 440/400 · draw draw_star ; "
             "375: 392/400 · draw erase_star ; 450: 392/400 · draw draw_star ; "
             "525: 349/800 · draw erase_star");
    // The ten blinks are silent, and the star stays lit for the prompt.
    song.cues("silence");
    for (int blink = 0; blink < 10; ++blink)
        song.cues("draw draw_star · wait 100 · draw erase_star · wait 100");
    song.cues("draw draw_star");
    return song;
}

const SongScript& twinkle_script() {
    static const SongScript song = build_twinkle();
    return song;
}

}  // namespace lullopy
