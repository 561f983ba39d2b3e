// Not written yet: plays nothing but its closing prompt.
#include "songs/songs.h"

namespace lullopy {

const SongScript& twinkle_script() {
    static const SongScript song;
    return song;
}

}  // namespace lullopy
