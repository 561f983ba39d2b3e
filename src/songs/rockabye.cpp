// Rock-a-bye baby: four lyric rows of tones, no pictures.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// Records the text set-up as a step, so the words are printed afresh at each playing, then adds
// the four rows. Their y values start at the 200 of TextCursor and grow by 20 for each line.
static SongScript build_rockabye() {
    SongScript song;
    song.act([] {
        clearviewport();
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {0, 200};
        print_lyrics({
            "Rock   a   bye   ba    by   on   the  tree   top",
            "When  the  wind blows  the  cra  dle   will  rock.",
            "When  the  bough breaks the  cra  dle  will  fall.",
            "And  down  will  come  ba   by    cra  dle   and   all.",
        });
    });
    song.row(200, "0..520 step 65 (9)",
             "0: 292/300 ; 65: 349/100 ; 130: 584/200 ; 195: 523/400 ; 260: 466/200 ; "
             "325: 292/200 ; 390: 349/100 ; 455: 466/200 ; 520: 440/600");
    song.row(220, "0..520 step 65 (9)",
             "0: 311/300 ; 65: 349/100 ; 130: 349/100 ; 195: 622/200 ; 260: 584/400 ; "
             "325: 523/200 ; 390: 523/200 ; 455: 466/200 ; 520: 392/200");
    // The same nine pitches as the first row, but the first, sixth and last tones last 600, 300
    // and 400 instead of 300, 200 and 600, so the two strings cannot be shared.
    song.row(240, "0..520 step 65 (9)",
             "0: 292/600 ; 65: 349/100 ; 130: 584/200 ; 195: 523/400 ; 260: 466/200 ; "
             "325: 292/300 ; 390: 349/100 ; 455: 466/200 ; 520: 440/400");
    // One syllable more than the rows above: 585 / 65 + 1 = 10 positions.
    song.row(260, "0..585 step 65 (10)",
             "0: 392/200 ; 65: 349/200 ; 130: 466/200 ; 195: 622/200 ; 260: 584/200 ; "
             "325: 466/400 ; 390: 523/200 ; 455: 392/200 ; 520: 440/200 ; 585: 466/600");
    return song;
}

const SongScript& rockabye_script() {
    static const SongScript song = build_rockabye();
    return song;
}

}  // namespace lullopy
