// oAlienEject: the pilot thrown out of a struck UFO: shoots up, opens a parachute, floats down
// drifting sideways and lands, or meets a web, as a walking alien; stomped it dies, touched
// it harms.
#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Carries a thrown pilot from a decelerating climb into a steady parachute descent, then replaces
// it with a walking alien. The step event adds the velocity straight to the position, so the two
// state handlers probe for solids themselves after the move and set the velocity for the next one.
// The parachute sprite follows the animation, not the motion. Landing and touching a web share one
// replacement routine, while a stomp counts a kill and leaves no walker.
constexpr double kLaunch = -6, kSlowing = 0.5, kSink = 2, kNoDrift = 99;

void EjectCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {-4, -4, 4, 4});
    SetAll(self, {{"xVel", 0}, {"yVel", kLaunch}, {"image_speed", 0.6}});
    gm::Set(self, "type", "Alien Eject");
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"countsAsKill", 1},
                  {"EJECT", 0},
                  {"DEPLOY", 1},
                  {"FLOAT", 2},
                  {"status", 0}});
    // The drift side is chosen once at creation, 0 for left and 1 for right, but takes effect only
    // while floating.
    gm::Set(self, "dir", Rand(self, other, 0, 1));
    gm::Set(self, "counter", 0);
}

// The walking alien's top-left origin stands where this centred one was.
void BecomeWalker(CObjectInstance* self, CObjectInstance* other) {
    // A pilot at (100, 100) leaves a walker at (92, 88).
    Make(self, other, gm::GetReal(self, "x") - 8, gm::GetReal(self, "y") - 12, res::object::oAlien);
    Destroy(self, other);
}

void Rise(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    // From -6 the speed reaches 0 in 12 steps, so an unblocked climb covers 6 + 5.5 + ... + 0.5 =
    // 39 pixels.
    gm::Increase(self, "yVel", kSlowing);
    // A ceiling ends the climb early, and clearing the speed stops the pilot from being carried
    // further up into it.
    if (!Below(self, "yVel", 0) || Ceiling(self, other)) {
        gm::Set(self, "yVel", 0);
        Enter(self, "FLOAT");
        gm::Set(self, "sprite_index", res::sprite::sAlienDeploy);
    }
    // One step in five leaves a burn near the pilot, the step that opens the parachute included.
    if (!Real_CompiledEq(Rand(self, other, 1, 5), 1)) return;
    // Separate statements keep the order of the two random draws fixed.
    const double dy = boss_kin::Spread(self, other, 0, 3);
    const double dx = boss_kin::Spread(self, other, 0, 3);
    Make(self, other, gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy, res::object::oBurn);
}

void Float(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "xVel", 0);
    // The speed is set anew each step, not accumulated, so the descent stays at 2 pixels a step.
    gm::Set(self, "yVel", kSink);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The ground probe comes before the drift code, and the return keeps a pilot that has just
    // been replaced from being steered further.
    if (SolidAt(self, other, x, y + 6)) {
        BecomeWalker(self, other);
        return;
    }
    // A wall beside it ends the drift for the rest of the fall.
    if (Equals(self, "dir", 0)) {
        gm::Set(self, "xVel", -1);
        // 99 matches neither side, so later steps leave the speed at 0. The -1 already set still
        // moves the pilot one more pixel.
        if (SolidAt(self, other, x - 8, y)) gm::Set(self, "dir", kNoDrift);
    } else if (Equals(self, "dir", 1)) {
        gm::Set(self, "xVel", 1);
        if (SolidAt(self, other, x + 8, y)) gm::Set(self, "dir", kNoDrift);
    }
}

void EjectStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, 20)) return;
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (InState(self, "EJECT"))
        Rise(self, other);
    else if (InState(self, "FLOAT"))
        Float(self, other);
}

void EjectTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Contact that is not a stomp can harm the player but leaves the pilot unhurt.
    if (!Stomping(player, y - 3)) {
        if (boss_kin::Harm(self, player, 1)) boss_kin::KnockAway(player, x, y);
        return;
    }
    // A fall speed of 5 turns into -6 - 1 = -7, so harder landings bounce higher.
    gm::Set(player, "yVel", -6 - 0.2 * gm::GetReal(player, "yVel"));
    gm::Set(player, "fallTimer", 0);
    Sound(self, player, "sndHit", x + 8, y + 8);
    const double px = gm::GetReal(player, "x") + 8, py = gm::GetReal(player, "y") + 8;
    for (int k = 0; k < 3; ++k)
        Make(self, player, px, py, res::object::oBlood);
    // The kill is counted while the instance still exists, before it is destroyed.
    CountKill(self, player, boss_kin::kAlienKill, "aliens");
    Destroy(self, player);
}

void EjectAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    // Other sprites are ignored, so the ejection animation simply repeats until the climb ends.
    if (ShowsSprite(self, res::sprite::sAlienDeploy))
        gm::Set(self, "sprite_index", res::sprite::sAlienParachute);
}

}  // namespace

void Bosses_RegisterAlienEject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oAlienEject_Create_0", EjectCreate);
    table.AddEvent("qvs_Object_oAlienEject_Step_0", EjectStep);
    table.AddEvent("qvs_Object_oAlienEject_Collision_239", BecomeWalker);  // oWeb
    table.AddEvent("qvs_Object_oAlienEject_Collision_465", EjectTouch);    // oPlayer1
    // Leaving the room removes the pilot without counting a kill or making a walker.
    table.AddEvent("qvs_Object_oAlienEject_Other_0", Destroy);
    table.AddEvent("qvs_Object_oAlienEject_Other_7", EjectAnimationEnd);
}
