/*
 * Plays a speaker stream through SDL's audio device. The factory at the end builds the object and
 * opens the device, which stays paused until start() supplies the stream. From then on SDL's audio
 * thread runs the callback, which has the stream fill each buffer.
 */
#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/sdl/sound_output.h"

namespace lullopy {

namespace {

class SdlSound final : public SoundOutput {
public:
    SdlSound() = default;
    // The device goes before the subsystem it belongs to. Each step runs only if open() got that
    // far, so a half-opened object cleans up too.
    ~SdlSound() override {
        if (device_) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool open(int sample_rate, int buffer_samples, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = sample_rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = static_cast<Uint16>(buffer_samples);
        want.callback = callback;
        want.userdata = this;
        // No allowed changes: SDL converts if the card wants another format,
        // and the callback always gets sample_rate mono int16. The device
        // starts paused, so the callback can't run before start().
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        samples_ = have.samples;
        return true;
    }

    int buffer_samples() const override { return samples_; }
    void start(SpeakerStream& stream) override {
        // Set before unpausing, because the callback uses the pointer without a null check.
        stream_ = &stream;
        SDL_PauseAudioDevice(device_, 0);
    }
    // SDL does not say how much its device holds beyond the callback's buffer.
    double output_delay_seconds() const override { return 0.0; }
    std::string name() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return std::string("SDL ") + (driver ? driver : "audio");
    }

private:
    static void callback(void* userdata, Uint8* bytes, int len) {
        auto* self = static_cast<SdlSound*>(userdata);
        // SDL gives the length in bytes and a mono sample takes two, so 1920 bytes are 960
        // samples.
        std::span<int16_t> out(reinterpret_cast<int16_t*>(bytes), static_cast<size_t>(len) / 2);
        self->stream_->render(SpeakerStream::Clock::now(), out);
    }

    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    int samples_ = 0;
    SpeakerStream* stream_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> open_sdl_sound(int sample_rate, int buffer_samples,
                                            std::string& error) {
    auto sound = std::make_unique<SdlSound>();
    // On failure the reason is already in error, and the destructor undoes whatever open() had
    // started.
    if (!sound->open(sample_rate, buffer_samples, error)) return nullptr;
    return sound;
}

}  // namespace lullopy
