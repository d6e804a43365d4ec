// Tests the player's action code shares: the compiled `&&` operand test, text equality, and
// reading or writing a variable of an instance named by its id.
#pragma once

#include "game/shared/runtime.h"

namespace player_actions {

// An operand of a compiled `&&`: true when the value truncated toward zero is above 0.
inline bool Operand(const gm::Value& value) {
    return Real_ToInt64(value.Real()) > 0;
}

// A string equal to the text; a value of another kind never is.
inline bool IsText(const gm::Value& value, const char* text) {
    return value.Is(text);
}

// A variable of the instance whose id the value holds (undefined when none exists).
inline gm::Value Of(const gm::Value& id, const char* name, int32_t index = gm::kNoIndex) {
    return gm::Get(gm::Instance(id.Int()), name, index);
}
inline void SetOf(const gm::Value& id, const char* name, const gm::Value& value,
                  int32_t index = gm::kNoIndex) {
    gm::Set(gm::Instance(id.Int()), name, value, index);
}

}  // namespace player_actions

class CObjectInstance;

// The first five alternatives of the action chain (item switch, rope, bomb arrow, bomb, item
// use); false when none of them took the step, so the whip and the pick-up may be tried.
bool PlayerActionChainItems(CObjectInstance* self, CObjectInstance* other);
// The last two alternatives: the whip, then picking up what lies at the player's feet.
void PlayerActionChainHands(CObjectInstance* self, CObjectInstance* other);
// The level-grid code (`global.roomPath`) of the cell the player stands in.
double PlayerRoomCell(CObjectInstance* self, CObjectInstance* other);
// Drawing the bow while attack is held and firing it on release.
void PlayerStepBow(CObjectInstance* self, CObjectInstance* other);
