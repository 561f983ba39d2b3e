// Did you ever see a lassie: a dancer at the top left changes at every
// syllable. Rows 1 to 4 draw four dance frames over each other at (0, 0);
// rows 5 to 8 show her going this way and that, each frame wiped after its
// tone by erase_dancer.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

namespace {

// Blacks out the place of the frame last shown, at the picture origin's x.
void erase_dancer() {
    const int x = PictureOrigin.x;
    setcolor(0);
    setfillstyle(1, 0);
    bar(x, 0, x + 160, 232);
}

SongScript build_lassie() {
    SongScript song({{"erase_dancer", erase_dancer}});
    song.act([] {
        // Cleared to start the song, and once more as the lines are printed.
        clearviewport();
        clearviewport();
        settextstyle(2, 0, 7);
        TextCursor = {0, 240};
        setcolor(15);
        print_lyrics({
            "Did   you   ev    er   see   a   las   sie",
            "A     las   ie    a    las   ie?",
            "Did   you   ev    er   see   a   las   sie",
            "Go   this  way   and   that?",
            "Go   this  way   and   that  way.",
            "And  this  way   and   that  way?",
            "Did   you   ev    er   see   a    las  sie",
            "Go   this  way   and   that?",
        });
    });

    // The dance frames; rows 3 and 4 draw at the origin row 2 left.
    song.row(240, "0..455 step 65 (8)",
             "0: pic d1.bgi (0,0) · 392/300 ; 65: pic d2.bgi (0,0) · 492/100 ; "
             "130: pic d3.bgi (0,0) · 584/600 ; 195: pic d4.bgi (0,0) · 523/100 ; "
             "260: pic d1.bgi (0,0) · 584/100 ; 325: pic d2.bgi (0,0) · 523/100 ; "
             "390: pic d3.bgi (0,0) · 492/400 ; 455: pic d4.bgi (0,0) · 392/400");
    song.row(260, "0..325 step 65 (6)",
             "0: pic d4.bgi (0,0) · 392/400 ; 65: pic d1.bgi (0,0) · 440/400 ; "
             "130: pic d2.bgi (0,0) · 292/400 ; 195: pic d3.bgi (0,0) · 292/400 ; "
             "260: pic d4.bgi (0,0) · 492/400 ; 325: pic d1.bgi (0,0) · 392/400");
    song.cues("silence");
    song.row(280, "0..455 step 65 (8)",
             "0: pic d2.bgi · 392/300 ; 65: pic d3.bgi · 492/100 ; 130: pic d4.bgi · 584/600 ; "
             "195: pic d1.bgi · 660/200 ; 260: pic d2.bgi · 584/200 ; 325: pic d3.bgi · 523/200 ; "
             "390: pic d4.bgi · 492/400 ; 455: pic d1.bgi · 392/400");
    song.row(300, "0..260 step 65 (5)",
             "0: pic d2.bgi · 392/400 ; 65: pic d3.bgi · 440/400 ; 130: pic d4.bgi · 292/400 ; "
             "195: pic d1.bgi · 292/400 ; 260: pic d2.bgi · 392/800");
    // The dance frames stood at x 0; wipe them before she sets off.
    song.act([] { PictureOrigin.x = 0; });
    song.cues("draw erase_dancer · silence");
    song.act([] { PictureOrigin.y = 0; });

    // This way and that: stand at 30, slide right at 60, stand at 90, slide left.
    song.row(320, "0..325 step 65 (6)",
             "0: pic stand.bgi (30,0) · 392/400 · draw erase_dancer ; "
             "65: pic slider.bgi (60,0) · 440/400 · draw erase_dancer ; "
             "130: pic stand.bgi (90,0) · 292/400 · draw erase_dancer ; "
             "195: pic slidel.bgi (60,0) · 292/400 · draw erase_dancer ; "
             "260: pic stand.bgi (30,0) · 492/400 · draw erase_dancer ; "
             "325: pic slider.bgi (60,0) · 392/400 · draw erase_dancer");
    song.cues("silence");
    song.row(340, "0..325 step 65 (6)",
             "0: pic stand.bgi (90,0) · 392/400 · draw erase_dancer ; "
             "65: pic slidel.bgi (60,0) · 440/400 · draw erase_dancer ; "
             "130: pic stand.bgi (30,0) · 292/400 · draw erase_dancer ; "
             "195: pic slider.bgi (60,0) · 292/400 · draw erase_dancer ; "
             "260: pic stand.bgi (90,0) · 492/400 · draw erase_dancer ; "
             "325: pic slidel.bgi (60,0) · 292/400 · draw erase_dancer");
    song.cues("silence");
    song.row(360, "0..455 step 65 (8)",
             "0: pic stand.bgi (30,0) · 392/300 · draw erase_dancer ; "
             "65: pic slider.bgi (60,0) · 492/100 · draw erase_dancer ; "
             "130: pic stand.bgi (90,0) · 584/300 · draw erase_dancer ; "
             "195: pic slidel.bgi (60,0) · 660/200 · draw erase_dancer ; "
             "260: pic stand.bgi (30,0) · 584/200 · draw erase_dancer ; "
             "325: pic slider.bgi (60,0) · 523/200 · draw erase_dancer ; "
             "390: pic stand.bgi (90,0) · 492/400 · draw erase_dancer ; "
             "455: pic slidel.bgi (60,0) · 392/400 · draw erase_dancer");
    song.cues("silence");
    song.row(380, "0..260 step 65 (5)",
             "0: pic stand.bgi (30,0) · 392/400 · draw erase_dancer ; "
             "65: pic slider.bgi (60,0) · 440/400 · draw erase_dancer ; "
             "130: pic stand.bgi (90,0) · 292/400 · draw erase_dancer ; "
             "195: pic slidel.bgi (60,0) · 292/400 · draw erase_dancer ; "
             "260: pic stand.bgi (30,0) · 392/800 · draw erase_dancer");
    return song;
}

}  // namespace

const SongScript& lassie_script() {
    static const SongScript song = build_lassie();
    return song;
}

}  // namespace lullopy
