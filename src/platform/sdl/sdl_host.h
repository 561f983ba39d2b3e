// The SDL2 host: a window showing the screen at a whole-number scale, the
// speaker played through the sound card, the keyboard, the clock and the
// command processor. Every blocking call keeps the window alive, and closing
// the window (or SIGINT, SIGTERM) ends the program with status 1.
//
// The window is painted directly, only where the screen changed, and while
// the speaker sounds each frame is held back by the sound's latency so that
// the picture changes as the tone drawn with it is heard.
//
// LULLOPY_DEBUG_TIMING=1 writes a line on stderr when the clock starts, when
// the window opens, for every speaker change (with the time it will be
// heard) and for every frame shown, with the milliseconds since the start.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/sdl/frame_queue.h"
#include "platform/sdl/settings.h"

namespace lullopy {

class ChildCommand;
class SpeakerStream;
class SoundOutput;

// The largest whole-number scale at which 640 x 480 fits in the given area,
// at least 1.
int window_scale(int usable_width, int usable_height);

class SdlHost final : public Host {
public:
    // The sound plays this far (plus the device's own buffering) behind the
    // program's calls, so that every change lands at its exact sample
    // whatever the callback's timing; longer if the device's buffer is.
    static constexpr int kAudioLatencyMs = 40;
    static constexpr int kSampleRate = 48000;
    // 20 ms buffers: two fit the latency, a sound server is woken half as
    // often as with 10 ms, and a whole number of milliseconds is what drivers
    // that pace themselves by sleeping (SDL's disk and dummy drivers) keep to.
    static constexpr int kAudioBufferSamples = 960;
    // Through the sound server's client: asked for 20 ms at a time, with
    // 60 ms buffered in all, of which the server gives the card about 10.
    static constexpr int kPulseRequestSamples = 960;
    static constexpr int kPulseTotalSamples = 2880;
    // A held-back frame goes up this much before its tone is heard: half a
    // display frame, so that a late wake-up never makes the bar late and the
    // bar is never a whole frame early.
    static constexpr std::chrono::microseconds kPresentAhead{8000};

    explicit SdlHost(const Settings& settings = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool open_graphics() override;
    void close_graphics() override;
    void speaker_on(unsigned divisor) override;
    void speaker_off() override;
    void wait_ms(int ms) override;
    int read_key() override;
    void run_command(const std::string& line) override;
    int64_t now_ms() override;
    void write_stdout(std::string_view bytes) override;

    // Silences the speaker, closes the sound device and the window and shuts
    // SDL down. The destructor does it too; calling it twice is harmless.
    void shutdown();

private:
    using Clock = std::chrono::steady_clock;

    void open_audio();
    // From a speaker change to its sound leaving the device.
    double heard_delay_seconds() const;
    bool create_window();
    // Handles every waiting event, ends the program when it is being closed,
    // queues the screen when it changed and shows the frames that are due.
    void pump();
    void handle_event(const SDL_Event& event);
    void queue_frame_if_changed();
    void present_due();
    // Paints the shown frame where it differs from what the window has (all
    // of it after a resize) and hands the painted parts to the window.
    void paint(const std::vector<uint8_t>& before, bool palette_changed);
    void toggle_fullscreen();
    void toggle_mute();
    // Sleeps until `until` at the latest, earlier for an event or a frame that
    // falls due, and never so long that a stop signal waits.
    void idle_until(Clock::time_point until);
    [[noreturn]] void quit();
    double ms_since_start(Clock::time_point t) const;
    void debug_speaker(unsigned divisor, Clock::time_point when);

    Settings settings_;
    Clock::time_point start_;
    bool debug_timing_ = false;

    bool video_ready_ = false;
    bool video_failed_ = false;
    SDL_Window* window_ = nullptr;

    // What the window shows, and what waits to be shown.
    FrameQueue frames_;
    Frame shown_;
    std::vector<uint8_t> previous_;  // scratch: the frame shown before
    uint64_t queued_generation_ = ~uint64_t{0};
    bool repaint_all_ = true;  // the window surface is new or was resized
    bool push_all_ = false;    // the window lost its contents (exposed)
    SDL_Surface* painted_surface_ = nullptr;
    int painted_width_ = 0;
    int painted_height_ = 0;
    std::vector<SDL_Rect> update_rects_;
    int presents_ = 0;

    KeyBuffer keys_;
    bool quit_requested_ = false;
    // Alt+M's own text event (the "m") is not the program's either.
    bool swallow_text_ = false;
    ChildCommand* running_command_ = nullptr;

    std::unique_ptr<SpeakerStream> speaker_;  // outlives sound_, which renders it
    std::unique_ptr<SoundOutput> sound_;
    bool shut_down_ = false;
};

}  // namespace lullopy
