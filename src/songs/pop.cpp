// Pop goes the weasel: four lyric rows that start at x 65, no pictures.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// Records the screen set-up and then four rows of tones. The first x of each row and the x of
// TextCursor are both 65, and the first row shares its y of 200, so a shift of the text needs the
// same shift in the rows.
static SongScript build_pop() {
    SongScript song;
    song.act([] {
        clearviewport();
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {65, 200};
        print_lyrics({
            "All     a  round the   cob  blers bench.",
            "The   mon  key  chased the  wea  sel.",
            "The   mon  key thought twas all    in   fun.",
            "Pop   goes the   wea  sel.",
        });
    });
    // Counted from 65, (455 - 65) / 65 + 1 = 7 positions. The one at 325 plays two tones for a
    // single syllable, so eight tones still make seven entries.
    song.row(200, "65..455 step 65 (7)",
             "65: 392/400 ; 130: 392/200 ; 195: 440/400 ; 260: 440/200 ; "
             "325: 492/200 · 584/200 ; 390: 492/200 ; 455: 492/200");
    song.row(220, "65..455 step 65 (7)",
             "65: 292/200 ; 130: 392/400 ; 195: 392/200 ; 260: 440/400 ; 325: 440/200 ; "
             "390: 492/400 ; 455: 392/200");
    song.row(240, "65..585 step 65 (9)",
             "65: 292/200 ; 130: 392/400 ; 195: 392/200 ; 260: 440/400 ; 325: 440/200 ; "
             "390: 492/200 ; 455: 584/200 ; 520: 492/200 ; 585: 392/400");
    // The first syllable is held for 400 + 200 = 600 before the line goes on.
    song.row(260, "65..325 step 65 (5)",
             "65: 660/400 · rest 200 ; 130: 440/400 ; 195: 523/200 ; 260: 492/400 ; 325: 392/400");
    return song;
}

const SongScript& pop_script() {
    static const SongScript song = build_pop();
    return song;
}

}  // namespace lullopy
