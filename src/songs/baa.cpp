// Baa baa black sheep: five lyric rows under a white picture band, with the
// sheep, the bags, the master, the dame and the little boy shown as the words
// reach them.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

// Each edge line closes off the right side of the picture shown just before it.
static void bags_edge_line() {
    setcolor(15);
    line(330, 0, 330, 184);
}

static void master_edge_line() {
    setcolor(15);
    line(72, 0, 72, 184);
}

static void dame_edge_line() {
    setcolor(15);
    line(188, 0, 188, 184);
}

static void boy_edge_line() {
    setcolor(15);
    line(402, 40, 402, 152);
}

// Printing the lyrics begins with a clear of its own, so the song clears the
// screen twice before anything shows.
static void print_baa_lyrics() {
    clearviewport();
    settextstyle(2, 0, 7);
    TextCursor = {0, 200};
    setcolor(15);
    print_lyrics({
        "Baa   baa  black sheep have you  an     y  wool?",
        "Yes   sir   yes   sir three bags full",
        "One   for   my   mast  er   and  one   for  my   dame",
        "And   one   for  the  lit   tle   boy",
        "who  lives  in   the  lane.",
    });
}

static SongScript build_baa() {
    SongScript song({
        {"bags_edge_line", bags_edge_line},
        {"master_edge_line", master_edge_line},
        {"dame_edge_line", dame_edge_line},
        {"boy_edge_line", boy_edge_line},
    });
    song.act([] {
        clearviewport();
        print_baa_lyrics();
        // The picture band.
        setfillstyle(1, 15);
        setcolor(15);
        bar(0, 0, 639, 184);
    });
    song.cues("pic sheep.bgi (439,0)");

    song.row(200, "0..520 step 65 (9)",
             "0: 292/400 ; 65: 292/400 ; 130: 440/400 ; 195: 440/400 ; 260: 492/200 ; "
             "325: 555/200 ; 390: 584/200 ; 455: 492/200 ; 520: 440/800");
    song.cues("pic 3bags.bgi (34,0) · draw bags_edge_line");
    song.row(220, "0..390 step 65 (7)",
             "0: 392/400 ; 65: 392/400 ; 130: 369/400 ; 195: 369/400 ; 260: 330/400 ; "
             "325: 330/400 ; 390: 292/800");
    song.row(240, "0..585 step 65 (10)",
             "0: pic master.bgi (0,0) · draw master_edge_line · 440/400 ; 65: 440/200 ; "
             "130: 440/200 ; 195: 392/400 ; 260: 392/200 ; "
             "325: pic dame.bgi (124,0) · draw dame_edge_line · 392/200 ; 390: 369/400 ; "
             "455: 369/200 ; 520: 369/200 ; 585: 330/600");
    song.row(260, "0..390 step 65 (7)",
             "0: pic lboy.bgi (330,40) · draw boy_edge_line · 330/200 ; 65: 440/200 ; "
             "130: 440/200 ; 195: 440/200 ; 260: 392/200 ; 325: 440/200 ; 390: 492/200");
    song.row(280, "0..260 step 65 (5)",
             "0: 392/200 ; 65: 369/400 ; 130: 330/200 ; 195: 330/200 ; 260: 292/800");
    return song;
}

const SongScript& baa_script() {
    static const SongScript song = build_baa();
    return song;
}

}  // namespace lullopy
