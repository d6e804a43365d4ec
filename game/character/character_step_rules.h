// The tests the character step's stages share: the truncating and the plain truth tests of a
// variable, value equality with a constant, the state groups, and closing the own capes.
#pragma once

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace character_step {

// A value truncated toward zero is a positive integer (0.7 holds as a truth, not here).
inline bool AtLeastOne(const gm::Value& v) {
    return v.Int() >= 1;
}
inline bool AtLeastOne(CObjectInstance* self, gm::Name name) {
    return AtLeastOne(gm::Get(self, name));
}

// The compiled truth test of a variable: above 0.5.
inline bool Holds(CObjectInstance* self, gm::Name name) {
    return gm::Get(self, name).Truth();
}

// Value equality of two of the character's variables (a state with a state constant).
inline bool Equal(CObjectInstance* self, gm::Name name, gm::Name constant) {
    return VMValue_Equal(gm::Get(self, name).Raw(), gm::Get(self, constant).Raw());
}

inline bool GreaterThanZero(CObjectInstance* self, gm::Name name) {
    return Real_CompiledGt(gm::GetReal(self, name), 0);
}

// A variable is zero within the epsilon, the bound included.
inline bool IsZero(CObjectInstance* self, gm::Name name) {
    return Real_CompiledEq(gm::GetReal(self, name), 0);
}

// platformCharacterIs with one of the character's group constants.
inline bool InGroup(CObjectInstance* self, CObjectInstance* other, gm::Name group) {
    return gm::Script(self, other, res::script::platformCharacterIs, {gm::Get(self, group)})
        .Truth();
}
inline bool OnGround(CObjectInstance* self, CObjectInstance* other) {
    return InGroup(self, other, "ON_GROUND");
}
inline bool InAir(CObjectInstance* self, CObjectInstance* other) {
    return InGroup(self, other, "IN_AIR");
}

// Copies a constant (a state or a facing) into a variable.
inline void Become(CObjectInstance* self, gm::Name name, gm::Name constant) {
    gm::Set(self, name, gm::Get(self, constant));
}

// Every cape whose owner is the character folds.
inline void CloseOwnCapes(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value id = gm::Get(self, "id");
    gm::With(res::object::oCape, self, other, [&](CObjectInstance* cape, CObjectInstance*) {
        if (VMValue_Equal(gm::Get(cape, "owner").Raw(), id.Raw())) gm::Set(cape, "open", 0);
    });
}

// 6 while the run key counts as held, else 3.
inline void SetAirSpeedLimit(CObjectInstance* self) {
    gm::Set(self, "xVelLimit", Holds(self, "runKey") ? 6 : 3);
}

// An element of a per-stash global array, at the character's stash truncated.
inline bool StashHas(CObjectInstance* self, gm::Name item) {
    return gm::Global(item, gm::Get(self, "stash").Int()).Truth();
}

}  // namespace character_step
