// Built in place of the PulseAudio output when its client library is missing.
#include "platform/sdl/sound_output.h"

namespace lullopy {

std::unique_ptr<SoundOutput> open_pulse_sound(int, int, int, std::string& error) {
    error = "built without PulseAudio";
    return nullptr;
}

}  // namespace lullopy
