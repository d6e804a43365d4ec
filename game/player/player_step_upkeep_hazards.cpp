// The Step's upkeep section, last part: entering water, burning, lava, jetpack refuelling and
// falling out of the bottom of the room.
#include "game/character/character_step_rules.h"
#include "game/player/player_step_hold.h"
#include "game/player/player_step_upkeep.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"

namespace {

using character_step::Equal;
using character_step::GreaterThanZero;
using character_step::Holds;
using gm::Value;

// One of the twelve death counters by cause, counted in real levels only.
constexpr int kPitDeaths = 10, kLavaDeaths = 11;

// Reads the miscDeaths slot for this cause and writes it back one higher. Both callers test dead
// first, so a body already marked dead is not counted again.
void CountDeath(CObjectInstance* self, CObjectInstance* other, int cause) {
    if (!gm::Script(self, other, res::script::isRealLevel).Truth()) return;
    gm::SetGlobal("miscDeaths", gm::Plus(gm::Global("miscDeaths", cause), 1.0), cause);
}

// Only the tested point moves by dy, not the player. One number sets both the precise and the
// not-me flag, and just a value above 0 turns them on.
bool Touches(CObjectInstance* self, CObjectInstance* other, double dy, int object, int flags) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y") + dy;
    return gm::MeetsPoint(self, other, x, y, object, flags > 0, flags > 0);
}

void PlayAtPlayer(CObjectInstance* self, CObjectInstance* other, const char* sound, double dy = 0) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::Get(self, "x"), gm::GetReal(self, "y") + dy});
}

// The body stops and stays where it is, gravity off.
void Halt(CObjectInstance* self, double yVel) {
    gm::Set(self, "xVel", 0);
    // Lava passes 0.1, which leaves a slow downward drift because y grows downward; FallOut passes
    // 0 for a full stop.
    gm::Set(self, "yVel", yVel);
    gm::Set(self, "grav", 0);
    gm::Set(self, "myGrav", 0);
    gm::Set(self, "bounced", 1);
}

void Hurt(CObjectInstance* self, CObjectInstance* other, double amount) {
    gm::Script(self, other, res::script::scrPlayerHurt, {gm::Get(self, "index"), amount});
}

void EnterWater(CObjectInstance* self, CObjectInstance* other) {
    // -1 for the precise and not-me flags reads as false for both.
    if (!Touches(self, other, 0, res::object::oWaterSwim, -1) || Holds(self, "swimming")) return;
    gm::Call(self, other, "instance_create",
             {gm::Get(self, "x"), gm::GetReal(self, "y") - 8, res::object::oSplash});
    // This flag stops the splash and its sound from repeating on later steps while the player is
    // still in the water.
    gm::Set(self, "swimming", 1);
    PlayAtPlayer(self, other, "sndSplash", -8);
}

// The burning field counts down the steps left to burn, one per call, and at 0 nothing happens.
void Burn(CObjectInstance* self, CObjectInstance* other) {
    if (!GreaterThanZero(self, "burning")) return;
    auto draw = [&](int low, int high) {
        return gm::Script(self, other, res::script::rand, {low, high}).Real();
    };
    if (Real_CompiledEq(draw(1, 5), 1)) {
        // The vertical offset is drawn first.
        const double dy = draw(4, 12);
        // With the 8 subtracted below, a draw of 4 puts the flame 4 pixels left of the player and
        // 12 puts it 4 pixels right; dy works the same way vertically.
        const double dx = draw(4, 12);
        gm::Call(
            self, other, "instance_create",
            {gm::GetReal(self, "x") - 8 + dx, gm::GetReal(self, "y") - 8 + dy, res::object::oBurn});
    }
    gm::Decrease(self, "burning", 1);
}

// Lava hurts a body, dead or alive, and it sinks behind the surface.
void Lava(CObjectInstance* self, CObjectInstance* other) {
    if (!Touches(self, other, 6, res::object::oLava, 0)) return;
    // This test has to come before Hurt, so that the step that kills is still counted and heard.
    // The lines after it run on every step of contact.
    if (!Holds(self, "dead")) {
        CountDeath(self, other, kLavaDeaths);
        PlayAtPlayer(self, other, "sndFlame");
    }
    Hurt(self, other, 100);
    Halt(self, 0.1);
    // Burn has already run in this step, so the countdown starts from the full 100 on the next
    // one, and contact keeps resetting it.
    gm::Set(self, "burning", 100);
    gm::Set(self, "depth", 999);
}

void Refuel(CObjectInstance* self, CObjectInstance* other) {
    const bool grounded = gm::Global("hasJetpack", gm::Get(self, "stash").Int()).Truth() &&
                          character_step::OnGround(self, other);
    bool holding = false;
    // Hanging or climbing is recognised by the sprite shown. This route refills without asking for
    // a jetpack, while the ground route needs one.
    for (const char* sprite : {"sprHang", "sprClimb", "sprClimb2", "sprClimb3"})
        holding = holding || Equal(self, "sprite_index", sprite);
    if (grounded || holding) gm::Set(self, "jetpackFuel", 50);
}

void FallOut(CObjectInstance* self, CObjectInstance* other) {
    // The test is strict: in a room 480 high the limit is 496, so y = 496 is still inside and 497
    // is out.
    const double bottom = gm::GetReal(self, "room_height") + 16;
    if (!Real_CompiledGt(gm::GetReal(self, "y"), bottom) || Holds(self, "dead")) return;
    CountDeath(self, other, kPitDeaths);
    Hurt(self, other, 100);
    Halt(self, 0);
    if (player_step::Holding(self)) {
        // The item is shown and released before holdItem is cleared, because HeldSet is given only
        // the player to find it by.
        player_step::HeldSet(self, "visible", 1);
        player_step::HeldSet(self, "held", 0);
        gm::Set(self, "holdItem", 0);
        gm::Set(self, "pickupItemType", "");
    }
    PlayAtPlayer(self, other, "sndThud");
    gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndDie"), -1});
}

}  // namespace

void PlayerStepUpkeepSurroundings(CObjectInstance* self, CObjectInstance* other) {
    EnterWater(self, other);
    Burn(self, other);
    Lava(self, other);
    Refuel(self, other);
    FallOut(self, other);
}
