// A sound device that plays a SpeakerStream: it asks the stream for the next
// part whenever the device wants more. Two kinds: the sound server's own
// client library where there is a PulseAudio server (or one that speaks its
// protocol), which lets us choose how often we are woken, and SDL's audio
// otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/speaker_stream.h"

namespace lullopy {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;  // closes the device; no render call follows

    // The most samples the device usually asks for in one go.
    virtual int buffer_samples() const = 0;
    // Starts asking `stream` for sound; the stream outlives the output.
    virtual void start(SpeakerStream& stream) = 0;
    // How long a rendered sample waits in the device before it is heard, as
    // far as the device tells (0 when it doesn't).
    virtual double output_delay_seconds() const = 0;
    // For the timing lines: which kind of device this is.
    virtual std::string name() const = 0;
};

// SDL's audio device at sample_rate mono, asking for buffer_samples at a
// time. Null, with the reason in `error`, when there is no sound device.
std::unique_ptr<SoundOutput> open_sdl_sound(int sample_rate, int buffer_samples,
                                            std::string& error);

// The PulseAudio server's stream, woken every `request_samples`, with about
// `total_samples` buffered in all. Null (with the reason) when no server
// answers, or when the program was built without the client library; it
// never starts a server.
std::unique_ptr<SoundOutput> open_pulse_sound(int sample_rate, int request_samples,
                                              int total_samples, std::string& error);

}  // namespace lullopy
