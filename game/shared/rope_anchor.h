// A thrown or hung rope that has found its place: its top is made there and it stops, ready to
// unroll. The rope's own step, the player's dropped rope and the item use's hung rope share it.
#pragma once

#include "game/resource_index.h"
#include "game/shared/runtime.h"

inline void Shared_AnchorRope(CObjectInstance* rope, CObjectInstance* other) {
    gm::Call(rope, other, "instance_create",
             {gm::Get(rope, "x"), gm::Get(rope, "y"), res::object::oRopeTop});
    gm::Set(rope, "armed", 0);
    gm::Set(rope, "falling", 1);
    gm::Set(rope, "xVel", 0);
    gm::Set(rope, "yVel", 0);
}
