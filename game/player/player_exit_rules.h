// What the level exit, the special doors and the game-over screen share: the entry test of a
// door, the ordinary held-item rules and the score page a room leads to.
#pragma once

#include <cstdint>

#include "game/shared/runtime.h"

// Dead, stunned or whipping: no door can be entered.
bool PlayerExit_Busy(CObjectInstance* self);
// Pay held, on the ground and not already walking through a door.
bool PlayerExit_Steps(CObjectInstance* self, CObjectInstance* other);
// collision_point at the player's position against the object.
gm::Value PlayerExit_PointOn(CObjectInstance* self, CObjectInstance* other, int object);
// The high-score page of the room: 1 to 3 for the three challenges, else the main page 0.
int PlayerExit_ScoresPage(CObjectInstance* self);

// The value is a string with this text (a value of another kind never is).
bool PlayerExit_TextIs(const gm::Value& value, const char* text);

// Settles the held `item` by the first of these that applies: a heavy item is let go; a bomb
// goes back into the supply (a lit one is let go); a rope goes back into the supply; anything
// else is carried on by its type name, the item removed without pieces. The player's entry of
// global.pickupItem records what is carried on; the caller empties the hands.
void PlayerExit_PutAwayItem(CObjectInstance* self, CObjectInstance* other, int32_t item);
