// Mary had a little lamb: one four-row tune sung twice, the second time on
// the four lyric lines below the first. No pictures, no drawings.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

static SongScript build_mary() {
    SongScript song;
    song.act([] {
        clearviewport();
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {80, 200};
        print_lyrics({
            "Ma     ry    had     a    lit    tle   lamb",
            "Lit    tle   lamb    lit   tle   lamb.",
            "Ma     ry    had     a    lit   tle   lamb",
            "Its  fleece  was   white    as   snow",
            "And    ev    ry    where  that   Mary  went",
            "Ma     ry   went   Mary   went",
            "Ev     er    y     where  that  Mary  went",
            "The   lamb   was   sure    to    go.",
        });
    });
    // The same tune twice: the base y selects lines 1 to 4, then lines 5 to 8.
    for (int base : {200, 280}) {
        song.row(base, "75..525 step 75 (7)",
                 "75: 440/300 ; 150: 392/100 ; 225: 349/200 ; 300: 392/200 ; 375: 440/200 ; "
                 "450: 440/200 ; 525: 440/400");
        song.row(base + 20, "75..450 step 75 (6)",
                 "75: 392/200 ; 150: 392/200 ; 225: 392/400 ; 300: 440/200 ; 375: 523/200 ; "
                 "450: 523/400");
        song.row(base + 40, "75..525 step 75 (7)",
                 "75: 440/300 ; 150: 392/100 ; 225: 349/200 ; 300: 392/200 ; 375: 440/200 ; "
                 "450: 440/200 ; 525: 440/200");
        song.row(base + 60, "75..450 step 75 (6)",
                 "75: 440/200 ; 150: 392/200 ; 225: 392/200 ; 300: 440/200 ; 375: 392/200 ; "
                 "450: 349/300");
    }
    return song;
}

const SongScript& mary_script() {
    static const SongScript song = build_mary();
    return song;
}

}  // namespace lullopy
