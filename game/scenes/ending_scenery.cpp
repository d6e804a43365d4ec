// The ending's moving props: the big treasure that bounces and settles, the lava spray that
// rises, carries platform, hero and treasure away and changes to the volcano, the platform it
// lifts, the two silhouettes thrown from the volcano, and the custom ending's kissing damsel.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// A distance of 1 asks about contact just outside the collision bounds, 0 about overlap with the
// object's own edge.
bool Edge(CObjectInstance* self, CObjectInstance* other, int script, double distance) {
    return gm::Script(self, other, script, {distance}).Truth();
}

void PlaySound(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSound, {gm::Global(sound)});
}

// The 32 by 32 bounds start at the object's origin, which is why the landing sound is placed at x
// + 16, y + 16, the middle.
void TreasureCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "type", "Big Treasure");
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {0, 0, 32, 32});
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "myGrav", 0.6);
    gm::Set(self, "trigger", 1);
}

void Puff(CObjectInstance* self, CObjectInstance* other, double x, double y, double xVel) {
    const Value poof = gm::Call(self, other, "instance_create", {x, y, oPoof});
    gm::Set(self, "poof", poof);
    // Set after instance_create has returned, so it replaces whatever speed the puff's own Create
    // event gave it.
    gm::SetOn(poof.Int(), "xVel", xVel);
}

// Moves by the speed of the previous step, adds gravity, then corrects the speed for each side
// that is touched. The contact tests therefore see the new position, and their result moves the
// treasure in the next step.
void TreasureStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    // Gravity stops once the speed is 6 or more, so with myGrav 0.6 a fall stays below 6.6.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 6))
        gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    // Only a rising treasure bounces off a ceiling: -5 becomes 4. Without the sign test a falling
    // one would be sent back up.
    if (Edge(self, other, res::script::isCollisionTop, 1) &&
        Real_CompiledLt(gm::GetReal(self, "yVel"), 0))
        gm::Set(self, "yVel", -0.8 * gm::GetReal(self, "yVel"));
    if (Edge(self, other, res::script::isCollisionLeft, 1) ||
        Edge(self, other, res::script::isCollisionRight, 1))
        gm::Set(self, "xVel", -0.5 * gm::GetReal(self, "xVel"));
    if (Edge(self, other, res::script::isCollisionBottom, 1)) {
        const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
        const double yVel = gm::GetReal(self, "yVel");
        // Only a hard landing raises dust and thumps; the smaller bounces that follow are silent.
        if (Real_CompiledGt(yVel, 5)) {
            Puff(self, other, x + 12, y + 30, -0.4);
            Puff(self, other, x + 20, y + 30, 0.4);
            gm::Script(self, other, res::script::playSoundAt,
                       {gm::Global("sndThump"), x + 16, y + 16});
        }
        // A landing at 6 bounces back at -3. At rest, gravity lifts 0 to 0.6 and this line returns
        // it to exactly 0, the value the hero's EndingStep waits for before he jumps.
        gm::Set(self, "yVel", Real_CompiledGt(yVel, 1) ? -0.5 * yVel : 0.0);
        const double xVel = gm::GetReal(self, "xVel");
        // Ground contact brakes the slide quickly: 1 becomes 0.3, then 0.09, which is under 0.1
        // and ends at 0.
        gm::Set(self, "xVel", Real_CompiledLt(std::fabs(xVel), 0.1) ? 0.0 : 0.3 * xVel);
    }
    // Already in the ground and nearly still: lifted out one pixel a step.
    if (Edge(self, other, res::script::isCollisionBottom, 0) &&
        Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 1)) {
        gm::Decrease(self, "y", 1);
        gm::Set(self, "yVel", 0);
    }
}

// With yVel and yAcc both 0 the spray stays where it is until a negative yAcc is set on it.
void SprayCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0);
    gm::Set(self, "status", 0);
}

void SprayEnds(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "room_goto", {res::room::rEnd2});
}

// Rises with growing speed until yVel reaches -6, hands that speed to what it carries, and stops
// above the top of the room.
void SprayStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), -6))
        gm::Increase(self, "yVel", gm::GetReal(self, "yAcc"));
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const Value touched =
        gm::Call(self, other, "collision_point", {x, y - 1, oEndPlat, false, false});
    if (!Real_CompiledEq(touched.Real(), gm::kNoone)) {
        // The speed is copied again in each step of contact, so platform, hero and treasure keep
        // pace while the spray still accelerates.
        const Value speed = gm::Get(self, "yVel");
        for (int carried : {oEndPlat, oPDummy, oBigTreasure})
            gm::SetOn(carried, "yVel", speed);
        // Without this, TreasureStep would add gravity to the copied speed and the treasure would
        // lag behind the platform.
        gm::SetOn(oBigTreasure, "myGrav", 0);
    }
    // status lets this run once. Otherwise alarm 0 would be put back to 40 in every step above the
    // top and SprayEnds would never be reached.
    if (Real_CompiledLt(y, -16) && Real_CompiledEq(gm::GetReal(self, "status"), 0)) {
        gm::Set(self, "yVel", 0);
        // Clearing yVel alone would not hold the spray, since the next step would add yAcc again.
        gm::Set(self, "yAcc", 0);
        gm::Set(self, "alarm", 40, 0);
        gm::Set(self, "status", 1);
    }
    // Started again whenever it has run out, which makes the flame sound continuous.
    if (!gm::Script(self, other, res::script::SS_IsSoundPlaying, {gm::Global("sndFlame")}).Truth())
        PlaySound(self, other, "sndFlame");
}

void PlatformCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "yVel", 0);
}

// The platform has no motion of its own; yVel stays 0 until SprayStep writes the spray's speed
// into it.
void PlatformStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
}

void SilhouetteCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "xVel", -6);
    gm::Set(self, "yVel", -8);
    gm::Set(self, "myGrav", 0.6);
}

// One step of a throw to the left. From 240, 132 the first step leads to 234, 124 and leaves
// speeds of -5.9 and -7.4. The sideways speed fades to about 0, so the end of the fall is nearly
// vertical.
void Arc(CObjectInstance* self) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Real_CompiledLt(gm::GetReal(self, "xVel"), 0)) gm::Increase(self, "xVel", 0.1);
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 6))
        gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
}

void HeroSilhouetteStep(CObjectInstance* self, CObjectInstance*) {
    Arc(self);
}

// Only the treasure ends the scene. It is thrown 30 steps after the hero on the same arc, so he
// has gone ahead of it when it drops below 240.
void TreasureSilhouetteStep(CObjectInstance* self, CObjectInstance* other) {
    Arc(self);
    if (Real_CompiledGt(gm::GetReal(self, "y"), 240))
        gm::Call(self, other, "room_goto", {res::room::rEnd3});
}

void DamselCreate(CObjectInstance* self, CObjectInstance*) {
    // Half a frame a step is exact in floating point, so image_index does land on 11, which
    // DamselStep tests for equality. A speed such as 0.3 could step over it.
    gm::Set(self, "image_speed", 0.5);
}

// A heart and a kiss each time the animation passes frame 11; the kiss stays quiet once the
// ending fades out.
void DamselStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetReal(self, "image_index"), 11)) return;
    gm::Call(self, other, "instance_create",
             {gm::Get(self, "x"), gm::GetReal(self, "y") + 16, oHeart});
    Value fading;
    const bool found = gm::ReadOn(oEndCustom, "fadeOut", &fading);
    // Without an oEndCustom there is no fade to read, so found is tested first and the kiss is
    // heard.
    if (!found || !Real_CompiledGt(fading.Real(), 0.5)) PlaySound(self, other, "sndKiss");
}

}  // namespace

// Both silhouettes share one Create and so the same arc; they differ in the step, where the
// treasure also changes the room.
void Scenes_RegisterEndingScenery(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBigTreasure_Create_0", TreasureCreate);
    table.AddEvent("qvs_Object_oBigTreasure_Step_0", TreasureStep);
    table.AddEvent("qvs_Object_oLavaSpray_Create_0", SprayCreate);
    table.AddEvent("qvs_Object_oLavaSpray_Alarm_0", SprayEnds);
    table.AddEvent("qvs_Object_oLavaSpray_Step_0", SprayStep);
    table.AddEvent("qvs_Object_oEndPlat_Create_0", PlatformCreate);
    table.AddEvent("qvs_Object_oEndPlat_Step_0", PlatformStep);
    table.AddEvent("qvs_Object_oPlayerSil_Create_0", SilhouetteCreate);
    table.AddEvent("qvs_Object_oPlayerSil_Step_0", HeroSilhouetteStep);
    table.AddEvent("qvs_Object_oTreasureSil_Create_0", SilhouetteCreate);
    table.AddEvent("qvs_Object_oTreasureSil_Step_0", TreasureSilhouetteStep);
    table.AddEvent("qvs_Object_oWalDamsel_Create_0", DamselCreate);
    table.AddEvent("qvs_Object_oWalDamsel_Step_0", DamselStep);
}
