/*
 * Finds a song by a linear search of a constant table that holds script functions, not scripts, so
 * a lookup builds nothing.
 */
#include "songs/catalog.h"

#include <iterator>

#include "songs/songs.h"

namespace lullopy {

namespace {
// Shifted digits are matched by the character they type: Shift+1 arrives as '!' and finds POP.
// Keys must stay unique, since the first match wins.
const SongEntry kSongs[] = {
    {'1', "BAA", baa_script},           {'2', "FARMER", farmer_script},
    {'3', "HICKORY", hickory_script},   {'4', "HUMPTY", humpty_script},
    {'5', "JACKJILL", jackjill_script}, {'6', "LASSIE", lassie_script},
    {'7', "LONDON", london_script},     {'8', "MARY", mary_script},
    {'9', "MULBERRY", mulberry_script}, {'!', "POP", pop_script},
    {'@', "ROCKABYE", rockabye_script}, {'#', "TWINKLE", twinkle_script},
    {'$', "YANKEE", yankee_script},
};
}  // namespace

const SongEntry* song_for_key(int key) {
    for (const SongEntry& song : kSongs)
        if (song.key == key) return &song;
    return nullptr;
}

const SongEntry* songs_begin() { return std::begin(kSongs); }
const SongEntry* songs_end() { return std::end(kSongs); }

}  // namespace lullopy
