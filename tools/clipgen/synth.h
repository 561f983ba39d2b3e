// Additive synthesis of a clip recipe: decaying sines on one pitch curve,
// plus an optional burst of noise.
#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

namespace lullopy::clipgen {

// 16-bit samples of the whole clip, scaled so that its peak is the recipe's
// gain; starts and ends at silence. Deterministic: the same recipe gives the
// same samples.
std::vector<int16_t> synthesise(const Recipe& recipe);

}  // namespace lullopy::clipgen
