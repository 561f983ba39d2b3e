// The SDL2 host: a window showing the screen at a whole-number scale, the
// speaker played through the sound card, the keyboard, the clock and the
// command processor. Every blocking call keeps the window alive, and closing
// the window (or SIGINT, SIGTERM) ends the program with status 1.
// LULLOPY_DEBUG_TIMING=1 writes a line on stderr when the window opens and
// for every frame shown, with the milliseconds since the start.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace lullopy {

class ChildCommand;
class SpeakerStream;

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

    SdlHost();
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
    static void audio_callback(void* userdata, Uint8* stream, int len);
    bool create_window();
    // Handles every waiting event, ends the program when it is being closed
    // and shows the screen when it changed.
    void pump();
    void handle_event(const SDL_Event& event);
    void present_if_needed();
    void present();
    void toggle_fullscreen();
    // Sleeps at most ms, waking early for an event when there is a window.
    void idle(int ms);
    [[noreturn]] void quit();

    Clock::time_point start_;
    bool debug_timing_ = false;

    bool video_ready_ = false;
    bool video_failed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> rgb_;
    bool needs_present_ = true;
    uint64_t presented_generation_ = 0;
    int presents_ = 0;

    KeyBuffer keys_;
    bool quit_requested_ = false;
    ChildCommand* running_command_ = nullptr;

    SDL_AudioDeviceID audio_device_ = 0;
    std::unique_ptr<SpeakerStream> speaker_;
    bool shut_down_ = false;
};

}  // namespace lullopy
