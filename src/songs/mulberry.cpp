// Here we go round the mulberry bush: eight verses with the same four rows,
// the first on a bare screen, then one for each day with its picture. The
// song sets no text style (the menu's is in force) and sets colour 15 only
// in the first verse.
#include <string>

#include "platform/bgi.h"
#include "shell/state.h"
#include "songs/songs.h"

namespace lullopy {

namespace {

struct Verse {
    const char* picture;  // nullptr for the first verse
    const char* lines[4];
};

constexpr Verse kVerses[] = {
    {nullptr,
     {
         "Here  we   go  round  the   mul   ber   y   bush.",
         "The   mul    ber   y  bush. the   mul  ber   y   bush.",
         "Here   we    go  round the  mul   ber   y   bush.",
         "So    ear   ly    in   the  morn  ing.",
     }},
    {"mon.bgi",
     {
         "This  is  the   way    we  wash   our   clo thes.",
         "We   wash    our  clo thes.  We  wash  our  clo  thes.",
         "This  is  the   way    we  wash   our   clo thes.",
         "So   ear   ly    Mon  day   mor  ning",
     }},
    {"tues.bgi",
     {
         "This  is  the   way    we  iron   our   clo thes.",
         "We   iron    our  clo thes.  We  iron  our  clo  thes.",
         "This  is  the   way    we  iron   our   clo thes.",
         "So   ear   ly   Tues  day   mor  ning.",
     }},
    {"wed.bgi",
     {
         "This  is  the   way    we  scrub  the  flo  or.",
         "We  scrub the   flo    or.  We   scrub the  flo  or.",
         "This  is  the   way    we  scrub  the  flo  or.",
         "So   ear   ly   Wednes day   mor  ning.",
     }},
    {"thurs.bgi",
     {
         "This  is  the   way    we  mend   our   clo thes.",
         "We   mend our   clo  thes.  We   mend   our  clo  thes.",
         "This  is  the   way    we  mend   our   clo thes.",
         "So   ear   ly  Thurs  day   mor  ning.",
     }},
    {"fri.bgi",
     {
         "This  is  the   way    we sweep   the  hou  se.",
         "We  sweep the   hou    se.  We  sweep  the  hou  se.",
         "This  is  the   way    we sweep   the  hou  se.",
         "So   ear   ly   Fri  day    mor  ning.",
     }},
    {"sat.bgi",
     {
         "This  is  the   way    we  bake   our   bre ad.",
         "We   bake our   bre    ad.  We   bake   our  bre  ad.",
         "This  is  the   way    we  bake   our   bre ad.",
         "So   ear   ly  Satur   day   mor  ning.",
     }},
    {"sun.bgi",
     {
         "This  is  the   way    we    go   to   chur ch.",
         "We    go   to   chur   ch.   We   go    to  chur  ch.",
         "This  is  the   way    we    go   to   chur ch.",
         "So   ear   ly   Sun   day   mor  ning.",
     }},
};

// The same four rows for every verse.
void verse_score(SongScript& song) {
    song.row(220, "0..520 step 65 (9)",
             "0: 392/200 ; 65: 392/200 ; 130: 392/200 ; 195: 392/400 ; 260: 492/200 ; "
             "325: 584/200 ; 390: 584/200 ; 455: 492/200 ; 520: 392/400");
    song.row(240, "0..585 step 65 (10)",
             "0: 392/200 ; 65: 440/200 ; 130: 440/200 ; 195: 440/200 ; 260: 440/400 ; "
             "325: 392/200 ; 390: 369/200 ; 455: 369/200 ; 520: 330/200 ; 585: 292/600");
    song.row(260, "0..520 step 65 (9)",
             "0: 392/200 ; 65: 392/200 ; 130: 392/200 ; 195: 392/400 ; 260: 492/200 ; "
             "325: 584/200 ; 390: 584/200 ; 455: 492/200 ; 520: 392/400");
    song.row(280, "0..390 step 65 (7)",
             "0: 392/200 ; 65: 440/400 ; 130: 440/200 ; 195: 292/200 · 330/200 ; 260: 369/200 ; "
             "325: 392/600 ; 390: 392/400");
}

SongScript build_mulberry() {
    SongScript song;
    song.act([] { clearviewport(); });
    for (const Verse& verse : kVerses) {
        song.act([] { clearviewport(); });
        if (verse.picture) {
            // The last verse's tone sounds on while the picture loads; only
            // then comes the half-second pause.
            song.cues(std::string("pic ") + verse.picture + " (0,0) · rest 500");
        } else {
            song.act([] { setcolor(15); });
        }
        song.act([&verse] {
            TextCursor = {0, 220};
            print_lyrics({verse.lines[0], verse.lines[1], verse.lines[2], verse.lines[3]});
        });
        verse_score(song);
    }
    return song;
}

}  // namespace

const SongScript& mulberry_script() {
    static const SongScript song = build_mulberry();
    return song;
}

}  // namespace lullopy
