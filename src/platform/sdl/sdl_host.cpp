#include "platform/sdl/sdl_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>

#include "platform/bgi.h"
#include "platform/command.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/speaker_stream.h"
#include "platform/surface.h"

namespace lullopy {

namespace {

std::atomic<bool> stop_signal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void on_stop_signal(int) { stop_signal = true; }

struct sigaction old_sigint;
struct sigaction old_sigterm;

// SA_RESETHAND: a second Ctrl+C kills the program outright, should it ever
// fail to notice the first.
void install_signal_handlers() {
    stop_signal = false;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &old_sigint);
    sigaction(SIGTERM, &action, &old_sigterm);
}

void restore_signal_handlers() {
    sigaction(SIGINT, &old_sigint, nullptr);
    sigaction(SIGTERM, &old_sigterm, nullptr);
}

// Sound and display libraries report a missing card or display on stderr in
// lines of their own; the host says it once, so their output is held back
// while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() { end(); }
    // Gives stderr back; the destructor does it too.
    void end() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// SDL falls back to drivers that draw nowhere when there is no display; a
// window nobody can see would wait for keys forever. They count only when
// asked for by name (SDL_VIDEODRIVER).
bool shows_a_screen(const char* driver) {
    if (!driver) return false;
    std::string_view name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && name == wanted;
}

constexpr int kSliceMs = 10;
constexpr int kKeyPollMs = 50;
constexpr int kCommandPollMs = 5;

}  // namespace

int window_scale(int usable_width, int usable_height) {
    return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

SdlHost::SdlHost() : start_(Clock::now()) {
    const char* debug = std::getenv("LULLOPY_DEBUG_TIMING");
    debug_timing_ = debug && *debug;
    // The host keeps SIGINT and SIGTERM itself, so they work before there
    // is a window and while a command runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    install_signal_handlers();
    SDL_Init(0);
    open_audio();
}

SdlHost::~SdlHost() { shutdown(); }

void SdlHost::open_audio() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.end();
        std::fprintf(stderr, "lullopy: no sound (%s); running silent\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = audio_callback;
    want.userdata = this;
    // No allowed changes: SDL converts if the card wants another format, and
    // the callback always gets 48 kHz mono int16.
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    quiet.end();
    if (device == 0) {
        std::fprintf(stderr, "lullopy: no sound (%s); running silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device starts paused, so the callback can't run before the stream
    // exists. The latency must cover at least two callback buffers.
    int latency =
        std::max(kSampleRate * kAudioLatencyMs / 1000, 2 * static_cast<int>(have.samples));
    speaker_ = std::make_unique<SpeakerStream>(kSampleRate, latency);
    audio_device_ = device;
    SDL_PauseAudioDevice(audio_device_, 0);
}

void SdlHost::audio_callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlHost*>(userdata);
    self->speaker_->render(Clock::now(), std::span<int16_t>(reinterpret_cast<int16_t*>(stream),
                                                            static_cast<size_t>(len) / 2));
}

bool SdlHost::open_graphics() {
    // The song that restarts graphics gets the same window back: the user
    // never sees it close.
    if (window_) {
        needs_present_ = true;
        return true;
    }
    if (video_failed_) return false;
    QuietStderr quiet;
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    quiet.end();
    if (failed != 0) {
        std::fprintf(stderr, "lullopy: no display (%s)\n", SDL_GetError());
        video_failed_ = true;
        return false;
    }
    if (!shows_a_screen(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "lullopy: no display\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_failed_ = true;
        return false;
    }
    video_ready_ = true;
    if (!create_window()) {
        std::fprintf(stderr, "lullopy: can't open the window (%s)\n", SDL_GetError());
        video_failed_ = true;
        return false;
    }
    SDL_StartTextInput();
    if (debug_timing_)
        std::fprintf(stderr, "lullopy: window open at %lld ms\n", static_cast<long long>(now_ms()));
    present();
    return true;
}

bool SdlHost::create_window() {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    int scale = window_scale(usable.w, usable.h);
    window_ = SDL_CreateWindow("Lullopy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    // The usable area can't know the window's own frame; when the frame is
    // known and makes the window too tall, step down a scale.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (scale > 1 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        int fitting = window_scale(usable.w - left - right, usable.h - top - bottom);
        if (fitting < scale) {
            SDL_SetWindowSize(window_, kScreenWidth * fitting, kScreenHeight * fitting);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return false;
    // Whole-number scaling keeps every pixel the same size; the rest of a
    // full screen is black border.
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) return false;
    rgb_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    return true;
}

void SdlHost::close_graphics() {
    // The window stays: a song may start graphics again, and the program may
    // still wait for a key after closing them.
}

void SdlHost::speaker_on(unsigned divisor) {
    if (speaker_) speaker_->post(Clock::now(), divisor);
}

void SdlHost::speaker_off() {
    if (speaker_) speaker_->post(Clock::now(), 0);
}

void SdlHost::wait_ms(int ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        pump();
        Clock::duration left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return;
        if (left > std::chrono::milliseconds(kSliceMs)) {
            idle(kSliceMs);
        } else {
            // The last slice sleeps to the deadline itself, so waits are exact
            // rather than rounded to the slice.
            std::this_thread::sleep_until(deadline);
            return;
        }
    }
}

int SdlHost::read_key() {
    bool flushed = false;
    for (;;) {
        pump();
        if (keys_.ready()) return keys_.read();
        // Before waiting for a person, everything written so far (the trace
        // above all) goes out, so whoever watches sees where the program is.
        if (!flushed) std::fflush(nullptr);
        flushed = true;
        idle(kKeyPollMs);
    }
}

void SdlHost::run_command(const std::string& line) {
    // The child writes to the same files; what the program wrote comes first.
    std::fflush(nullptr);
    ChildCommand child(line);
    // Closing the window while the command runs ends the command too.
    struct Running {
        ChildCommand*& slot;
        ~Running() { slot = nullptr; }
    } running{running_command_};
    running_command_ = &child;
    while (child.running()) {
        pump();
        idle(kCommandPollMs);
    }
}

int64_t SdlHost::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

void SdlHost::write_stdout(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::idle(int ms) {
    if (window_) {
        // Returns early when an event arrives; pump() takes it.
        SDL_WaitEventTimeout(nullptr, ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void SdlHost::pump() {
    if (video_ready_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle_event(event);
    }
    if (quit_requested_ || stop_signal) quit();
    present_if_needed();
}

void SdlHost::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_requested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_requested_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    needs_present_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            needs_present_ = true;
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            uint16_t mod = event.key.keysym.mod;
            if (is_fullscreen_toggle(key, mod)) {
                if (!event.key.repeat) toggle_fullscreen();
            } else if (auto pc = pc_key_from_keydown(key, mod)) {
                keys_.push(pc->character, pc->scan);
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (const PcKey& pc : pc_keys_from_text(event.text.text))
                keys_.push(pc.character, pc.scan);
            break;
        default:
            break;
    }
}

void SdlHost::toggle_fullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    needs_present_ = true;
}

void SdlHost::present_if_needed() {
    if (!renderer_) return;
    if (needs_present_ || screen().generation() != presented_generation_) present();
}

void SdlHost::present() {
    if (!renderer_) return;
    const Surface& surface = screen();
    surface.to_rgb(rgb_);
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(),
                      kScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presented_generation_ = surface.generation();
    needs_present_ = false;
    ++presents_;
    if (debug_timing_) {
        std::fprintf(stderr, "lullopy: frame %d (generation %llu) presented at %lld ms\n",
                     presents_, static_cast<unsigned long long>(presented_generation_),
                     static_cast<long long>(now_ms()));
    }
}

void SdlHost::quit() {
    if (running_command_) running_command_->kill();
    if (speaker_) speaker_->silence_now();
    end_program(1);
}

void SdlHost::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    if (audio_device_) {
        // Let the stop ramp play out rather than cutting a tone mid-wave.
        speaker_->silence_now();
        const Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(100);
        while (!speaker_->silent() && Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        SDL_CloseAudioDevice(audio_device_);
        audio_device_ = 0;
    }
    speaker_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    restore_signal_handlers();
}

}  // namespace lullopy
