#include "platform/sdl/sdl_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <thread>

#include "platform/bgi.h"
#include "platform/command.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/screen_paint.h"
#include "platform/sdl/sound_output.h"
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

// The sound server's own client is used unless SDL is asked for another
// audio driver (SDL_AUDIODRIVER, a name or a list of them, first first).
bool wants_pulse_server() {
    const char* wanted = std::getenv("SDL_AUDIODRIVER");
    if (!wanted || !*wanted) return true;
    std::string_view first(wanted, std::strcspn(wanted, ","));
    return first == "pulseaudio" || first == "pulse";
}

// Longest sleep in one go: a stop signal does not wake SDL's event wait, so
// this is how long Ctrl+C can take to be noticed. Each wake-up costs a
// little CPU, so not much shorter.
constexpr std::chrono::milliseconds kLongestIdle{100};
// How soon the end of a command is noticed.
constexpr std::chrono::milliseconds kCommandPoll{10};

}  // namespace

int window_scale(int usable_width, int usable_height) {
    return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

SdlHost::SdlHost(const Settings& settings) : settings_(settings), start_(Clock::now()) {
    const char* debug = std::getenv("LULLOPY_DEBUG_TIMING");
    debug_timing_ = debug && *debug;
    if (debug_timing_) {
        std::fprintf(stderr, "lullopy: clock starts at monotonic %.6f s\n",
                     std::chrono::duration<double>(start_.time_since_epoch()).count());
    }
    // The host keeps SIGINT and SIGTERM itself, so they work before there
    // is a window and while a command runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    install_signal_handlers();
    SDL_Init(0);
    open_audio();
}

SdlHost::~SdlHost() { shutdown(); }

double SdlHost::ms_since_start(Clock::time_point t) const {
    return std::chrono::duration<double, std::milli>(t - start_).count();
}

void SdlHost::open_audio() {
    QuietStderr quiet;
    std::string error;
    std::unique_ptr<SoundOutput> sound;
    if (wants_pulse_server())
        sound = open_pulse_sound(kSampleRate, kPulseRequestSamples, kPulseTotalSamples, error);
    if (!sound) sound = open_sdl_sound(kSampleRate, kAudioBufferSamples, error);
    quiet.end();
    if (!sound) {
        std::fprintf(stderr, "lullopy: no sound (%s); running silent\n", error.c_str());
        return;
    }
    // The latency must cover at least two of the device's requests.
    int latency = std::max(kSampleRate * kAudioLatencyMs / 1000, 2 * sound->buffer_samples());
    speaker_ = std::make_unique<SpeakerStream>(kSampleRate, latency);
    speaker_->configure(static_cast<float>(settings_.volume) / 100.0f, settings_.filter);
    if (debug_timing_) {
        std::fprintf(stderr, "lullopy: sound through %s\n", sound->name().c_str());
        // An hour of callbacks, to be written out at the end.
        speaker_->record_callbacks(3600 * kSampleRate / sound->buffer_samples());
    }
    sound->start(*speaker_);
    sound_ = std::move(sound);
}

double SdlHost::heard_delay_seconds() const {
    return speaker_->latency_seconds() + sound_->output_delay_seconds();
}

bool SdlHost::open_graphics() {
    // The song that restarts graphics gets the same window back: the user
    // never sees it close.
    if (window_) return true;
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
    // The window's own pixels (shared memory on X11), not a texture: only the
    // few changed rectangles go to the display, and no GPU (nor a software
    // rendition of one) is woken for them. SDL_FRAMEBUFFER_ACCELERATION in
    // the environment still decides otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!create_window()) {
        std::fprintf(stderr, "lullopy: can't open the window (%s)\n", SDL_GetError());
        video_failed_ = true;
        return false;
    }
    SDL_StartTextInput();
    if (debug_timing_)
        std::fprintf(stderr, "lullopy: window open at %.3f ms\n", ms_since_start(Clock::now()));
    // The window starts black rather than with whatever the system had there.
    queue_frame_if_changed();
    present_due();
    return true;
}

bool SdlHost::create_window() {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const bool scale_given = settings_.scale > 0;
    int scale = scale_given ? settings_.scale : window_scale(usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Lullopy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, flags);
    if (!window_) return false;
    // The usable area can't know the window's own frame; when the frame is
    // known and makes the window too tall, step down a scale (unless the
    // scale was asked for).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!scale_given && scale > 1 &&
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        int fitting = window_scale(usable.w - left - right, usable.h - top - bottom);
        if (fitting < scale) {
            SDL_SetWindowSize(window_, kScreenWidth * fitting, kScreenHeight * fitting);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    if (settings_.fullscreen) SDL_ShowCursor(SDL_DISABLE);
    repaint_all_ = true;
    return true;
}

void SdlHost::close_graphics() {
    // The window stays: a song may start graphics again, and the program may
    // still wait for a key after closing them.
}

void SdlHost::debug_speaker(unsigned divisor, Clock::time_point when) {
    if (!debug_timing_) return;
    const double heard = ms_since_start(when) + heard_delay_seconds() * 1000.0;
    std::fprintf(stderr, "lullopy: speaker %u at %.3f ms heard at %.3f ms\n", divisor,
                 ms_since_start(when), heard);
}

// Changes are stamped to the microsecond, not with the trace's whole
// millisecond: a stop and a start made together on either side of a
// millisecond's edge would otherwise sound a millisecond apart, a dip in the
// tone.
void SdlHost::speaker_on(unsigned divisor) {
    if (!speaker_) return;
    const Clock::time_point now = Clock::now();
    speaker_->post(now, divisor);
    debug_speaker(divisor, now);
}

void SdlHost::speaker_off() {
    if (!speaker_) return;
    const Clock::time_point now = Clock::now();
    speaker_->post(now, 0);
    debug_speaker(0, now);
}

void SdlHost::wait_ms(int ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        pump();
        if (Clock::now() >= deadline) return;
        idle_until(deadline);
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
        idle_until(Clock::now() + kLongestIdle);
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
        idle_until(Clock::now() + kCommandPoll);
    }
}

int64_t SdlHost::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

void SdlHost::write_stdout(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::idle_until(Clock::time_point until) {
    if (auto due = frames_.next_due()) until = std::min(until, *due);
    const Clock::time_point now = Clock::now();
    until = std::min(until, now + kLongestIdle);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
    if (window_ && left.count() >= 1) {
        // Returns early when an event arrives; pump() takes it. The rest of a
        // millisecond is slept next time round, so wake-ups are exact.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()));
    } else if (until > now) {
        std::this_thread::sleep_until(until);
    }
}

void SdlHost::pump() {
    if (video_ready_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle_event(event);
    }
    if (quit_requested_ || stop_signal) quit();
    queue_frame_if_changed();
    present_due();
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
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    repaint_all_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    push_all_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            uint16_t mod = event.key.keysym.mod;
            swallow_text_ = false;
            if (is_fullscreen_toggle(key, mod)) {
                if (!event.key.repeat) toggle_fullscreen();
            } else if (is_mute_toggle(key, mod)) {
                if (!event.key.repeat) toggle_mute();
                swallow_text_ = true;
            } else if (auto pc = pc_key_from_keydown(key, mod)) {
                keys_.push(pc->character, pc->scan);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            std::string_view text = event.text.text;
            const bool alt_m_text = swallow_text_ && (text == "m" || text == "M");
            swallow_text_ = false;
            if (alt_m_text) break;
            for (const PcKey& pc : pc_keys_from_text(text)) keys_.push(pc.character, pc.scan);
            break;
        }
        default:
            break;
    }
}

void SdlHost::toggle_fullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    repaint_all_ = true;
}

void SdlHost::toggle_mute() {
    if (!speaker_) return;
    speaker_->set_muted(!speaker_->muted());
    if (debug_timing_) {
        std::fprintf(stderr, "lullopy: speaker %s at %.3f ms\n",
                     speaker_->muted() ? "muted" : "unmuted", ms_since_start(Clock::now()));
    }
}

void SdlHost::queue_frame_if_changed() {
    if (!window_) return;
    const Surface& surface = screen();
    if (surface.generation() == queued_generation_) return;
    queued_generation_ = surface.generation();
    const Clock::time_point now = Clock::now();
    // While the speaker sounds (or has changes on their way) the picture
    // keeps step with the sound, which runs its latency and the device's
    // delay behind the program.
    Clock::time_point due = now;
    if (speaker_ && !speaker_->silent()) {
        due += std::chrono::duration_cast<Clock::duration>(
                   std::chrono::duration<double>(heard_delay_seconds())) -
               kPresentAhead;
    }
    frames_.push(surface, now, due);
}

void SdlHost::present_due() {
    if (!window_) return;
    const Clock::time_point now = Clock::now();
    const auto due = frames_.next_due();
    if (due && *due <= now) {
        const Palette before = shown_.palette;
        const bool first = shown_.pixels.empty();
        previous_.swap(shown_.pixels);
        frames_.take_due(now, shown_);
        paint(previous_, first || before != shown_.palette);
        ++presents_;
        if (debug_timing_) {
            std::fprintf(stderr,
                         "lullopy: frame %d (generation %llu) drawn at %.3f ms presented at "
                         "%.3f ms\n",
                         presents_, static_cast<unsigned long long>(shown_.generation),
                         ms_since_start(shown_.drawn), ms_since_start(Clock::now()));
        }
    } else if ((repaint_all_ || push_all_) && !shown_.pixels.empty()) {
        paint(shown_.pixels, false);
    }
}

void SdlHost::paint(const std::vector<uint8_t>& before, bool palette_changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface != painted_surface_ || surface->w != painted_width_ ||
        surface->h != painted_height_)
        repaint_all_ = true;
    const Placement place = place_screen(surface->w, surface->h);
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t rgb = ega_rgb(shown_.palette[i]);
        colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    std::vector<PaintRect> areas;
    if (repaint_all_ || palette_changed) {
        areas.push_back({0, 0, kScreenWidth, kScreenHeight});
    } else {
        areas = changed_areas(before.data(), shown_.pixels.data());
    }

    const int bytes_per_pixel = surface->format->BytesPerPixel;
    if (bytes_per_pixel == 2 || bytes_per_pixel == 4) {
        // The borders of a window larger than the scaled screen stay black.
        if (repaint_all_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        PixelTarget target{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w,
                           surface->h, bytes_per_pixel};
        for (const PaintRect& area : areas)
            paint_area(shown_.pixels.data(), colours, area, place, target);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        // A window in a pixel format of another size: paint 32-bit pixels and
        // let SDL convert them.
        SDL_Surface* shadow =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!shadow) return;
        for (size_t i = 0; i < colours.size(); ++i) colours[i] = ega_rgb(shown_.palette[i]);
        PixelTarget target{static_cast<uint8_t*>(shadow->pixels), shadow->pitch, shadow->w,
                           shadow->h, 4};
        areas.assign(1, {0, 0, kScreenWidth, kScreenHeight});
        paint_area(shown_.pixels.data(), colours, areas[0], place, target);
        SDL_BlitSurface(shadow, nullptr, surface, nullptr);
        SDL_FreeSurface(shadow);
        repaint_all_ = true;
    }

    if (repaint_all_ || push_all_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        update_rects_.clear();
        for (const PaintRect& area : areas) {
            PaintRect r = window_area(area, place, surface->w, surface->h);
            if (r.w > 0) update_rects_.push_back({r.x, r.y, r.w, r.h});
        }
        if (!update_rects_.empty())
            SDL_UpdateWindowSurfaceRects(window_, update_rects_.data(),
                                         static_cast<int>(update_rects_.size()));
    }
    repaint_all_ = false;
    push_all_ = false;
    painted_surface_ = surface;
    painted_width_ = surface->w;
    painted_height_ = surface->h;
}

void SdlHost::quit() {
    if (running_command_) running_command_->kill();
    if (speaker_) speaker_->silence_now();
    end_program(1);
}

void SdlHost::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    if (sound_) {
        if (debug_timing_) {
            std::fprintf(stderr,
                         "lullopy: sound device pace %.1f samples/s, latency %.3f ms, "
                         "device delay %.3f ms\n",
                         speaker_->device_rate(), speaker_->latency_seconds() * 1000.0,
                         sound_->output_delay_seconds() * 1000.0);
        }
        // Let the stop ramp play out rather than cutting a tone mid-wave.
        speaker_->silence_now();
        const Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(100);
        while (!speaker_->silent() && Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        sound_.reset();
        if (debug_timing_) {
            for (const SpeakerStream::Callback& c : speaker_->callbacks())
                std::fprintf(stderr, "lullopy: sound callback at %.3f ms from sample %lld\n",
                             ms_since_start(c.time), static_cast<long long>(c.sample));
        }
    }
    speaker_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
    restore_signal_handlers();
}

}  // namespace lullopy
