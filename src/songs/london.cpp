// London Bridge: the bridge picture, four lyric rows, and the collapsed bridge
// drawn over it after row 2 while that row's last note still sounds.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

namespace {

SongScript build_london() {
    SongScript song;
    song.act([] { clearviewport(); });
    song.cues("pic bridge.bgi (0,0)");
    // Printed after the picture, so they show in its palette.
    song.act([] {
        settextstyle(2, 0, 7);
        TextCursor = {80, 220};
        setcolor(15);
        print_lyrics({
            "Lon    don  bridge   is   fall   ing   down",
            "Fall   ing   down   fall  ing    down",
            "Lon    don  bridge   is   fall   ing   down",
            "My    fair    la     dy.",
        });
    });
    song.row(220, "75..525 step 75 (7)",
             "75: 523/300 ; 150: 584/100 ; 225: 523/200 ; 300: 466/200 ; 375: 440/200 ; "
             "450: 466/200 ; 525: 523/400");
    song.row(240, "75..450 step 75 (6)",
             "75: 392/200 ; 150: 440/200 ; 225: 466/400 ; 300: 440/200 ; 375: 466/200 ; "
             "450: 523/400");
    song.cues("pic collapse.bgi (0,0)");
    song.row(260, "75..525 step 75 (7)",
             "75: 523/200 ; 150: 584/300 ; 225: 523/200 ; 300: 466/200 ; 375: 440/200 ; "
             "450: 466/200 ; 525: 523/400");
    // The last syllable holds one bar through both 349 Hz tones.
    song.row(280, "75..300 step 75 (4)",
             "75: 392/400 ; 150: 523/400 ; 225: 440/200 ; 300: 349/200 · 349/400");
    return song;
}

}  // namespace

const SongScript& london_script() {
    static const SongScript song = build_london();
    return song;
}

}  // namespace lullopy
