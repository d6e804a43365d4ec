// The game's art as formpack packs it from data/, read once: the pixels a test compares what
// the game draws with, or measures a picture by.
#pragma once

#include "tools/formpack/pack_game.h"

namespace game_test {

const SPackGame& PackedArt();
// The packed record of the sprite or background of that index, or null.
const SPackSprite* PackedSprite(int index);
const SPackBackground* PackedBackground(int index);

}  // namespace game_test
