// The scripts of the thirteen songs, one file each, named after the menu
// label. Each is built (and its notation checked) on first use.
#pragma once

#include "engine/song.h"

namespace lullopy {

const SongScript& baa_script();
const SongScript& farmer_script();
const SongScript& hickory_script();
const SongScript& humpty_script();
const SongScript& jackjill_script();
const SongScript& lassie_script();
const SongScript& london_script();
const SongScript& mary_script();
const SongScript& mulberry_script();
const SongScript& pop_script();
const SongScript& rockabye_script();
const SongScript& twinkle_script();
const SongScript& yankee_script();

}  // namespace lullopy
