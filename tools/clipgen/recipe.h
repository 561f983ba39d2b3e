// A clip recipe: the few numbers that describe one synthesised sound. The
// recipes live in assets/clips/*.clip, one setting a line:
//
//   rate HZ                    samples per second (default 44100)
//   length SECONDS             the whole clip
//   attack SECONDS             rise at the start (default 0.002)
//   fade SECONDS               fall to silence at the end (default 0.05)
//   gain FRACTION              peak level, of full scale (default 0.8)
//   pitch HZ                   what the partials' ratios multiply
//   glide START_RATIO SECONDS  pitch begins at START_RATIO times itself and
//                              settles with that time constant
//   wobble DEPTH RATE SECONDS  pitch swings by +-DEPTH (a fraction) RATE
//                              times a second, dying away with that time
//                              constant
//   partial RATIO AMP SECONDS  a sine at RATIO x pitch, from AMP dying away
//                              with that time constant (any number of them)
//   noise AMP SECONDS HZ       a burst of noise, low-passed at HZ, dying away
//
// "#" starts a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace lullopy::clipgen {

struct Partial {
    double ratio = 1;
    double amplitude = 1;
    double decay = 1;  // seconds for the amplitude to fall to 1/e
};

struct Recipe {
    int rate = 44100;
    double length = 0;
    double attack = 0.002;
    double fade = 0.05;
    double gain = 0.8;
    double pitch = 0;
    double glide_start = 1;
    double glide_time = 0;
    double wobble_depth = 0;
    double wobble_rate = 0;
    double wobble_decay = 0;
    std::vector<Partial> partials;
    double noise_amplitude = 0;
    double noise_decay = 0;
    double noise_cutoff = 0;
};

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws RecipeError naming the line at fault.
Recipe parse_recipe(const std::string& text);

}  // namespace lullopy::clipgen
