// oGiantSpider: the two-block spider that bounces at the nearest living player, crawls through
// low passages, squirts web balls, shrugs off whips for a while after each hit and is stomped
// harder the farther its attacker fell.
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using res::sprite::sGiantSpider;
using res::sprite::sGiantSpiderSquirt;

constexpr double kNobody = 2147483647;
// In BOUNCE the spider keeps jumping while the target is nearer than this; from 120 on, Decide
// sends it back to IDLE.
constexpr double kBounceReach = 120;
constexpr double kWhipCooldown = 10;
constexpr double kSquirtFrame = 5;
constexpr double kReach = 16;
constexpr double kKnock = 6;

// Counted in steps, and only in steps where GiantSpiderStep gets past its Seen test.
double SquirtWait(CObjectInstance* self, CObjectInstance* other) {
    return Rand(self, other, 100, 1000);
}

void GiantSpiderCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {2, 16, 30, 32});
    gm::Set(self, "type", "Giant Spider");
    // The whip cooldown starts full, so whips do nothing during the spider's first ten active
    // steps.
    SetAll(self, {{"xVel", 0},
                  {"yVel", 0},
                  {"yDelta", -0.4},
                  {"myGrav", 0.3},
                  {"myGravNorm", 0.3},
                  {"image_speed", 0.8},
                  {"hp", 10},
                  {"invincible", 0},
                  {"whipped", kWhipCooldown}});
    gm::Set(self, "squirtTimer", SquirtWait(self, other));
    SetAll(
        self,
        {{"IDLE", 0}, {"BOUNCE", 1}, {"RECOVER", 2}, {"CRAWL", 3}, {"DROWNED", 4}, {"SQUIRT", 5}});
    Enter(self, "IDLE");
    SetAll(self, {{"bounceCounter", 0}, {"shakeCounter", 0}});
    Sound(self, other, "sndGiantSpider", gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 16);
}

// A squirt is never cut short by the bounce alarm.
void GiantSpiderBounce(CObjectInstance* self, CObjectInstance* other) {
    // The alarm is spent without effect here. The spider is not stuck, because the end of the
    // squirt animation returns it to IDLE, where Decide sets the alarm again.
    if (ShowsSprite(self, sGiantSpiderSquirt)) return;
    Enter(self, "BOUNCE");
    gm::Set(self, "sprite_index", res::sprite::sGiantSpiderJump);
    // In the air only the state and sprite change; the leap then comes from Jump once the spider
    // has landed.
    if (!Floor(self, other)) return;
    gm::Set(self, "sprite_index", sGiantSpider);
    SpringAtNearest(self, other, 2, 5, 16);
}

void GiantSpiderAlarm1(CObjectInstance*, CObjectInstance*) {}

// The nearest player by origin, a living one before any dead one.
CObjectInstance* Target(CObjectInstance* self, CObjectInstance* other, double* dist) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    CObjectInstance* target = nullptr;
    *dist = kNobody;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        // Measured between origins, not boxes, so it can differ from the ghost's idea of the
        // nearest player.
        const double d =
            gm::Call(self, other, "point_distance", {gm::Get(p, "x"), gm::Get(p, "y"), x, y})
                .Real();
        const bool dead = gm::Get(p, "dead").Truth();
        // A dead player is accepted only while there is no target at all, as a stopgap.
        if (dead && target) return;
        // A living player replaces a dead target at any distance. Dead at 30, living at 200, dead
        // at 10, living at 150: the target goes from the first to the second, skips the third and
        // ends on the fourth, with a distance of 150.
        if (Real_CompiledLt(d, *dist) || (target && gm::Get(target, "dead").Truth())) {
            target = p;
            *dist = d;
        }
    });
    // Null only when there is no player; the distance is then still kNobody.
    return target;
}

void Crawl(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sGiantSpiderCrawl);
    // Crawling lasts only while the spider is squeezed between floor and ceiling. Between walls it
    // keeps its speed, and at a wall it turns back.
    if (Ceiling(self, other) && Floor(self, other)) {
        if (WallRight(self, other))
            gm::Set(self, "xVel", -1);
        else if (WallLeft(self, other))
            gm::Set(self, "xVel", 1);
    } else {
        Enter(self, "IDLE");
    }
}

void Squirt(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", sGiantSpiderSquirt);
    // Runs in each step of SQUIRT, but the web ball waits for both the frame and the timer.
    if (!Real_CompiledGe(gm::GetReal(self, "image_index"), kSquirtFrame) ||
        !Equals(self, "squirtTimer", 0))
        return;
    Make(self, other, gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 16,
         res::object::oWebBall);
    // The new wait, at least 100 steps, keeps the very next step from making another ball while
    // the late frames still show.
    gm::Set(self, "squirtTimer", SquirtWait(self, other));
}

void Jump(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target) {
    gm::Set(self, "sprite_index", res::sprite::sGiantSpiderJump);
    // In the air the jump sprite is all that changes; the next leap waits for the floor.
    if (!Floor(self, other)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Set(self, "sprite_index", sGiantSpider);
    gm::Set(self, "yVel", -Rand(self, other, 3, 6));
    // The side is judged from the middle of the 32-pixel body, and the speed is the same however
    // far the target is. With x at 100, a target at 116 or beyond sends it right.
    gm::Set(self, "xVel", Real_CompiledGe(gm::GetReal(target, "x"), x + 16) ? 2.5 : -2.5);
    Sound(self, other, "sndSpiderJump", x + 16, y + 16);
    // One draw in four calls the leap off. The speeds just set are cleared before any move uses
    // them, though the sound has been played, and IDLE then starts a new wait.
    if (Real_CompiledEq(Rand(self, other, 1, 4), 1)) {
        Enter(self, "IDLE");
        gm::Set(self, "xVel", 0);
        gm::Set(self, "yVel", 0);
    }
}

void Decide(CObjectInstance* self, CObjectInstance* other, CObjectInstance* target, double dist) {
    if (InState(self, "IDLE")) {
        // The flip sprite is left alone here, so that its animation can finish and
        // GiantSpiderAnimationEnd can replace it.
        if (!ShowsSprite(self, res::sprite::sGiantSpiderFlip))
            gm::Set(self, "sprite_index", sGiantSpider);
        // This alarm runs GiantSpiderBounce, the way from waiting to BOUNCE. If the choice below
        // is SQUIRT, the alarm goes off during the squirt and is ignored there.
        gm::Set(self, "alarm", Rand(self, other, 5, 20), 0);
        Enter(self, Equals(self, "squirtTimer", 0) ? "SQUIRT" : "RECOVER");
    } else if (InState(self, "CRAWL")) {
        Crawl(self, other);
    } else if (InState(self, "SQUIRT")) {
        Squirt(self, other);
    } else if (InState(self, "RECOVER")) {
        // Only stops the slide after a landing. The state itself is left when the alarm set in
        // IDLE goes off.
        if (Floor(self, other)) gm::Set(self, "xVel", 0);
    } else if (InState(self, "BOUNCE") && Real_CompiledLt(dist, kBounceReach)) {
        // When Target finds nobody the distance stays at kNobody, so the reach test also keeps a
        // null target out of Jump.
        Jump(self, other, target);
    } else if (!InState(self, "DROWNED")) {
        Enter(self, "IDLE");
    }
}

void GiantSpiderStep(CObjectInstance* self, CObjectInstance* other) {
    // Nothing below runs while the spider is out of view, so its timers stand still too.
    if (!Seen(self, other, 32)) return;
    MoveAndFall(self, other);
    if (Above(self, "whipped", 0)) gm::Decrease(self, "whipped", 1);
    // The point lies inside the body, so a solid there means the spider is buried in a block, and
    // that kills it outright.
    if (SolidAt(self, other, gm::GetReal(self, "x") + 16, gm::GetReal(self, "y") + 24))
        gm::Set(self, "hp", 0);
    if (Below(self, "hp", 1)) GiantSpiderRemains(self, other);
    if (WallRight(self, other)) gm::Set(self, "xVel", 1);
    if (WallLeft(self, other)) gm::Set(self, "xVel", -1);
    // The direction is chosen once, toward the character, on entering CRAWL; after that the walls
    // decide it.
    if (Ceiling(self, other) && Floor(self, other) && !InState(self, "CRAWL")) {
        Enter(self, "CRAWL");
        gm::Value characterX(0);
        gm::ReadOn(res::object::oCharacter, "x", &characterX);
        gm::Set(self, "xVel",
                Real_CompiledLt(characterX.Real(), gm::GetReal(self, "x") + 16) ? -1 : 1);
    }
    double dist = kNobody;
    CObjectInstance* target = Target(self, other, &dist);
    gm::Set(self, "dist", dist);
    // Counted down before Decide, so a timer that reaches 0 in this step can already lead to a
    // squirt.
    if (Above(self, "squirtTimer", 0)) gm::Decrease(self, "squirtTimer", 1);
    Decide(self, other, target, dist);
    // Comes after Decide to overrule a leap just chosen: with a ceiling overhead an upward speed
    // of -5 becomes 1, and the spider comes down.
    if (Ceiling(self, other)) gm::Set(self, "yVel", 1);
}

// The whip itself bites only once every ten steps, for one point whatever its damage.
void GiantSpiderWhipped(CObjectInstance* self, CObjectInstance* other) {
    // GiantSpiderStep counts this down by one a step, so a whip that overlaps the spider for many
    // steps still hits only once in that time.
    if (!Equals(self, "whipped", 0)) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Death is not handled here: the next active step finds the hit points below 1.
    gm::Decrease(self, "hp", 1);
    Make(self, other, x + 16, y + 24, res::object::oBlood);
    Sound(self, other, "sndHit", x + 16, y + 16);
    gm::Set(self, "whipped", kWhipCooldown);
}

void Stomped(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The player bounces off, higher after a faster fall: a fall speed of 5 gives -7, and one of
    // 10 gives -8.
    gm::Set(player, "yVel", gm::GetReal(player, "yVel") * -0.2 - 6);
    StompBlow(self, player, FallBlow(player));
    Make(self, player, x + 16, y + 24, res::object::oBlood);
    Sound(self, player, "sndHit", x + 16, y + 16);
}

// Stomped from above, else its touch costs the player two points and throws the player off.
void GiantSpiderTouch(CObjectInstance* self, CObjectInstance* player) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = gm::GetReal(player, "x");
    // The touch counts only within 16 pixels of the spider's middle. With x at 100, a player from
    // 100 to 132 is touched.
    if (Real_CompiledGt(std::fabs(px - (x + 16)), kReach)) return;
    if (Stomping(player, y + 16)) {
        Stomped(self, player);
        return;
    }
    // When the harm is refused the player is not thrown either.
    if (!gm::Script(self, player, res::script::scrPlayerHarm,
                    {gm::Id(player), 2, gm::Get(self, "type")})
             .Truth())
        return;
    // The upward throw is only for a player whose origin is above the spider's; one level with it
    // or lower is pushed sideways alone.
    if (Real_CompiledLt(gm::GetReal(player, "y"), y)) gm::Set(player, "yVel", -kKnock);
    gm::Set(player, "xVel", Real_CompiledGt(px, x) ? kKnock : -kKnock);
}

void GiantSpiderAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (ShowsSprite(self, res::sprite::sGiantSpiderFlip)) {
        gm::Set(self, "sprite_index", sGiantSpider);
        gm::Set(self, "image_speed", 0.4);
    } else if (ShowsSprite(self, sGiantSpiderSquirt)) {
        // Squirt does not leave its state by itself, so the end of the animation has to do it.
        Enter(self, "IDLE");
        gm::Set(self, "image_speed", 0.4);
    }
}

}  // namespace

void Creatures_RegisterGiantSpider(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGiantSpider_Create_0", GiantSpiderCreate);
    table.AddEvent("qvs_Object_oGiantSpider_Alarm_0", GiantSpiderBounce);
    table.AddEvent("qvs_Object_oGiantSpider_Alarm_1", GiantSpiderAlarm1);
    table.AddEvent("qvs_Object_oGiantSpider_Step_0", GiantSpiderStep);
    table.AddEvent("qvs_Object_oGiantSpider_Collision_2", GiantSpiderTouch);     // oCharacter
    table.AddEvent("qvs_Object_oGiantSpider_Collision_62", GiantSpiderWhipped);  // oWhip
    table.AddEvent("qvs_Object_oGiantSpider_Other_7", GiantSpiderAnimationEnd);
}
