// The settings a person gives the program through its environment:
// LULLOPY_SCALE, LULLOPY_FULLSCREEN, LULLOPY_VOLUME and LULLOPY_FILTER.
// Pure: the variables come through a lookup, and a bad value comes back as
// one line for the host to print, naming the setting and the default used.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lullopy {

struct Settings {
    // The window's whole-number scale; 0: the largest that fits the screen.
    int scale = 0;
    // Start in borderless full screen.
    bool fullscreen = false;
    // The speaker's level in per cent of full scale.
    int volume = 25;
    // The speaker's gentle low-pass filter.
    bool filter = true;

    bool operator==(const Settings&) const = default;
};

// Larger scales make a window wider than any screen and a frame buffer of
// hundreds of megabytes; nobody asks for them on purpose.
inline constexpr int kMaxScale = 16;

// Returns the variable's value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Reads the settings; an unset or empty variable keeps its default silently,
// a bad value keeps it and adds one line (without a newline) to complaints.
Settings read_settings(const EnvironmentLookup& lookup, std::vector<std::string>& complaints);

}  // namespace lullopy
