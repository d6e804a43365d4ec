// oUFO: hovers 48 pixels above the tracked player sweeping over him, locks on when straight
// above and drops one laser per blast; out of hit points it leaves a falling wreck.
#include <cmath>

#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using gm::Value;

// The UFO cycles through three states, and UfoStep first moves it by the speeds the previous step
// left, then lets the current state set new ones. SEARCH climbs or sinks to the hover height,
// DESTROY sweeps at a fixed height until the player is below, and BLAST stands still to fire. The
// end of the blast animation leads back to DESTROY. With no player found, the distance takes the
// largest 32-bit integer, so the alert cannot sound.
constexpr double kHover = 48, kAlertRange = 160, kNoPlayer = 2147483647;

void UfoCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "UFO");
    gm::Set(self, "image_speed", 0.5);
    gm::Script(self, other, res::script::setCollisionBounds, {1, 0, 15, 14});
    SetAll(self, {{"origX", 0},
                  {"origY", 0},
                  {"xVel", 0},
                  {"yVel", 0},
                  {"xAcc", 0.2},
                  {"yAcc", 0.2},
                  {"hp", 1},
                  {"invincible", 0},
                  {"flying", 1},
                  {"SEARCH", 0},
                  {"DESTROY", 1},
                  {"BLAST", 2},
                  {"status", 0},
                  {"alerted", 0},
                  {"shift", 0}});
    // The first sweep goes left on 1 and right on 0.
    gm::Set(self, "shiftToggle", Rand(self, other, 0, 1));
    SetAll(self, {{"shakeCounter", 0}, {"ATTACK", 1}});
}

// One leg of the sweep, `reach` pixels either side; `drift` moves its centre towards the
// player at each turning point.
void Sweep(CObjectInstance* self, double reach, bool drift, double px) {
    const double x = gm::GetReal(self, "x");
    if (gm::Get(self, "shiftToggle").Truth()) {
        gm::Set(self, "xVel", -1);
        gm::Decrease(self, "shift", 1);
        if (Real_CompiledLe(gm::GetReal(self, "shift"), -reach)) {
            gm::Set(self, "shiftToggle", 0);
            if (drift && Real_CompiledLt(px, x)) gm::Set(self, "shift", 0);
        }
    } else {
        gm::Set(self, "xVel", 1);
        gm::Increase(self, "shift", 1);
        if (Real_CompiledGe(gm::GetReal(self, "shift"), reach)) {
            gm::Set(self, "shiftToggle", 1);
            if (drift && Real_CompiledGt(px, x)) gm::Set(self, "shift", 0);
        }
    }
}

// A wall restarts a full sweep the other way.
void Walls(CObjectInstance* self, CObjectInstance* other, double reach) {
    if (WallLeft(self, other)) {
        gm::Increase(self, "x", 1);
        gm::Set(self, "shiftToggle", 0);
        gm::Set(self, "shift", -reach);
    }
    if (WallRight(self, other)) {
        gm::Decrease(self, "x", 1);
        gm::Set(self, "shiftToggle", 1);
        gm::Set(self, "shift", reach);
    }
}

void Destroying(CObjectInstance* self, CObjectInstance* other, bool found, double px, double py) {
    gm::Set(self, "yVel", 0);
    Sweep(self, 64, false, px);
    Walls(self, other, 64);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The lock-on needs the player's x within 8 pixels of the centre, exclusive: with x at 100
    // that is between 100 and 116.
    if (found && Real_CompiledLt(std::fabs(px - (x + 8)), 8)) {
        Enter(self, "BLAST");
        Sound(self, other, "sndLaserCharge", x + 8, y + 8);
    }
    // Checked after the lock-on, so it can take back a blast just begun.
    if (found && (Real_CompiledLt(py, y) || Real_CompiledLt(y, py - 96))) Enter(self, "SEARCH");
}

void Blasting(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "sprite_index", res::sprite::sUFOBlast);
    // The match on one exact frame is what limits a blast to one laser. The animation has to land
    // on 16, which steps of 0.5 from a whole frame do; a speed that skips 16 would drop none.
    if (!Equals(self, "image_index", 16)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    Make(self, other, x + 8, y + 16, res::object::oLaser);
    Sound(self, other, "sndLaser", x + 8, y + 8);
}

void Searching(CObjectInstance* self, CObjectInstance* other, const Value& p, double px,
               double py) {
    // Over a swimming or dead player the speeds stay as they were, so the UFO drifts on with its
    // last ones.
    if (gm::GetOn(p.Int(), "swimming").Truth() || gm::GetOn(p.Int(), "dead").Truth()) return;
    // The vertical direction reverses on the step it crosses the hover height.
    if (Real_CompiledGt(gm::GetReal(self, "y"), py - kHover)) {
        // A direction opposite to the new one means the height was just crossed. With the player
        // at 200 the height is 152: sinking from 152 to 154 enters DESTROY with yVel -2, the next
        // step's move brings it back to 152, and Destroying then clears the speed.
        if (Equals(self, "yVel", 2)) Enter(self, "DESTROY");
        gm::Set(self, "yVel", -2);
    } else {
        if (Equals(self, "yVel", -2)) Enter(self, "DESTROY");
        gm::Set(self, "yVel", 2);
    }
    Sweep(self, 32, true, px);
    Walls(self, other, 32);
}

void UfoStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 20)) return;
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    const Value p = gm::Script(self, other, res::script::findPlayer, {-4});
    const bool found = p.Int() > 0;
    const double px = found ? gm::GetOn(p.Int(), "x").Real() : 0;
    const double py = found ? gm::GetOn(p.Int(), "y").Real() : 0;
    double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The wreck is placed where this step's move ended, and returning here keeps the destroyed UFO
    // from acting on its state.
    if (Below(self, "hp", 1)) {
        Make(self, other, x, y, res::object::oUFOCrash);
        CountKill(self, other, boss_kin::kUfoKill, "ufos");
        Destroy(self, other);
        return;
    }
    gm::Set(self, "dist",
            found ? gm::Call(self, other, "point_distance", {x, y, px, py}).Real() : kNoPlayer);
    // The alerted flag is not cleared again, so the sound plays once for each UFO.
    if (Below(self, "dist", kAlertRange) && Equals(self, "alerted", 0)) {
        gm::Set(self, "alerted", 1);
        Sound(self, other, "sndAlien", x + 8, y + 8);
    }
    if (InState(self, "DESTROY"))
        Destroying(self, other, found, px, py);
    else if (InState(self, "BLAST"))
        Blasting(self, other);
    else if (found)
        Searching(self, other, p, px, py);
}

// The normal sprite also raises this event each time it loops, so only the blast sprite may end
// the blast. This is the one way out of BLAST once Blasting has run.
void UfoAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (!ShowsSprite(self, res::sprite::sUFOBlast)) return;
    Enter(self, "DESTROY");
    gm::Set(self, "sprite_index", res::sprite::sUFO);
}

}  // namespace

void Bosses_RegisterUfo(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oUFO_Create_0", UfoCreate);
    table.AddEvent("qvs_Object_oUFO_Step_0", UfoStep);
    table.AddEvent("qvs_Object_oUFO_Other_7", UfoAnimationEnd);
}
