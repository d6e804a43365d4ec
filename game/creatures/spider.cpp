// oSpider: the small spider that turns over after its drop, then hops at the nearest player
// while one is near, and drowns in water.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// A bouncing spider farther away than this drops back to IDLE and has to go through the wait
// again.
constexpr double kHopReach = 90;
constexpr double kDrownedSteps = 30;

void SpiderCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {1, 5, 15, 16});
    gm::Set(self, "type", "Spider");
    SetAll(self, {{"xVel", 0},
                  {"yVel", 0},
                  {"yDelta", -0.4},
                  {"myGrav", 0.2},
                  {"myGravNorm", 0.2},
                  {"image_speed", 0.4},
                  {"hp", 1},
                  {"invincible", 0},
                  {"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"WALK", 3},
                  {"DROWNED", 4}});
    // IDLE lasts for one pass of Active, which sets the alarm and moves on to RECOVER.
    Enter(self, "IDLE");
    SetAll(self, {{"bounceCounter", 0}, {"shakeCounter", 0}});
}

// Runs when the wait set in Active is over. BOUNCE is entered even in mid-air, and Bounce then
// makes the hop at the next landing.
void SpiderHop(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "BOUNCE");
    if (Floor(self, other)) SpringAtNearest(self, other, 2, 5, 8);
}

void SpiderGone(CObjectInstance* self, CObjectInstance* other) {
    Destroy(self, other);
}

void Bounce(CObjectInstance* self, CObjectInstance* other, int32_t nearest) {
    // Speeds are chosen only on the ground, so a hop can't be steered once it has begun.
    if (!Floor(self, other)) return;
    gm::Set(self, "yVel", -Rand(self, other, 2, 5));
    // The side is judged from the spider's centre: at x 100, a player at 108 or beyond draws it
    // right at 2.5, and one at 107 draws it left.
    const bool right = Real_CompiledGe(gm::GetOn(nearest, "x").Real(), gm::GetReal(self, "x") + 8);
    gm::Set(self, "xVel", right ? 2.5 : -2.5);
    // Now and then it thinks better of the hop it just began.
    if (Real_CompiledEq(Rand(self, other, 1, 4), 1)) {
        // Both speeds are cleared so that the spider stays down, and the next pass through IDLE
        // starts a new wait.
        Enter(self, "IDLE");
        gm::Set(self, "xVel", 0);
        gm::Set(self, "yVel", 0);
    }
}

void Active(CObjectInstance* self, CObjectInstance* other) {
    if (Below(self, "hp", 1)) BleedToDeath(self, other, 3, kSpiderKill, "spiders");
    if (WallRight(self, other)) gm::Set(self, "xVel", 1);
    if (WallLeft(self, other)) gm::Set(self, "xVel", -1);
    const int32_t nearest =
        gm::Call(self, other, "instance_nearest",
                 {gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oPlayer})
            .Int();
    const double dist = gm::Call(self, other, "distance_to_object", {nearest}).Real();
    gm::Set(self, "dist", dist);
    if (InState(self, "IDLE")) {
        // Leaving IDLE in the same step matters: staying there would set the alarm again on each
        // step, and it would never run out.
        gm::Set(self, "alarm", Rand(self, other, 5, 20), 0);
        Enter(self, "RECOVER");
    } else if (InState(self, "RECOVER")) {
        // Stops the sideways slide once the last hop has landed, while the alarm still runs.
        if (Floor(self, other)) gm::Set(self, "xVel", 0);
    } else if (InState(self, "BOUNCE") && Real_CompiledLt(dist, kHopReach)) {
        Bounce(self, other, nearest);
    } else if (!InState(self, "DROWNED")) {
        Enter(self, "IDLE");
    }
    // Placed after the branches so that it also cancels the rise of a hop begun in this step under
    // a ceiling.
    if (Ceiling(self, other)) gm::Set(self, "yVel", 1);
}

// Water (or lava) at its centre drowns it, seen or not.
void Drown(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The state test makes drowning start once. Without it each step in water would set the alarm
    // again, and the spider would splash on and never be removed.
    if (!At(self, other, x + 8, y + 8, res::object::oWater) || InState(self, "DROWNED")) return;
    Enter(self, "DROWNED");
    gm::Set(self, "sprite_index", res::sprite::sSpiderDrowning);
    gm::Set(self, "alarm", kDrownedSteps, 1);
    gm::Set(self, "xVel", 0);
    // A slow, straight sinking until alarm 1 removes the spider.
    gm::Set(self, "yVel", 0.2);
    Make(self, other, x + 8, y, res::object::oSplash);
    Sound(self, other, "sndSplash", x + 8, y);
}

void SpiderStep(CObjectInstance* self, CObjectInstance* other) {
    // Only Active depends on the view test.
    if (StepInView(self, other, 0)) Active(self, other);
    Drown(self, other);
}

void SpiderAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    // Checks the sprite because the end of any animation raises this event. Only the turning-over
    // one is replaced by the standing spider.
    if (ShowsSprite(self, res::sprite::sSpiderFlip))
        gm::Set(self, "sprite_index", res::sprite::sSpider);
}

}  // namespace

void Creatures_RegisterSpider(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSpider_Create_0", SpiderCreate);
    table.AddEvent("qvs_Object_oSpider_Alarm_0", SpiderHop);
    table.AddEvent("qvs_Object_oSpider_Alarm_1", SpiderGone);
    table.AddEvent("qvs_Object_oSpider_Step_0", SpiderStep);
    table.AddEvent("qvs_Object_oSpider_Other_7", SpiderAnimationEnd);
}
