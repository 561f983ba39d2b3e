// Jack and Jill: four lyric rows of tones and rests, no pictures.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// Records one step that clears the screen and prints the words, then a row of tones for each lyric
// line. The rows at y 200 to 260 go down by 20 from the y given to TextCursor, so the two must
// move together.
static SongScript build_jackjill() {
    SongScript song;
    song.act([] {
        clearviewport();
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {0, 200};
        print_lyrics({
            "Jack  and  Jill   went  up   the  hill",
            "To   fetch   a    pail  of   wa   ter",
            "Jack  fell  down and   broke his  crown",
            "And   Jill  came  tum  bling  af  ter.",
        });
    });
    // A tone of 200 with a rest of 200 takes 400 in all, as long as the plain 400 tones in the
    // next row.
    song.row(200, "0..390 step 65 (7)",
             "0: 523/200 · rest 200 ; 65: 392/200 ; 130: 440/200 · rest 200 ; 195: 392/200 ; "
             "260: 523/200 · rest 200 ; 325: 392/200 ; 390: 440/200 · rest 200");
    song.row(220, "0..390 step 65 (7)",
             "0: 392/200 ; 65: 660/400 ; 130: 584/200 ; 195: 523/400 ; 260: 492/200 ; "
             "325: 440/600 ; 390: 392/600");
    // The row has 520 / 65 + 1 = 9 positions but the line has seven syllables, so the last two are
    // marked none.
    song.row(240, "0..520 step 65 (9)",
             "0: 349/400 ; 65: 349/200 ; 130: 584/400 ; 195: 349/200 ; 260: 292/400 ; "
             "325: 292/200 ; 390: 523/400 ; 455: none ; 520: none");
    song.row(260, "0..390 step 65 (7)",
             "0: 330/200 ; 65: 292/400 ; 130: 440/200 ; 195: 392/400 ; 260: 246/200 ; "
             "325: 292/600 ; 390: 261/600");
    return song;
}

const SongScript& jackjill_script() {
    static const SongScript song = build_jackjill();
    return song;
}

}  // namespace lullopy
