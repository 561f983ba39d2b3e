// Picture files: a 27-byte header with a palette, then one image block or,
// for a picture taller than 281 rows, five strips.
#pragma once

#include <cstdint>
#include <string>

namespace lullopy {

inline constexpr int kPictureHeaderSize = 27;
// The tallest picture held in one block (ymax 280).
inline constexpr int kSingleBlockMaxY = 280;

// Reads the file named by picture_name and draws it at PictureOrigin. A tall
// picture leaves the origin's y just below itself. Ends the program with
// status 12 when memory for a block can't be had.
void show_picture();

// Where picture files are looked for after the current directory: the
// program's own directory, then its installed data directory.
std::string find_picture_file(const std::string& name);

}  // namespace lullopy
