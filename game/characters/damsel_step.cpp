// oDamsel's Step: the exit door, water, the hazards, the falling scream, her states and the
// altar's sacrifice.
#include <cmath>

#include "game/characters/damsel.h"
#include "game/characters/position.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using characters::X;
using characters::Y;
using gm::Value;
namespace obj = res::object;

// Serves two tests: an item slower than this on both axes counts as slow, and a damsel falling
// faster than this becomes THROWN.
constexpr double kFast = 2;
// Sacrifice counts this down to 0 and acts on the step after, so she burns on the 21st step at
// rest on the altar.
constexpr int kSacrificeSteps = 20;

// The field is more than a flag: Behave passes its value to findPlayer to get the one who carries
// her.
bool Held(CObjectInstance* self) {
    return gm::Get(self, "held").Truth();
}

void Scream(CObjectInstance* self, CObjectInstance* other, gm::Name sound) {
    Sound(self, other, sound, X(self), Y(self));
}

// Drops the remembered hitItem once it is gone, or once hitTimer reaches 10. The timer grows on
// steps where the item is slow or more than 4 pixels away, and a step with the item both fast and
// close sets it back to 0.
void ForgetHitItem(CObjectInstance* self, CObjectInstance* other) {
    const Value item = gm::Get(self, "hitItem");
    if (!item.Truth()) return;
    // Must come before the speed reads below, which need a live instance.
    if (!gm::Call(self, other, "instance_exists", {item}).Truth()) {
        gm::Set(self, "hitItem", 0);
        return;
    }
    const bool slow = Real_CompiledLt(std::abs(gm::GetOn(item.Int(), "xVel").Real()), kFast) &&
                      Real_CompiledLt(std::abs(gm::GetOn(item.Int(), "yVel").Real()), kFast);
    if (slow || Real_CompiledGt(gm::Call(self, other, "distance_to_object", {item}).Real(), 4)) {
        gm::Increase(self, "hitTimer", 1);
        if (Real_CompiledGe(gm::GetReal(self, "hitTimer"), 10)) gm::Set(self, "hitItem", 0);
    } else {
        gm::Set(self, "hitTimer", 0);
    }
}

void EnterDoor(CObjectInstance* self, CObjectInstance* other) {
    // A dead, carried or thrown damsel does not leave. The last line of this function sets active
    // to 0, which closes this test and keeps the tallies to one count per damsel.
    if (Real_ToInt64(gm::GetReal(self, "active")) < 1 ||
        !At(self, other, X(self), Y(self), obj::oExit) || !Above(self, "hp", 0) || Held(self) ||
        InState(self, "THROWN"))
        return;
    for (const char* tally : {"damselsSavedTotal", "damsels", "xdamsels"})
        gm::AddGlobal(tally, 1);
    const Value door = gm::Call(self, other, "instance_place", {X(self), Y(self), obj::oExit});
    // A door at 160, 96 puts her at 168, 104.
    gm::Set(self, "x", gm::GetOn(door.Int(), "x").Real() + 8);
    gm::Set(self, "y", gm::GetOn(door.Int(), "y").Real() + 8);
    gm::Set(self, "sprite_index", gm::Get(self, "sprExit"));
    // The rest of this step still runs after the door: invincible, set below, turns Hazards back
    // at once, and EXIT matches no branch in Behave or Sacrifice.
    Enter(self, "EXIT");
    SetAll(self, {{"xVel", 0}, {"yVel", 0}});
    gm::Script(self, other, res::script::playSound, {gm::Global("sndSteps")});
    SetAll(self, {{"depth", 1000}, {"active", 0}, {"invincible", 1}, {"canPickUp", 0}});
}

// Sets myGrav on every step, in water or out, so it has to run before Hazards, whose lava and
// spikes set it to 0 for the body.
void Water(CObjectInstance* self, CObjectInstance* other) {
    if (!At(self, other, X(self), Y(self), obj::oWaterSwim)) {
        SetAll(self, {{"swimming", 0}, {"myGrav", 0.6}});
        return;
    }
    // The swimming flag limits the splash and its sound to the step of entry; leaving the water
    // clears it.
    if (!gm::Get(self, "swimming").Truth()) {
        Make(self, other, X(self), Y(self), obj::oSplash);
        gm::Set(self, "swimming", 1);
        Scream(self, other, "sndSplash");
    }
    gm::Set(self, "myGrav", 0.2);
}

// A death by lava or spikes counts once, while she still lived.
void Killed(CObjectInstance* self) {
    Enter(self, "DEAD");
    gm::Set(self, "dead", 1);
    // Lava calls this again on each step she lies in it; from the second call on hp is 0 and the
    // tally is left alone.
    if (!Above(self, "hp", 0)) return;
    gm::Set(self, "hp", 0);
    gm::AddGlobal("damselsKilledTotal", 1);
}

// Callers must first make sure that she was not counted before: Hazards asks for hp above 0,
// Thrown for a clear dead flag.
void CountKill() {
    for (const char* tally : {"damselsKilledTotal", "damselsKilled", "kills"})
        gm::AddGlobal(tally, 1);
}

void Spears(CObjectInstance* self, CObjectInstance* other) {
    const double x = X(self), y = Y(self);
    if (!gm::Call(self, other, "collision_rectangle",
                  {x - 3, y - 3, x + 3, y + 3, obj::oSpearsLeft, 0, 0})
             .Truth())
        return;
    // A damsel already in flight passes through; she can be hit again once she touches the ground.
    // Without this the same thrust would strike her on each step of its active frames.
    if (InState(self, "THROWN") && !Touches(self, other, res::script::isCollisionBottom, 1)) return;
    const int32_t spears =
        gm::Call(self, other, "instance_nearest", {x, y, obj::oSpearsLeft}).Int();
    const double frame = gm::GetOn(spears, "image_index").Real();
    // The spears hurt on frames from 19 up to, but not including, 28.
    if (!Real_CompiledGe(frame, 19) || !Real_CompiledLt(frame, 28)) return;
    // The carrier has to let go first, since Behave skips the THROWN handling while she is held.
    if (Held(self)) gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
    gm::Decrease(self, "hp", 2);
    Enter(self, "THROWN");
    // Thrown counts this down near the ground or in a web before she may run again.
    gm::Set(self, "counter", gm::Get(self, "stunMax"));
    gm::Set(self, "yVel", -6);
    // She flies away from the spears: with them at 100 and her at 108, xVel is 4. At an equal x
    // she goes left.
    gm::Set(self, "xVel", Real_CompiledLt(gm::GetOn(spears, "x").Real(), x) ? 4 : -4);
    gm::Set(self, "image_speed", 0.5);
    Scream(self, other, "sndHit");
    Make(self, other, x + 8, y + 8, obj::oBlood);
}

void Hazards(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "invincible").Truth()) return;
    // Overlapping a solid while not carried crushes her. The kill is tallied only if hp was still
    // above 0, so a corpse adds nothing.
    if (At(self, other, X(self), Y(self), obj::oSolid) && !Held(self)) {
        Bleed(self, other, X(self), Y(self), 3);
        if (Above(self, "hp", 0)) CountKill();
        Scream(self, other, "sndDamsel");
        gm::Call(self, other, "instance_destroy");
    }
    if (Above(self, "burning", 0)) {
        if (Rand(self, other, 1, 5) == 1) {
            // The vertical offset takes the first random draw and the horizontal one the second;
            // swapping the lines changes which draw each gets.
            const double b = Rand(self, other, 4, 12);
            const double a = Rand(self, other, 4, 12);
            Make(self, other, X(self) + a, Y(self) + b, obj::oBurn);
        }
        gm::Decrease(self, "burning", 1);
    }
    if (At(self, other, X(self), Y(self) + 6, obj::oLava)) {
        Killed(self);
        // burning is put back to 1 on each step in lava, after the block above took it to 0, so
        // the flames last as long as she is there. With no gravity and yVel 0.1 she sinks slowly.
        SetAll(self, {{"burning", 1}, {"myGrav", 0}, {"xVel", 0}, {"yVel", 0.1}, {"depth", 999}});
    }
    // The spikes kill only a fall faster than 2; walking over them does nothing. The yVel of 0.2
    // set below also keeps this block from running again on the next step.
    if (At(self, other, X(self), Y(self) + 6, obj::oSpikes) && Above(self, "yVel", 2)) {
        const Value spikes =
            gm::Call(self, other, "instance_place", {X(self), Y(self) + 6, obj::oSpikes});
        if (spikes.Truth()) gm::SetOn(spikes.Int(), "sprite_index", res::sprite::sSpikesBlood);
        // Has to precede Killed, which sets hp to 0 and would suppress the blood.
        if (Above(self, "hp", 0)) Bleed(self, other, X(self), Y(self), 3);
        gm::Set(self, "sprite_index", gm::Get(self, "sprDead"));
        Killed(self);
        SetAll(self, {{"myGrav", 0}, {"xVel", 0}, {"yVel", 0.2}});
    }
    Spears(self, other);
}

void Yell(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "YELL");
    gm::Set(self, "sprite_index", gm::Get(self, "sprYell"));
    const Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    // With no player to place the voice against, the sound is played without a position.
    if (!p.Truth()) {
        gm::Script(self, other, res::script::playSound, {gm::Global("sndDamsel")});
        return;
    }
    // The positioned call below goes straight to the audio function, so the sound setting is
    // checked here.
    if (!gm::Global("sounds").Truth()) return;
    // The yell comes from the player's left or right.
    const double side =
        gm::Call(self, other, "sign", {gm::GetOn(p.Int(), "x").Real() - (X(self) + 8)}).Real();
    const Value voice = gm::Call(self, other, "audio_play_sound_at",
                                 {gm::Global("sndDamsel"), side * 100, 0, 0, 150, 190, 1, 0, 0});
    const double volume = gm::GlobalReal("soundVolume");
    if (Real_CompiledLt(volume, 1)) gm::Call(self, other, "audio_sound_gain", {voice, volume, 0});
}

void Thrown(CObjectInstance* self, CObjectInstance* other) {
    // Nothing here clears startled, so later throws of the same damsel do not raise damselsGrabbed
    // again.
    if (!gm::Get(self, "startled").Truth()) {
        gm::AddGlobal("damselsGrabbed", 1);
        gm::Set(self, "startled", 1);
    }
    const char* pose;
    // Standing still sideways wins over the rest. After the first bounce the vertical direction
    // picks the pose, before it the horizontal one: xVel -4 without a bounce shows sprDieL.
    if (Equals(self, "xVel", 0))
        pose = "sprStun";
    else if (gm::Get(self, "bounced").Truth())
        pose = Below(self, "yVel", 0) ? "sprBounce" : "sprDieF";
    else
        pose = Below(self, "xVel", 0) ? "sprDieL" : "sprDieR";
    gm::Set(self, "sprite_index", gm::Get(self, pose));
    // Set after the pose was chosen, so the bounce poses begin on the step after she lands.
    if (Touches(self, other, res::script::isCollisionBottom, 1) &&
        !gm::Get(self, "bounced").Truth())
        gm::Set(self, "bounced", 1);
    const double x = X(self), y = Y(self);
    // In the air, clear of the ground by more than 2 pixels and of webs, neither the stun count
    // nor the death below proceeds: a damsel whose hp ran out in flight dies when she lands or is
    // caught.
    if (!Touches(self, other, res::script::isCollisionBottom, 2) &&
        !gm::Call(self, other, "collision_rectangle", {x - 4, y - 6, x + 4, y + 8, obj::oWeb, 0, 0})
             .Truth())
        return;
    if (!gm::Get(self, "dead").Truth()) {
        if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
        // She may enter RUN here with no hp left; the lines below then overrule it with DEAD.
        if (Equals(self, "counter", 0)) Enter(self, "RUN");
    }
    if (Above(self, "hp", 0)) return;
    gm::Set(self, "sprite_index", gm::Get(self, "sprDead"));
    Enter(self, "DEAD");
    if (gm::Get(self, "dead").Truth()) return;
    gm::Set(self, "dead", 1);
    CountKill();
}

// One branch runs per step, picked by her state; being carried comes before all of them and only
// turns her the way her carrier faces.
void Behave(CObjectInstance* self, CObjectInstance* other) {
    if (Held(self)) {
        const Value p = gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
        if (p.Truth()) gm::Set(self, "facing", gm::GetOn(p.Int(), "facing"));
        return;
    }
    if (InState(self, "SLAVE")) {
        const Value p = gm::Script(self, other, res::script::findPlayer, {-3});
        if (p.Truth())
            Face(self, Real_CompiledGt(gm::GetOn(p.Int(), "x").Real(), X(self)) ? "RIGHT" : "LEFT");
        gm::Set(self, "sprite_index", gm::Get(self, "sprWait"));
    } else if (InState(self, "KISS")) {
        // The heart goes out on the exact frame 7, on the side she faces.
        if (ShowsSprite(self, gm::Get(self, "sprKiss").Int()) && Equals(self, "image_index", 7)) {
            const double dx = Facing(self, "LEFT") ? -8 : 8;
            Make(self, other, X(self) + dx, Y(self) - 8, obj::oHeart);
            gm::Script(self, other, res::script::playSoundLife, {gm::Global("sndKiss"), -1});
        }
    } else if (InState(self, "IDLE")) {
        gm::Set(self, "sprite_index", gm::Get(self, "sprWait"));
        // The counter is shared between states: here it is the wait before the next yell, in
        // THROWN the remaining stun.
        gm::Decrease(self, "counter", 1);
        if (!Above(self, "counter", 0)) Yell(self, other);
    } else if (InState(self, "YELL")) {
        if (Equals(self, "image_index", 4))
            Make(self, other, X(self), Y(self) - 16, obj::oYellHelp);
    } else if (InState(self, "RUN")) {
        gm::Set(self, "image_speed", 0.8);
        gm::Set(self, "sprite_index", gm::Get(self, "sprRun"));
        // The two tests run in sequence, not as alternatives: with walls on both sides she turns
        // right and back to left within one step, and xVel is then set from the final facing.
        if (Facing(self, "LEFT") && Touches(self, other, res::script::isCollisionLeft, 2))
            Face(self, "RIGHT");
        if (Facing(self, "RIGHT") && Touches(self, other, res::script::isCollisionRight, 2))
            Face(self, "LEFT");
        gm::Set(self, "xVel", Facing(self, "LEFT") ? -1.5 : 1.5);
    } else if (InState(self, "THROWN")) {
        Thrown(self, other);
    }
}

void Sacrifice(CObjectInstance* self, CObjectInstance* other) {
    if (!InState(self, "THROWN") && !InState(self, "DEAD")) return;
    // Being carried or moving refills the count, so the altar needs an unbroken rest.
    if (Held(self) || !Equals(self, "xVel", 0) || !Equals(self, "yVel", 0)) {
        gm::Set(self, "sacCount", kSacrificeSteps);
        return;
    }
    if (!At(self, other, X(self), Y(self) + 8, obj::oSacAltarLeft)) return;
    if (Above(self, "sacCount", 0)) {
        gm::Decrease(self, "sacCount", 1);
        return;
    }
    Make(self, other, X(self), Y(self), obj::oFlame);
    Scream(self, other, "sndSmallExplode");
    Bleed(self, other, X(self), Y(self), 3);
    // At -8 or lower the sacrifice is used up without raising favor. At -7, a damsel worth 4
    // brings it to -3.
    if (Real_CompiledLe(gm::GlobalReal("favor"), -8)) {
        gm::SetGlobal("message", "KALI DEVOURS YOUR SACRIFICE!");
    } else {
        gm::SetGlobal("message", "KALI ACCEPTS YOUR SACRIFICE!");
        gm::SetGlobal("favor", gm::GlobalReal("favor") + gm::GetReal(self, "favor"));
    }
    gm::Script(self, other, res::script::scrGetFavorMsg);
    gm::SetGlobal("messageTimer", 200);
    gm::SetGlobal("shake", 10);
    gm::Call(self, other, "instance_destroy");
}

// The order matters: leaving through the door stops the step before the inherited event, Water
// sets the gravity that Hazards may cancel, and Hazards and the fall test may change the state
// that Behave and Sacrifice then read.
void DamselStep(CObjectInstance* self, CObjectInstance* other) {
    if (Above(self, "cost", 0.5)) {
        // cimg runs from 0 to 9 and wraps to 0, while her cost is above 0.5.
        gm::Increase(self, "cimg", 1);
        if (Above(self, "cimg", 9)) gm::Set(self, "cimg", 0);
    }
    ForgetHitItem(self, other);
    if (damsel::Exiting(self)) {
        SetAll(self, {{"depth", 1000}, {"invincible", 1}});
        return;
    }
    gm::Call(self, other, "event_inherited");
    EnterDoor(self, other);
    if (Above(self, "hit", 0)) gm::Decrease(self, "hit", 1);
    Water(self, other);
    // Reads hp before Hazards, so health that spears take in this step is noticed here on the next
    // one.
    if (Above(self, "cost", 0) && !Above(self, "hp", 0))
        gm::Script(self, other, res::script::scrShopkeeperAnger, {3});
    Hazards(self, other);
    // A living damsel who runs off a ledge becomes THROWN once she falls faster than 2. Coming
    // before Behave, this lets Thrown handle her in the same step.
    if (!Held(self) && Above(self, "hp", 0) && Above(self, "yVel", kFast) &&
        !InState(self, "THROWN")) {
        Enter(self, "THROWN");
        Scream(self, other, "sndDamsel");
    }
    Behave(self, other);
    Sacrifice(self, other);
}

}  // namespace

void Characters_RegisterDamselStep(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDamsel_Step_0", DamselStep);
}
