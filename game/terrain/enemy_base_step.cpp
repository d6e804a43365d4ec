// oEnemy's Step: idling out of sight, the carried enemy, water, burning, lava, spear traps and
// spikes, the sacrifice on the altar and a thrown stunned enemy striking another.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/enemy_base.h"

namespace {

using gm::Value;

// Runs an oEnemy's step as a fixed chain of stages that work on the instance's own variables. An
// enemy out of sight is marked inactive and skips them all. The order matters because later stages
// overrule earlier ones: Water sets myGrav anew each step, and Lava and Spikes may then put it to
// 0. Spears can leave a status and speed that Altar and Thrown test in the same step. Destroying
// the enemy in one stage does not cut the chain short.
constexpr double kStunned = 98;
// Numbered above kStunned, so status >= kStunned takes in both the stunned and the dead, and
// status < kStunned means neither.
constexpr double kDead = 99;
constexpr double kSacrificeSteps = 20;
// Speed in pixels per step that both axes must stay under for the enemy to count as lying still.
constexpr double kStill = 2;
// With favor at or below this a sacrifice earns nothing.
constexpr double kDevoured = -8;

// The two pairs differ only for odd sprite sizes: a sprite 15 wide at x 100 has cx 107 and mx
// 107.5. The rounded pair serves the water and lava tests, the exact one sounds and blood.
struct Centre {
    double cx, cy;  // rounded down
    double mx, my;  // exact
};

Centre CentreOf(CObjectInstance* self) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double w = gm::GetReal(self, "sprite_width"), h = gm::GetReal(self, "sprite_height");
    return {x + std::floor(w / 2), y + std::floor(h / 2), x + w * 0.5, y + h * 0.5};
}

bool At(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    // When FindsNone rules the object out, the point itself is not tested.
    if (gm::FindsNone("collision_point", object)) return false;
    return gm::MeetsPoint(self, other, px, py, object, false, false);
}

void Sound(CObjectInstance* self, CObjectInstance* other, const char* sound, double px, double py) {
    gm::Script(self, other, res::script::playSoundAt, {gm::Global(sound), px, py});
}

void Bleed(CObjectInstance* self, CObjectInstance* other, double px, double py, int count) {
    gm::Script(self, other, res::script::scrCreateBlood, {px, py, count});
}

// Water slows the fall; the first entry splashes; a fire frog in water is a plain frog.
void Water(CObjectInstance* self, CObjectInstance* other, const Centre& c) {
    // Normal gravity comes back on every step out of water, so a 0 left by Lava or Spikes lasts
    // only while they set it again later in the step.
    if (!At(self, other, c.cx, c.cy, res::object::oWaterSwim)) {
        gm::Set(self, "myGrav", gm::Get(self, "myGravNorm"));
        return;
    }
    if (!gm::Get(self, "swimming").Truth()) {
        gm::Call(self, other, "instance_create", {c.cx, gm::Get(self, "y"), res::object::oSplash});
        gm::Set(self, "swimming", 1);
        Sound(self, other, "sndSplash", c.mx, c.my);
    }
    gm::Set(self, "myGrav", gm::Get(self, "myGravWater"));
    if (gm::Get(self, "type").Is("Fire Frog")) {
        const Value frog = gm::Call(self, other, "instance_create",
                                    {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oFrog});
        gm::Set(self, "obj", frog);
        // The new frog takes over the status, so a stunned or dead fire frog does not turn into a
        // lively plain one.
        gm::Set(gm::Instance(frog.Int()), "status", gm::Get(self, "status"));
        gm::Call(self, other, "instance_destroy");
    }
}

// burning counts down in steps, and each of those steps has one chance in five of a flame at a
// random point of the sprite: burning 20 gives about four flames.
void Burn(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledGt(gm::GetReal(self, "burning"), 0)) return;
    if (Real_CompiledEq(gm::Script(self, other, res::script::rand, {1, 5}).Real(), 1)) {
        // The y coordinate's number is drawn first.
        const double dy =
            gm::Script(self, other, res::script::rand, {0, gm::Get(self, "sprite_height")}).Real();
        const double dx =
            gm::Script(self, other, res::script::rand, {0, gm::Get(self, "sprite_width")}).Real();
        gm::Call(self, other, "instance_create",
                 {gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, res::object::oBurn});
    }
    gm::Decrease(self, "burning", 1);
}

// Fully under lava the enemy is gone; touching it with its bottom row it dies and sinks.
void Lava(CObjectInstance* self, CObjectInstance* other, const Centre& c) {
    const double y = gm::GetReal(self, "y");
    // The point lies one pixel above the sprite's top, so lava there means that the whole enemy is
    // under.
    if (At(self, other, c.cx, y - 1, res::object::oLava)) gm::Call(self, other, "instance_destroy");
    // For a sprite 16 high this tests y + 14.
    if (!At(self, other, c.cx, y + gm::GetReal(self, "sprite_height") - 2, res::object::oLava))
        return;
    gm::Set(self, "hp", 0);
    gm::Set(self, "countsAsKill", 0);
    // Burn takes this down by 1 earlier in the next step and it is set again here, so the enemy
    // keeps burning for as long as it lies in lava.
    gm::Set(self, "burning", 1);
    gm::Set(self, "myGrav", 0);
    gm::Set(self, "xVel", 0);
    // With gravity and sideways speed at 0, this small constant speed makes the slow sinking; the
    // large depth draws the enemy behind things of lower depth.
    gm::Set(self, "yVel", 0.1);
    gm::Set(self, "depth", 999);
}

void Spears(CObjectInstance* self, CObjectInstance* other) {
    if (gm::FindsNone("collision_rectangle", res::object::oSpearsLeft)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!gm::Call(self, other, "collision_rectangle",
                  {x + 2, y + 2, x + 14, y + 14, res::object::oSpearsLeft, 0, 0})
             .Truth())
        return;
    // The rectangle test serves as a yes or no; the trap whose frame is read is the one nearest to
    // the enemy's x and y.
    const Value trapId =
        gm::Call(self, other, "instance_nearest", {x, y, res::object::oSpearsLeft});
    gm::Set(self, "trap", trapId);
    CObjectInstance* trap = gm::Instance(trapId.Int());
    const double frame = gm::GetReal(trap, "image_index");
    // The spears hurt only from frame 20 up to but not including 24: 23.5 strikes, 24 does not.
    // Each step within those frames takes another 2 hp.
    if (!Real_CompiledGe(frame, 20) || !Real_CompiledLt(frame, 24)) return;
    // Decided before hp is lowered, so a humanoid with 1 hp is still stunned although it ends at
    // -1.
    const bool stun = enemy_base::Humanoid(self) && Real_CompiledGt(gm::GetReal(self, "hp"), 0);
    gm::Decrease(self, "hp", 2);
    gm::Set(self, "countsAsKill", 0);
    if (stun) {
        gm::Set(self, "status", kStunned);
        gm::Set(self, "counter", gm::Get(self, "stunTime"));
        gm::Set(self, "yVel", -6);
        // Throws the enemy away from the trap: right when the trap lies to its left, otherwise
        // left, equal x included.
        gm::Set(self, "xVel", Real_CompiledLt(gm::GetReal(trap, "x") + 8, x + 8) ? 4 : -4);
        gm::Set(self, "image_speed", 0.5);
    }
    const Centre c = CentreOf(self);
    Sound(self, other, "sndHit", c.mx, c.my);
    Bleed(self, other, c.mx, c.my, stun ? 2 : 1);
}

void Spikes(CObjectInstance* self, CObjectInstance* other) {
    // Only a fall faster than 2 counts, so an enemy walking over spikes is left alone. The 0.2 set
    // at the end is under this limit, which keeps the same landing from being handled again in the
    // next step.
    if (!Real_CompiledGt(gm::GetReal(self, "yVel"), 2)) return;
    const Value found = gm::Call(
        self, other, "collision_point",
        {gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 16, res::object::oSpikes, 0, 0});
    if (!found.Truth()) return;
    const bool bloodless = gm::Get(self, "bloodless").Truth();
    // Done before hp is tested, so a body that was already dead bloodies the spikes too, though it
    // no longer bleeds itself.
    if (!bloodless) gm::Set(gm::Instance(found.Int()), "sprite_index", res::sprite::sSpikesBlood);
    if (Real_CompiledGt(gm::GetReal(self, "hp"), 0)) {
        gm::Set(self, "countsAsKill", 0);
        if (!bloodless) {
            const Centre c = CentreOf(self);
            Bleed(self, other, c.mx, c.my, 3);
        }
        gm::Set(self, "hp", 0);
        // Humanoids also get the dead status; for other kinds hp 0 is the only mark of death set
        // here.
        if (enemy_base::Humanoid(self)) gm::Set(self, "status", kDead);
    }
    gm::Set(self, "myGrav", 0);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0.2);
}

void Sacrificed(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x") + 8, y = gm::GetReal(self, "y") + 8;
    gm::Call(self, other, "instance_create", {x, y, res::object::oFlame});
    Sound(self, other, "sndSmallExplode", x, y);
    Bleed(self, other, x, y, 3);
    gm::SetGlobal("message", "KALI ACCEPTS THE SACRIFICE!");
    const double favor = gm::GlobalReal("favor");
    if (Real_CompiledLe(favor, kDevoured)) {
        gm::SetGlobal("message", "KALI DEVOURS THE SACRIFICE!");
    } else {
        const double worth = gm::GetReal(self, "favor");
        const bool alive = Real_CompiledEq(gm::GetReal(self, "status"), kStunned);
        // A stunned victim is worth its full favor and a dead one half: with worth 4, a favor of 3
        // becomes 7 or 5.
        gm::SetGlobal("favor", favor + (alive ? worth : worth / 2));
    }
    // Called once favor has its new value.
    gm::Script(self, other, res::script::scrGetFavorMsg);
    gm::SetGlobal("messageTimer", 200);
    gm::SetGlobal("shake", 10);
    gm::Call(self, other, "instance_destroy");
}

// A stunned or dead enemy lying still on the altar for twenty steps is sacrificed.
void Altar(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledGe(gm::GetReal(self, "status"), kStunned)) return;
    if (gm::Get(self, "held").Truth() ||
        Real_CompiledGe(std::fabs(gm::GetReal(self, "xVel")), kStill) ||
        Real_CompiledGe(std::fabs(gm::GetReal(self, "yVel")), kStill)) {
        // Being held or moving fast starts the count over. Merely not touching the altar, as
        // tested below, pauses it without a restart.
        gm::Set(self, "sacCount", kSacrificeSteps);
        return;
    }
    // Tested one pixel lower, because an enemy resting on the altar touches its top without
    // overlapping it.
    if (!gm::Call(self, other, "place_meeting",
                  {gm::Get(self, "x"), gm::GetReal(self, "y") + 1, res::object::oSacAltarLeft})
             .Truth())
        return;
    gm::Decrease(self, "sacCount", 1);
    if (Real_CompiledLe(gm::GetReal(self, "sacCount"), 0)) Sacrificed(self, other);
}

// A stunned enemy flying through the air strikes another enemy once while they touch.
void Thrown(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetReal(self, "status"), kStunned) ||
        !(Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), 2) ||
          Real_CompiledGt(std::fabs(gm::GetReal(self, "yVel")), 2)))
        return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The last argument leaves the enemy itself out of the search; without it the enemy would find
    // itself first or instead.
    const Value found = gm::Call(self, other, "collision_rectangle",
                                 {x, y, x + 16, y + 16, res::object::oEnemy, 0, 1});
    gm::Set(self, "obj", found);
    CObjectInstance* struck = found.Truth() ? gm::Instance(found.Int()) : nullptr;
    // hitItem holds the id of what struck last, so the same thrown enemy does not strike again at
    // every step of one contact.
    if (!struck || gm::Get(struck, "invincible").Truth() ||
        gm::Get(struck, "type").Is("Magma Man") ||
        Real_CompiledEq(gm::GetReal(struck, "hitItem"), gm::Id(self)))
        return;
    // An enemy neither stunned nor dead is carried along at the thrown one's sideways speed.
    if (Real_CompiledLt(gm::GetReal(struck, "status"), kStunned))
        gm::Set(struck, "xVel", gm::Get(self, "xVel"));
    gm::Script(self, other, res::script::scrItemHit, {found});
    // scrItemHit may have destroyed the struck enemy, so it is looked up again before anything
    // more is written to it.
    if (!gm::Call(self, other, "instance_exists", {found}).Truth()) return;
    gm::Set(struck, "hitItem", gm::Id(self));
    gm::Set(struck, "hitTimer", 0);
}

void EnemyStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Shared_Seen(self, other, 20)) {
        // Nothing below runs while inactive, so burning and the altar count stand still as well.
        gm::Set(self, "active", 0);
        return;
    }
    gm::Set(self, "active", 1);
    enemy_base::FollowCarrier(self, other);
    // The centre is taken after FollowCarrier, which may have moved the enemy into its carrier's
    // hands.
    Water(self, other, CentreOf(self));
    Burn(self, other);
    Lava(self, other, CentreOf(self));
    // The spears and spikes want the centre only when they strike, and nothing before that
    // moves the enemy or changes its sprite: it is found there.
    Spears(self, other);
    Spikes(self, other);
    Altar(self, other);
    Thrown(self, other);
}

}  // namespace

void Terrain_RegisterEnemyBaseStep(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oEnemy_Step_0", EnemyStep);
}
