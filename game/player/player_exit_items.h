// What a player leaving through a door does with an ordinary held item: shared by the level
// exit and the special doors of the boss level.
#pragma once

#include <cstdint>

#include "game/shared/runtime.h"

// The value is a string with this text (a value of another kind never is).
bool PlayerExit_TextIs(const gm::Value& value, const char* text);

// Settles the held `item` by the first of these that applies: a heavy item is let go; a bomb
// goes back into the supply (a lit one is let go); a rope goes back into the supply; anything
// else is carried on by its type name, the item removed without pieces. The player's entry of
// global.pickupItem records what is carried on; the caller empties the hands.
void PlayerExit_PutAwayItem(CObjectInstance* self, CObjectInstance* other, int32_t item);
