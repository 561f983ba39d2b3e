// The walk of the bar and the meaning of each cue, on a fake host that
// records the speaker and where the bar stands at every wait.
#include <gtest/gtest.h>

#include "engine/song.h"
#include "fake_host.h"
#include "platform/bgi.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "songs/catalog.h"

namespace lullopy {
namespace {

using testing::FakeHost;
using testing::ProgramFixture;

constexpr int kRowY = 200;

// The x of the cell where the bar shows in the row, or -1.
int bar_at() {
    // Looks at one point in each of the ten cells from 0 to 585, 25 right and 10 down from the
    // corner, for colour 1. The first match from the left wins.
    for (int x = 0; x <= 585; x += 65)
        if (screen().getpixel(x + 25, kRowY + 10) == 1) return x;
    return -1;
}

// What held when a wait began: t is the time before the wait is added, and divisor is 0 when the
// speaker is silent.
struct Wait {
    long t;
    int ms;
    int bar;
    unsigned divisor;
};

class EngineTest : public ::testing::Test, public ProgramFixture {
protected:
    EngineTest() {
        // FakeHost calls this before it moves the time on, so the record shows the screen and
        // speaker as they are during the wait.
        host.on_wait = [this](int ms) { waits.push_back({host.now, ms, bar_at(), host.divisor()}); };
    }
    std::vector<Wait> waits;
};

// Whole-number division, so the fraction is dropped; f must not be 0.
unsigned divisor_of(int f) { return kTimerHz / f; }

TEST_F(EngineTest, PositionWithoutCuesOnlyFlashesAndTheToneSoundsOn) {
    // The row has three positions: 65 has an empty cue and 130 isn't mentioned at all. Both must
    // behave alike.
    play_lyric_row(parse_row(kRowY, "0..130 step 65", "0: 440/100 ; 65: none", {}));
    // Positions 65 and 130 add no time; the tone is never stopped.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].bar, 0);
    EXPECT_EQ(host.now, 100);
    EXPECT_EQ(host.divisor(), divisor_of(440));
    EXPECT_EQ(bar_at(), -1) << "the bar is wiped after the walk";
}

TEST_F(EngineTest, RestKeepsTheBarOnItsSyllableInSilence) {
    play_lyric_row(parse_row(kRowY, "0..65 step 65", "0: 440/100 · rest 200 ; 65: 392/100", {}));
    // The tone fills 0 to 100, the rest 100 to 300, and the next tone starts at 300 on the next
    // syllable.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[1].bar, 0);
    EXPECT_EQ(waits[1].divisor, 0u);
    EXPECT_EQ(waits[2].bar, 65);
    EXPECT_EQ(waits[2].t, 300);
}

TEST_F(EngineTest, TwoTonesOfOnePitchAtOnePositionHoldTheBarAndSoundAsOne) {
    play_lyric_row(parse_row(kRowY, "0..65 step 65", "0: 392/100 · 392/100 ; 65: 330/100", {}));
    // There are three waits but only two speaker changes: FakeHost records a sound only when the
    // divisor differs from the one before. A stop between the two equal tones would add entries.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[1].bar, 0);
    ASSERT_EQ(host.sounds.size(), 2u) << "no gap between the two 392 Hz tones";
    EXPECT_EQ(host.sounds[0].divisor, divisor_of(392));
    EXPECT_EQ(host.sounds[1].t, 200);
}

TEST_F(EngineTest, PicturesAndDrawingsKeepThePreviousToneSounding) {
    unsigned during_drawing = 0;
    // The drawing notes the divisor while it runs, which shows whether the earlier tone is still
    // on at that moment.
    Drawings drawings = {{"probe", [&] { during_drawing = host.divisor(); }}};
    play_lyric_row(parse_row(kRowY, "0..65 step 65",
                             "0: 440/100 ; 65: pic not-there.bgi (10,20) · draw probe · 392/100",
                             drawings));
    EXPECT_EQ(during_drawing, divisor_of(440));
    // The origin is set although the picture file doesn't exist, and the walk goes on to the tone
    // after it.
    EXPECT_EQ(PictureOrigin.x, 10);
    EXPECT_EQ(PictureOrigin.y, 20);
    // Only the two tones are recorded, so neither the picture nor the drawing silenced the speaker
    // in between.
    ASSERT_EQ(host.sounds.size(), 2u);
    EXPECT_EQ(host.sounds[1].divisor, divisor_of(392));
}

TEST_F(EngineTest, RowsCarryTheToneAndTheEpilogueSilencesIt) {
    SongScript song;
    song.row(kRowY, "0..0 step 65", "0: 523/100");
    song.cues("wait 50");
    song.row(kRowY, "0..0 step 65", "0: 392/100");
    song.cues("clip \"plany bell.wav\"");
    // FakeHost ends the program when a key is read and none is left, so the prompt at the end of
    // the song needs this one.
    host.keys = {'k'};
    play_song(song);
    // The expected changes are 523 Hz at 0, 392 Hz at 100 + 50 = 150, and silence at 250.
    ASSERT_EQ(host.sounds.size(), 3u);
    EXPECT_EQ(host.sounds[1].t, 150) << "523 Hz sounds through the pause";
    EXPECT_EQ(host.sounds[2].divisor, 0u);
    EXPECT_EQ(host.sounds[2].t, 250);
    EXPECT_EQ(host.commands, std::vector<std::string>{"plany bell.wav"});
    EXPECT_TRUE(host.keys.empty()) << "the prompt read one key";
}

TEST(CommandLine, TooLongALineIsNotRun) {
    FakeHost fake;
    set_host(&fake);
    // 123 characters is the longest line that still runs; one more and it is dropped.
    run_command(std::string(123, 'a'));
    run_command(std::string(124, 'a'));
    // The host is a local object, so it is taken out before the ASSERT, which may leave the
    // function early.
    set_host(nullptr);
    ASSERT_EQ(fake.commands.size(), 1u);
}

TEST(Notation, MalformedTextIsRefused) {
    // Only "known" is registered, so "draw unknown" fails on the name and not on its form.
    Drawings drawings = {{"known", [] {}}};
    // Each case breaks one rule. For example, 0..130 step 65 has three positions, so the count (4)
    // is wrong, 30 falls between two steps and 195 lies past the end.
    struct Case {
        const char* positions;
        const char* cues;
    } cases[] = {
        {"0..130", "0: 440/100"},
        {"0..130 step 0", "0: 440/100"},
        {"0..130 step 65 (4)", "0: 440/100"},
        {"0..130 step 65", "30: 440/100"},
        {"0..130 step 65", "195: 440/100"},
        {"0..130 step 65", "0: 440/100 ; 0: 392/100"},
        {"0..130 step 65", "0: 440/"},
        {"0..130 step 65", "0: hum 100"},
        {"0..130 step 65", "0: draw unknown"},
        {"0..130 step 65", "0: clip plany bell.wav"},
        {"0..130 step 65", "0: 440/100 · "},
        {"0..130 step 65", "0 440/100"},
        {"0..130 step 65", "0: pic a.bgi (1 2)"},
    };
    for (const Case& c : cases)
        EXPECT_THROW(parse_row(200, c.positions, c.cues, drawings), NotationError)
            << c.positions << " | " << c.cues;
}

TEST(Notation, EveryCueForm) {
    Drawings drawings = {{"edge", [] {}}};
    LyricRow row = parse_row(240, "0..585 step 65 (10)",
                             "0: pic master.bgi (0,0) · draw edge · 440/400 ; 65: rest 200 · silence"
                             " ; 130: wait 50 · pic dame.bgi ; 195: clip \"plany.exe bell.wav\" ;"
                             " 260: none",
                             drawings);
    EXPECT_EQ(row.end, 585);
    // Only the five positions written out get an entry, not all ten of the walk. "none" still
    // makes one, with an empty list.
    ASSERT_EQ(row.cues.size(), 5u);
    const CueList& first = row.cues.at(0);
    ASSERT_EQ(first.size(), 3u);
    // A picture with coordinates and one without are different kinds of cue: PicAt here, Pic at
    // position 130.
    EXPECT_EQ(first[0].kind, Cue::Kind::PicAt);
    EXPECT_EQ(first[0].text, "master.bgi");
    EXPECT_EQ(first[1].kind, Cue::Kind::Draw);
    EXPECT_EQ(first[2].frequency, 440);
    EXPECT_EQ(first[2].ms, 400);
    EXPECT_EQ(row.cues.at(65)[1].kind, Cue::Kind::Silence);
    EXPECT_EQ(row.cues.at(130)[1].kind, Cue::Kind::Pic);
    EXPECT_EQ(row.cues.at(195)[0].text, "plany.exe bell.wav");
    EXPECT_TRUE(row.cues.at(260).empty());
}

// Building a script parses all of its notation: a malformed row of any song
// fails here, never in front of a child.
TEST(Songs, EveryScriptIsWellFormed) {
    for (const SongEntry* song = songs_begin(); song != songs_end(); ++song) {
        // The pointer is called on the next line, so a null one has to end the test here.
        ASSERT_NE(song->script, nullptr) << song->label;
        EXPECT_NO_THROW(song->script()) << song->label;
    }
}

}  // namespace
}  // namespace lullopy
