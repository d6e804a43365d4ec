// oSpringTrap, the pad that launches a player, a loose item or a walking creature passing over
// its middle, and oSpikes, which others test for and destroy.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/traps/trap_shared.h"

namespace {

using namespace res::sprite;

// Fires whatever passes over the pad and then makes it wait. Each collision handler checks the pad
// and its own kind of victim, calls Fire to launch it, and sets the counter. Two things must both
// end before the next launch: the sprung status, cleared when the animation ends, and the counter,
// worn down by the step event while the pad is seen.
constexpr double kIdle = 0, kSprung = 1;
constexpr double kRest = 10;
constexpr double kSightMargin = 16;
constexpr double kHighestGroundState = 13;
constexpr double kLeftFacing = 18;

void SpringCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "IDLE", kIdle);
    gm::Set(self, "SPRUNG", kSprung);
    gm::Set(self, "status", kIdle);
    gm::Set(self, "counter", 0);
}

// Rests only while seen; a pad whose block has gone goes the next time it is seen.
void SpringStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Traps_Seen(self, other, kSightMargin)) return;
    if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) gm::Decrease(self, "counter", 1);
    // The point 16 pixels below the pad's origin must lie in a solid; without that support the pad
    // is destroyed.
    if (!Traps_PointIn(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y") + 16,
                       res::object::oSolid))
        Traps_Destroy(self, other);
}

bool Idle(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "status"), kIdle);
}

bool OverMiddle(CObjectInstance* self, CObjectInstance* victim) {
    // Strictly less than 6 from the middle: a pad at x 100 takes a victim whose x lies between 102
    // and 114, both ends excluded.
    return Real_CompiledLt(std::fabs(gm::GetReal(victim, "x") - (gm::GetReal(self, "x") + 8)), 6);
}

bool Rested(CObjectInstance* self) {
    // An exact test is enough, since the counter is set to 0 or 10 and falls by whole ones,
    // stopping at 0.
    return Real_CompiledEq(gm::GetReal(self, "counter"), 0);
}

// A solid 16 pixels above the pad's origin blocks the launch, as the victim is about to be moved
// up at least that far.
bool RoomAbove(CObjectInstance* self, CObjectInstance* other) {
    return !gm::Call(self, other, "position_meeting",
                     {gm::GetReal(self, "x"), gm::GetReal(self, "y") - 16, res::object::oSolid})
                .Truth();
}

// Changes both parties: the pad becomes sprung, and the victim is first moved up by lift and then
// given an upward speed, y growing downwards. It leaves the counter to its callers, which must set
// it.
void Fire(CObjectInstance* self, CObjectInstance* other, double lift, double speed) {
    gm::Set(self, "sprite_index", sSpringTrapSprung);
    Traps_SoundAt(self, other, "sndBoing", gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 16);
    gm::Set(self, "status", kSprung);
    gm::Decrease(other, "y", lift);
    gm::Set(other, "yVel", -speed);
}

// Adds to the sideways speed already there: 2 becomes 3 to the right or 1 to the left.
void Push(CObjectInstance* victim, bool left) {
    if (left)
        gm::Decrease(victim, "xVel", 1);
    else
        gm::Increase(victim, "xVel", 1);
}

// Only a visible player on the ground, not walking out of the level.
void MeetsPlayer(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(other, "visible").Int() <= 0 || !Idle(self) || !OverMiddle(self, other) ||
        !Rested(self) || !RoomAbove(self, other) ||
        !Real_CompiledLe(gm::GetReal(other, "state"), kHighestGroundState))
        return;
    const gm::Value sprite = gm::Get(other, "sprite_index");
    const gm::Value exit = gm::Get(other, "sprExit");
    // A player showing its exit sprite is left alone, and since this comes before Fire the pad
    // stays ready.
    if (VMValue_Equal(sprite.Raw(), exit.Raw())) return;
    Fire(self, other, 16, 16);
    gm::Set(self, "counter", kRest);
}

void MeetsItem(CObjectInstance* self, CObjectInstance* other) {
    if (!Idle(self) || !OverMiddle(self, other) || gm::Get(other, "held").Truth() ||
        !Rested(self) || gm::Get(other, "active").Int() <= 0 || !RoomAbove(self, other))
        return;
    Fire(self, other, 24, 8);
    // Only this type is also pushed sideways, the way it faces; other items go straight up with
    // the speed they had.
    if (gm::Get(other, "type").Is("Damsel"))
        Push(other, Real_CompiledEq(gm::GetReal(other, "facing"), kLeftFacing));
    gm::Set(self, "counter", kRest);
}

void MeetsCreature(CObjectInstance* self, CObjectInstance* other) {
    if (!Idle(self) || !OverMiddle(self, other) || !Rested(self) ||
        gm::Get(other, "flying").Truth() || !RoomAbove(self, other))
        return;
    Fire(self, other, 16, 8);
    // Creatures mark the left with 0, unlike the item case above, so the two tests can't share one
    // constant.
    Push(other, Real_CompiledEq(gm::GetReal(other, "facing"), 0));
    gm::Set(self, "counter", kRest);
}

// With the one-frame idle sprite this comes every step and does nothing.
void SpringAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (!Real_CompiledEq(gm::GetReal(self, "status"), kSprung)) return;
    // Status and sprite go back together; the counter is untouched, so a pad that looks idle may
    // still be resting.
    gm::Set(self, "status", kIdle);
    gm::Set(self, "sprite_index", sSpringTrap);
}

void SpikesCreate(CObjectInstance* self, CObjectInstance* other) {
    Traps_Inherit(self, other);
    // After the inherited Create, so that the parent's value can't replace it.
    gm::Set(self, "invincible", 0);
}

}  // namespace

void Traps_RegisterSpring(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSpringTrap_Create_0", SpringCreate);
    table.AddEvent("qvs_Object_oSpringTrap_Step_0", SpringStep);
    // A collision event carries the other object's index in its name, so each number must keep
    // matching the object noted beside it.
    table.AddEvent("qvs_Object_oSpringTrap_Collision_16", MeetsCreature);  // oEnemy
    table.AddEvent("qvs_Object_oSpringTrap_Collision_17", MeetsItem);      // oItem
    table.AddEvent("qvs_Object_oSpringTrap_Collision_465", MeetsPlayer);   // oPlayer1
    table.AddEvent("qvs_Object_oSpringTrap_Other_7", SpringAnimationEnd);
    table.AddEvent("qvs_Object_oSpikes_Create_0", SpikesCreate);
}
