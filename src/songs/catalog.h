// The thirteen songs of the menu, by their keys.
#pragma once

namespace lullopy {

class SongScript;

struct SongEntry {
    int key;            // the character code read at the menu
    const char* label;  // the menu label, as the song is called
    // The song's script, built and checked on first use; null until the song
    // is written.
    const SongScript& (*script)();
};

// The entry for a menu key, or null for a key outside the key table.
const SongEntry* song_for_key(int key);
// All thirteen entries in menu order.
const SongEntry* songs_begin();
const SongEntry* songs_end();

}  // namespace lullopy
