// What the effects and shots share: the inherited Create, removal, the game's draws, creation
// at a point and the point and rectangle tests, each as one call with its draws in sequence.
#pragma once

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace effects {

inline void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}
inline void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}
inline void Kill(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "action_kill_object");
}
// rand(low, high): a whole number from low to high inclusive.
inline double Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}
// random(n): a real in [0, n).
inline double Random(CObjectInstance* self, CObjectInstance* other, double n) {
    return gm::Call(self, other, "random", {n}).Real();
}
inline gm::Value Make(CObjectInstance* self, CObjectInstance* other, double x, double y,
                      int object) {
    return gm::Call(self, other, "instance_create", {x, y, object});
}
// An instance of the object is made at the caller's own position.
inline gm::Value MakeHere(CObjectInstance* self, CObjectInstance* other, int object) {
    return Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), object);
}
// collision_point, not precise, not skipping the caller.
inline bool At(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    return gm::Call(self, other, "collision_point", {x, y, object, false, false}).Truth();
}
inline bool Here(CObjectInstance* self, CObjectInstance* other, int object) {
    return At(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), object);
}
inline double Count(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "instance_number", {object}).Real();
}
// A trail puff is made only while at most 11 of its kind exist.
inline void Trail(CObjectInstance* self, CObjectInstance* other, int object) {
    if (Real_CompiledLe(Count(self, other, object), 11)) MakeHere(self, other, object);
}
// A laser's or a psychic wave's hit: 3 hp off, pushed left and thrown up whichever way it came.
inline void HurtAndThrowLeft(CObjectInstance* struck) {
    gm::Decrease(struck, "hp", 3);
    gm::Set(struck, "xVel", -1);
    gm::Set(struck, "yVel", -6);
}
inline bool Invincible(CObjectInstance* instance) {
    return gm::Get(instance, "invincible").Truth();
}

}  // namespace effects
