// What the Step's upkeep and limp body do with the instance in the player's hands: its
// variables reached by id (one that no longer exists reads undefined and takes no write), and
// putting it down as the item scripts expect.
#pragma once

#include "game/shared/runtime.h"

namespace player_step {

// The player holds something (`holdItem` true).
bool Holding(CObjectInstance* self);
// A variable of the held instance; undefined when it no longer exists.
gm::Value HeldGet(CObjectInstance* self, const char* name);
// Writes a variable of the held instance; nothing when it no longer exists.
void HeldSet(CObjectInstance* self, const char* name, const gm::Value& value);
// The held instance's `type` is the text given.
bool HeldTypeIs(CObjectInstance* self, const char* type);
// Hands emptied: when the held instance's `type` is the player's `pickupItemType`, both are
// cleared; otherwise scrHoldItem gives the player back what it picked up.
void PutDownHeld(CObjectInstance* self, CObjectInstance* other);
// Two values equal as compiled code compares them; a string without text is the empty text.
bool SameValue(const gm::Value& a, const gm::Value& b);

}  // namespace player_step
