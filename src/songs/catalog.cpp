#include "songs/catalog.h"

#include <iterator>

#include "songs/songs.h"

namespace lullopy {

namespace {
const SongEntry kSongs[] = {
    {'1', "BAA", nullptr},      {'2', "FARMER", nullptr},
    {'3', "HICKORY", nullptr},  {'4', "HUMPTY", nullptr},
    {'5', "JACKJILL", jackjill_script}, {'6', "LASSIE", nullptr},
    {'7', "LONDON", nullptr},   {'8', "MARY", nullptr},
    {'9', "MULBERRY", nullptr}, {'!', "POP", nullptr},
    {'@', "ROCKABYE", nullptr}, {'#', "TWINKLE", nullptr},
    {'$', "YANKEE", nullptr},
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
