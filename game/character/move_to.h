// What the steps may know of the game's mover without calling it.
#pragma once

#include "game/shared/runtime.h"

// Whether moveTo(xVel, yVel) leaves the instance and its box where they are: the game's own
// mover with both speeds the real 0 (a thing at rest). False where a test put its own script
// in the mover's place.
bool Mover_StaysPut(const gm::Value& xVel, const gm::Value& yVel);
