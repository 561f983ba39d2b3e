// The farmer in the dell: eight verses that each add a picture to a row
// across the top of the screen, then a closing verse with the cheese alone.
// The song sets no text style: its lines come out in the menu's.
#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

namespace {

// Blanks the band of the four lyric lines and their highlight positions, so
// the pictures above it build up from verse to verse.
void clear_lyric_band() {
    setfillstyle(1, 0);
    setcolor(0);
    bar(0, 190, 639, 300);
}

struct Verse {
    const char* picture;         // the cue that shows the verse's picture
    const char* line;            // lines 1 and 2
    const char* refrain;         // line 3
    const char* last = nullptr;  // line 4, when it is not line 1 again
};

constexpr Verse kVerses[] = {
    {"pic farmer.bgi (0,0)", "The   farm    er    in    the   dell,",
     "Heigh   o    the   der    ry      o,", "The   farm    er    in    the   dell."},
    {"pic wife.bgi (80,0)", "The   farm    er  takes   a     wife.",
     "Heigh   o    the   der    ry      o,"},
    {"pic child.bgi (136,0)", "The   wife        takes   a    child.",
     "Heigh   o    the   der    ry      o,"},
    {"pic nurse.bgi (184,0)", "The  child        takes   a    nurse.",
     "Heigh   o    the   der    ry      o,"},
    {"pic dog.bgi (232,0)", "The  nurse        takes   a      dog.",
     "Heigh   o    the   der    ry      o,"},
    {"pic cat.bgi (304,0)", "The    dog        takes   a      cat.",
     "Heigh   o    the   der    ry      o,"},
    {"pic rat.bgi (384,0)", "The    cat        takes   a      rat.",
     "Heigh   o    the   der    ry      o,"},
    // This refrain has four spaces before its last syllable, not six.
    {"pic cheese.bgi (464,0)", "The    rat        takes  the    cheese.",
     "Heigh   o    the   der    ry    o,"},
};

void verse_score(SongScript& song) {
    song.row(200, "75..450 step 75 (6)",
             "75: 292/200 ; 150: 392/400 ; 225: 392/200 ; 300: 392/400 ; 375: 392/200 ; "
             "450: 392/600 · 392/400 · rest 200");
    song.row(220, "75..450 step 75 (6)",
             "75: 440/200 ; 150: 492/200 ; 225: 492/200 ; 300: 492/200 ; 375: 492/200 ; "
             "450: 492/600 · 492/400");
    song.row(240, "75..450 step 75 (6)",
             "75: 584/600 ; 150: 584/400 ; 225: 660/200 ; 300: 584/400 ; 375: 492/200 ; "
             "450: 392/400");
    song.row(260, "75..450 step 75 (6)",
             "75: 440/200 ; 150: 492/400 ; 225: 492/200 ; 300: 440/400 ; 375: 440/200 ; "
             "450: 392/600 · 392/400");
}

void closing_score(SongScript& song) {
    song.row(200, "75..300 step 75 (4)",
             "75: 292/200 · 392/400 ; 150: 392/200 · 392/200 ; 225: 392/400 ; "
             "300: 392/600 · 392/400");
    song.row(220, "75..300 step 75 (4)",
             "75: 440/200 · 492/200 ; 150: 492/200 · 492/200 ; 225: 492/200 ; "
             "300: 492/600 · 492/400");
    song.row(240, "75..450 step 75 (6)",
             "75: 584/600 ; 150: 584/400 ; 225: 660/200 ; 300: 584/400 ; 375: 492/200 ; "
             "450: 392/400");
    song.row(260, "75..300 step 75 (4)",
             "75: 440/200 · 492/400 ; 150: 492/200 · 440/400 ; 225: 440/200 ; "
             "300: 392/600 · 392/400");
}

SongScript build_farmer() {
    SongScript song({{"clear_lyric_band", clear_lyric_band}});
    song.act([] {
        clearviewport();
        setcolor(15);
    });

    for (const Verse& verse : kVerses) {
        song.cues("draw clear_lyric_band");
        song.cues(verse.picture);
        song.act([&verse] {
            setcolor(15);
            TextCursor = {80, 200};
            print_lyrics(
                {verse.line, verse.line, verse.refrain, verse.last ? verse.last : verse.line});
        });
        verse_score(song);
    }

    song.act([] { clearviewport(); });
    song.cues("pic cheese.bgi (250,0)");
    song.act([] {
        setcolor(15);
        TextCursor = {80, 200};
        print_lyrics({
            "The  cheese stands alone.",
            "The  cheese stands alone.",
            "Heigh   o    the   der    ry      o,",
            "The  cheese stands alone.",
        });
    });
    closing_score(song);
    return song;
}

}  // namespace

const SongScript& farmer_script() {
    static const SongScript song = build_farmer();
    return song;
}

}  // namespace lullopy
