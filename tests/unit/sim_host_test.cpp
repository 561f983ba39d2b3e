/*
 * Checks the simulated host, which replaces keyboard, clock, speaker and screen with a key script,
 * a counter and recordings, along with the PNG and WAV writers and the speaker renderer used with
 * it. Most host tests follow one path: parse a key script into options, build a SimHost, call it
 * as the program would, then read back what it recorded. The screen is shared by the whole
 * process, not owned by a host. The last test runs the complete program on such hosts.
 */
#include "platform/sim/sim_host.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bgi.h"
#include "platform/sim/png_writer.h"
#include "platform/sim/wav_writer.h"
#include "shell/program.h"

namespace lullopy {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    // The process id keeps parallel runs apart, and the first remove_all clears what an aborted
    // run with the same id may have left. The path depends on the test's name alone, so a second
    // TempDir in one test would empty the first.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("lullopy-sim-test-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A file that can't be opened gives an empty vector, so callers check the size before they index.
std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32_at(const std::vector<uint8_t>& b, std::size_t i) {
    // A byte is promoted to int, and shifting one of 0x80 or more left by 24 would not fit there;
    // hence the cast on the top byte. Nothing checks that i + 3 is inside the vector.
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24;
}

uint16_t u16_at(const std::vector<uint8_t>& b, std::size_t i) {
    return static_cast<uint16_t>(b[i] | b[i + 1] << 8);
}

// Any failure gives an empty vector and leaves width and height as the caller set them.
std::vector<uint32_t> read_png_rgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it: three
    // bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<uint32_t> rgb(bytes.size() / 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Packs each pixel as 0xRRGGBB, the form in which write_png_rgb takes its input.
        rgb[i] = bytes[i * 3] << 16 | bytes[i * 3 + 1] << 8 | bytes[i * 3 + 2];
    }
    return rgb;
}

// Keys from a script; the program's output kept in the host only.
SimOptions quiet_options(std::string_view keys = "") {
    SimOptions options;
    options.keys = parse_key_script(keys);
    options.echo_stdout = false;
    return options;
}

// Draws something new each time, so the screen's generation moves on.
void touch_screen() {
    // The counter lives on between tests, so successive calls move along the row and then down: n
    // = 1 sets (1, 0) to colour 2, and n = kScreenWidth sets (0, 1). Colours stay within 1 to 15,
    // never the background's 0.
    static int n = 0;
    ++n;
    screen().putpixel(n % kScreenWidth, n / kScreenWidth, n % 15 + 1);
}

// Gives -1 when f returns without ending the program, so a missing exit can't be mistaken for the
// status a test expects.
int exit_status_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return -1;
}

// Names are matched without regard to case, but single characters keep theirs: Q is 81 and q is
// 113. Keys without a character become two codes, a 0 and then the scan code, so "Up" takes two
// reads. A lone F is the letter 70, not the start of a function key.
TEST(KeyScript, TurnsKeysIntoTheCodesReadKeyReturns) {
    const struct {
        const char* script;
        std::vector<uint8_t> codes;
    } cases[] = {
        {"a 5 a q", {97, 53, 97, 113}},
        {"Q q x ! @ # $", {81, 113, 120, 33, 64, 35, 36}},
        {"Esc ENTER space Tab backSPACE", {27, 13, 32, 9, 8}},
        {"F1 f6 F10 F11 f12", {0, 59, 0, 64, 0, 68, 0, 133, 0, 134}},
        {"Up DOWN left Right", {0, 72, 0, 80, 0, 75, 0, 77}},
        {"Home end PgUp pgdn Ins DEL", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        {"  e \t F \n", {101, 70}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_key_script(c.script), c.codes) << c.script;
    }
}

// Each bad token stands between two good keys, so the message has to pick it out of the script.
TEST(KeyScript, RejectsWhatIsNoKeyAndNamesIt) {
    for (const char* token : {"Escape", "F13", "F0", "ab", "Ctrl", "Up-"}) {
        try {
            parse_key_script(std::string("a ") + token + " b");
            ADD_FAILURE() << token << " was taken";
        } catch (const KeyScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(token), std::string::npos) << e.what();
        }
    }
}

// Only 200 and 1 add to the clock. Reading a key, sounding the speaker and running a command take
// no time, and a wait of 0 or less is ignored instead of turning the clock back.
TEST(SimHost, TimeMovesOnlyByWaits) {
    SimHost host(quiet_options("a b"));
    EXPECT_EQ(host.now_ms(), 0);
    host.wait_ms(200);
    host.read_key();
    host.speaker_on(2711);
    host.run_command("true");
    host.wait_ms(0);
    host.wait_ms(-5);
    host.wait_ms(1);
    EXPECT_EQ(host.now_ms(), 201);
}

TEST(SimHost, ReadsTheScriptThenEndsWithStatus3) {
    SimHost host(quiet_options("x Up"));
    EXPECT_EQ(host.read_key(), 'x');
    host.wait_ms(40);
    // Up arrives as 0 and then 72 in two separate reads, after which the script is used up.
    EXPECT_EQ(host.read_key(), 0);
    EXPECT_EQ(host.read_key(), 72);
    EXPECT_EQ(host.keys_left(), 0u);

    ::testing::internal::CaptureStderr();
    // Reading past the end of the script must end the program, since no further key can ever come
    // and a wait would hang. The message gives the simulated time reached, the 40 ms waited above.
    EXPECT_EQ(exit_status_of([&] { host.read_key(); }), 3);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(said.empty());
    // The first line break is also the last character, which proves there is exactly one line.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_NE(said.find("40 ms"), std::string::npos) << said;
}

TEST(SimHost, RecordsSpeakerCommandsAndOutput) {
    TempDir dir;
    const std::string marker = dir.file("ran");
    SimOptions options = quiet_options();
    // Without a display, open_graphics reports failure, yet the host must go on recording
    // everything else.
    options.display = false;
    SimHost host(options);
    EXPECT_FALSE(host.open_graphics());
    host.speaker_on(2711);
    host.wait_ms(300);
    host.speaker_on(2042);
    host.speaker_off();
    host.speaker_on(0);
    host.run_command("touch " + marker);
    // The explicit length keeps the zero byte; a plain C string would end right there.
    host.write_stdout(std::string_view("0 \0\n", 4));

    // Each event is a time and a frequency, with 0 for off. A tone of frequency 0 is recorded as
    // 65536 so that it can't be confused with off. Events at the same millisecond are all kept, in
    // call order.
    const std::vector<SpeakerEvent> expected{{0, 2711}, {300, 2042}, {300, 0}, {300, 65536}};
    EXPECT_EQ(host.speaker_events(), expected);
    EXPECT_EQ(host.commands(), std::vector<std::string>{"touch " + marker});
    EXPECT_FALSE(fs::exists(marker)) << "commands only run when asked";
    EXPECT_EQ(host.stdout_text(), std::string("0 \0\n", 4));
}

TEST(SimHost, RunsCommandsWhenAskedWithoutMovingTime) {
    TempDir dir;
    const std::string marker = dir.file("ran");
    SimOptions options = quiet_options();
    options.run_commands = true;
    SimHost host(options);
    EXPECT_TRUE(host.open_graphics());
    host.wait_ms(7);
    // The delay makes the marker appear late, so a run_command that didn't wait for its child
    // would find no word in it. The real time spent leaves the simulated clock at 7.
    host.run_command("sleep 0.05; echo done > " + marker);
    std::ifstream in(marker);
    std::string word;
    in >> word;
    EXPECT_EQ(word, "done") << "run_command returns only when the child has ended";
    EXPECT_EQ(host.now_ms(), 7);
}

// A frame is saved at the start of a wait or key read, before the clock moves, so it bears the
// time at which the picture became visible: the wait of 50 saves 00000100, not 00000150. Further
// frames in the same millisecond get -1, -2 and so on.
TEST(SimHost, SavesAFrameWhenTheScreenChangedBeforeAWaitOrKey) {
    TempDir dir;
    SimOptions options = quiet_options("a b c");
    options.frames_dir = dir.path();
    SimHost host(options);
    touch_screen();
    host.read_key();    // 0: first frame
    host.wait_ms(100);  // unchanged: none
    touch_screen();
    host.wait_ms(50);  // 100
    touch_screen();
    host.read_key();  // 150
    touch_screen();
    host.wait_ms(0);  // 150 again
    touch_screen();
    host.read_key();   // and again
    host.wait_ms(10);  // unchanged: none
    // Two changes with no wait or key between them make one frame, since the state in between was
    // never on show.
    touch_screen();
    touch_screen();
    host.wait_ms(5);  // 160: the counter starts afresh

    std::vector<std::string> names;
    for (const std::string& path : host.frames()) {
        EXPECT_TRUE(fs::exists(path)) << path;
        names.push_back(fs::path(path).filename().string());
    }
    const std::vector<std::string> expected{"00000000.png",   "00000100.png",   "00000150.png",
                                            "00000150-1.png", "00000150-2.png", "00000160.png"};
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(host.frame_failed());

    // The last frame is the screen as it was, through the palette.
    int width = 0, height = 0;
    const std::vector<uint32_t> saved = read_png_rgb(host.frames().back(), width, height);
    // Nothing is drawn after the last saved frame, so the live screen can still be compared with
    // it.
    std::vector<uint32_t> now(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    screen().to_rgb(now);
    EXPECT_EQ(width, kScreenWidth);
    EXPECT_EQ(height, kScreenHeight);
    EXPECT_TRUE(saved == now);
}

// Both key reads try to save a frame and fail, but the complaint is printed once. The failure
// doesn't stop the host: the keys are still delivered.
TEST(SimHost, SaysOnceWhenFramesCantBeWritten) {
    SimOptions options = quiet_options("a b");
    options.frames_dir = "/nonexistent/lullopy/frames";
    SimHost host(options);
    ::testing::internal::CaptureStderr();
    touch_screen();
    host.read_key();
    touch_screen();
    host.read_key();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.frame_failed());
    EXPECT_TRUE(host.frames().empty());
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST(RenderSpeaker, EachChangeLandsOnItsSample) {
    // On at 10 ms, off at 20 ms, rendered to 30 ms at 48 kHz.
    const std::vector<SpeakerEvent> events{{10, 2711}, {20, 0}, {45, 2711}};
    // At 48 samples a millisecond the tone starts at sample 10 * 48 = 480. The event at 45 ms lies
    // beyond the 30 ms rendered and must not lengthen the result.
    const std::vector<int16_t> out = render_speaker(events, 30);
    ASSERT_EQ(out.size(), 30u * 48);

    for (std::size_t i = 0; i < 480; ++i) ASSERT_EQ(out[i], 0) << "sound before its time at " << i;
    // The synth moves on the very first sample of a tone.
    EXPECT_NE(out[480], 0) << "the tone starts late";

    // Sums the absolute sample values over a span of milliseconds. The spans below keep clear of
    // the switching points, so the 5 ms after tone_off leave room for the sound to die away.
    const auto loudness = [&](std::size_t from_ms, std::size_t to_ms) {
        long sum = 0;
        for (std::size_t i = from_ms * 48; i < to_ms * 48; ++i) sum += std::abs(out[i]);
        return sum;
    };
    EXPECT_GT(loudness(12, 17), 0);
    // The tail must be under a hundredth of the tone's loudness, which allows a small remainder
    // but not a tone that carries on.
    EXPECT_LT(loudness(25, 30) * 100, loudness(12, 17)) << "the tone goes on after tone_off";
}

TEST(PngWriter, KeepsEveryPixelsColour) {
    TempDir dir;
    const std::vector<uint32_t> rgb{0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0xffffff, 0x000000};
    ASSERT_TRUE(write_png_rgb(dir.file("p.png"), 3, 2, rgb));
    int width = 0, height = 0;
    EXPECT_EQ(read_png_rgb(dir.file("p.png"), width, height), rgb);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);

    // Nine pixels are announced but six given, so the writer must refuse and not read past the end
    // of the data.
    EXPECT_FALSE(write_png_rgb(dir.file("short.png"), 3, 3, rgb));
    EXPECT_FALSE(write_png_rgb(dir.file("no/such/dir.png"), 3, 2, rgb));
}

TEST(WavWriter, WritesAPlainPcmHeaderAndTheSamples) {
    TempDir dir;
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768};
    ASSERT_TRUE(write_wav_mono16(dir.file("s.wav"), 48000, samples));
    const std::vector<uint8_t> b = read_bytes(dir.file("s.wav"));
    // A 44-byte header and five samples of two bytes. The ASSERT guards the fixed offsets read
    // below.
    ASSERT_EQ(b.size(), 44u + 10);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32_at(b, 4), 36u + 10);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32_at(b, 16), 16u);
    EXPECT_EQ(u16_at(b, 20), 1);  // PCM
    EXPECT_EQ(u16_at(b, 22), 1);  // mono
    EXPECT_EQ(u32_at(b, 24), 48000u);
    // Bytes per second: 48000 samples of 2 bytes.
    EXPECT_EQ(u32_at(b, 28), 96000u);
    EXPECT_EQ(u16_at(b, 32), 2);
    EXPECT_EQ(u16_at(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32_at(b, 40), 10u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast back to a signed type matters for the negative samples: 0xffff has to compare
        // as -1.
        EXPECT_EQ(static_cast<int16_t>(u16_at(b, 44 + 2 * i)), samples[i]);
    }
}

// The program keeps its state in globals, so the first case comes back at the end: anything left
// over from the runs between would change its output. The program prints a key's code and then its
// character, so x gives "120 x" and Left, whose first code is 0, gives a 0 and a zero byte.
TEST(SimProgram, RunsTheWholeProgramAgainAndAgainInOneProcess) {
    const struct {
        const char* keys;
        int status;
        std::string output;
    } cases[] = {
        {"a x a", 0, "120 x\n"},
        {"Esc", 1, ""},
        {"a Left", 0, std::string("0 \0\n", 4)},
        {"a x a", 0, "120 x\n"},
    };
    for (const auto& c : cases) {
        SimHost host(quiet_options(c.keys));
        EXPECT_EQ(run_program(host), c.status) << c.keys;
        EXPECT_EQ(host.stdout_text(), c.output) << c.keys;
        // No key may be left over; for Left that includes the scan code after the 0.
        EXPECT_EQ(host.keys_left(), 0u) << c.keys;
    }
}

}  // namespace
}  // namespace lullopy
