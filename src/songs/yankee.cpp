// Yankee Doodle: the pony picture at the top, eight lyric rows below it.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// The notation is parsed while the script is built, so a malformed row throws NotationError here
// and not in the middle of the song.
static SongScript build_yankee() {
    SongScript song;
    song.act([] { clearviewport(); });
    song.cues("pic pony.bgi (100,0)");
    song.act([] {
        settextstyle(2, 0, 7);
        setcolor(15);
        // The first lyric line starts at y 280, the y of the first row below. The rows go down in
        // steps of 20 to 420, one for each of the eight strings, so text and rows must be changed
        // together.
        TextCursor = {0, 280};
        print_lyrics({
            "Yan   kee  doo   dle  went   to  town",
            "Up     on   a    lit   tle   po   ny.",
            "He   stuck  a   feath   er  in    his  cap",
            "And  called  it  mac    a   ro    ni.",
            "Yan   kee  doo   dle   doo  dle  doo",
            "Yan   kee  doo   dle   dan  dy.",
            "All   the   las  sies  are   so  smart",
            "And  sweet  as   sug   ar   can   dy.",
        });
    });
    // The positions are the bar's x values: 0 to 390 in steps of 65 gives 390 / 65 + 1 = 7, one
    // per syllable, and a wrong count in brackets is refused. A cue such as 392/200 is a tone of
    // 392 Hz for 200 ms.
    song.row(280, "0..390 step 65 (7)",
             "0: 392/200 ; 65: 392/200 ; 130: 440/200 ; 195: 492/200 ; 260: 392/200 ; "
             "325: 492/200 ; 390: 440/200");
    song.row(300, "0..390 step 65 (7)",
             "0: 292/200 ; 65: 392/200 ; 130: 392/200 ; 195: 440/200 ; 260: 492/200 ; "
             "325: 392/400 ; 390: 369/200");
    // This line has eight syllables, so the walk goes one step further, to 455.
    song.row(320, "0..455 step 65 (8)",
             "0: 292/200 ; 65: 392/200 ; 130: 392/200 ; 195: 440/200 ; 260: 492/200 ; "
             "325: 523/200 ; 390: 492/200 ; 455: 440/200");
    song.row(340, "0..390 step 65 (7)",
             "0: 392/200 ; 65: 369/200 ; 130: 292/200 ; 195: 330/200 ; 260: 369/200 ; "
             "325: 392/300 ; 390: 392/200");
    song.row(360, "0..390 step 65 (7)",
             "0: 330/200 ; 65: 369/100 ; 130: 330/200 ; 195: 292/200 ; 260: 330/200 ; "
             "325: 369/200 ; 390: 392/400");
    song.row(380, "0..325 step 65 (6)",
             "0: 292/200 ; 65: 330/100 ; 130: 292/200 ; 195: 261/200 ; 260: 246/400 ; "
             "325: 292/200");
    song.row(400, "0..390 step 65 (7)",
             "0: 330/300 ; 65: 369/100 ; 130: 330/200 ; 195: 292/200 ; 260: 330/200 ; "
             "325: 369/200 ; 390: 392/200");
    song.row(420, "0..390 step 65 (7)",
             "0: 330/200 ; 65: 292/200 ; 130: 392/200 ; 195: 369/200 ; 260: 440/200 ; "
             "325: 392/400 ; 390: 392/200");
    return song;
}

const SongScript& yankee_script() {
    // Built on the first call only; the reference stays valid until the program ends.
    static const SongScript song = build_yankee();
    return song;
}

}  // namespace lullopy
