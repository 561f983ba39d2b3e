// The browser has no command processor. The only command lines the program
// hands over are the clip player's, "plany FILE" and "plany.exe FILE"; the
// web host plays those itself and ignores any other line, as a command that
// fails changes nothing either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lullopy {

// The WAV file a command line asks the clip player to play, or nothing when
// the line is not a clip player's command line with exactly one file.
std::optional<std::string> clip_file_from_command(std::string_view line);

}  // namespace lullopy
