// The speaker synth as a tiny WebAssembly module of its own, for the audio
// worklet: the worklet runs on the browser's audio thread, which can't reach
// the program's module, so the synth is built a second time for it. One
// synth, fixed buffer, plain C functions: the worklet needs nothing else.
#include <cstdint>
#include <new>
#include <span>

#include "platform/speaker_synth.h"

namespace {

// A render quantum is 128 frames; the worklet renders at most one at a time.
constexpr int kMaxFrames = 1024;
int16_t samples[kMaxFrames];
alignas(lullopy::SpeakerSynth) unsigned char synth_storage[sizeof(lullopy::SpeakerSynth)];
lullopy::SpeakerSynth* synth = nullptr;

}  // namespace

extern "C" {

void speaker_init(int sample_rate) {
    if (synth) synth->~SpeakerSynth();
    synth = new (synth_storage) lullopy::SpeakerSynth(sample_rate);
}

void speaker_set_divisor(unsigned divisor) {
    if (synth) synth->set_divisor(divisor);
}

// Renders count frames (at most kMaxFrames) and returns where they are.
int16_t* speaker_render(int count) {
    if (count < 0) count = 0;
    if (count > kMaxFrames) count = kMaxFrames;
    if (synth) {
        synth->render(std::span<int16_t>(samples, static_cast<size_t>(count)));
    } else {
        for (int i = 0; i < count; ++i) samples[i] = 0;
    }
    return samples;
}

int speaker_silent() { return synth ? synth->silent() : 1; }

}  // extern "C"
