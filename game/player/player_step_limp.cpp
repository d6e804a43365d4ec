// The Step's limp body: a dead or knocked-out player lets go of its load and tumbles, bouncing
// off ceilings, walls and floors; otherwise, in a level, holding down or up shifts the view.
#include "game/character/character_step_rules.h"
#include "game/player/player_step.h"
#include "game/player/player_step_hold.h"
#include "game/resource_index.h"

namespace {

using character_step::AtLeastOne;
using character_step::Equal;
using character_step::Holds;
using gm::Value;

bool Edge(CObjectInstance* self, CObjectInstance* other, int test) {
    return gm::Script(self, other, test, {1}).Truth();
}

// A carried damsel is thrown off, stunned, away from the way the player faces.
void ThrowDamsel(CObjectInstance* self, CObjectInstance* other) {
    using player_step::HeldGet, player_step::HeldSet;
    // THROWN and stunMax are read from the damsel herself, so her own state number and stun length
    // are used, not the player's.
    HeldSet(self, "status", HeldGet(self, "THROWN"));
    HeldSet(self, "counter", HeldGet(self, "stunMax"));
    HeldSet(self, "yVel", -3);
    const bool right = Equal(self, "facing", "RIGHT");
    HeldSet(self, "xVel", gm::Script(self, other, res::script::select, {right, -2, 2}));
    HeldSet(self, "image_speed", 0.5);
}

// PutDownHeld must come last. The reads and writes before it reach the item through `holdItem`,
// which it clears or hands to scrHoldItem to replace.
void LetGo(CObjectInstance* self, CObjectInstance* other) {
    if (!player_step::Holding(self)) return;
    // The bow is fired while it is still in the hands, and only if it was drawn.
    if (player_step::HeldTypeIs(self, "Bow") && Holds(self, "bowArmed"))
        gm::Script(self, other, res::script::scrFireBow);
    player_step::HeldSet(self, "visible", 1);
    player_step::HeldSet(self, "held", 0);
    if (player_step::HeldTypeIs(self, "Damsel")) ThrowDamsel(self, other);
    player_step::PutDownHeld(self, other);
}

void Bounce(CObjectInstance* self, CObjectInstance* other) {
    // Only a rising body rebounds from a ceiling: -5 becomes 4.
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 0) &&
        Edge(self, other, res::script::isCollisionTop))
        gm::Multiply(self, "yVel", -0.8);

    // A wall counts only on the side the body moves towards, so a body already leaving it is not
    // turned back. A speed of 4 into a right wall becomes -2.
    const double xVel = gm::GetReal(self, "xVel");
    if (Real_CompiledGt(std::fabs(xVel), 0) &&
        ((Real_CompiledLt(xVel, 0) && Edge(self, other, res::script::isCollisionLeft)) ||
         (Real_CompiledGt(xVel, 0) && Edge(self, other, res::script::isCollisionRight))))
        gm::Multiply(self, "xVel", -0.5);

    // A solid stops or reflects the fall. A platform only takes 1 from fallTimer here, but both
    // lead on to the friction. In mid-air the method ends before it.
    const bool solidBelow = Edge(self, other, res::script::isCollisionBottom);
    if (!solidBelow && !Edge(self, other, res::script::isCollisionPlatformBottom)) return;
    if (solidBelow) {
        // A fall at 6 rebounds at -3, while 2.5 or less comes to rest.
        if (Real_CompiledGt(gm::GetReal(self, "yVel"), 2.5))
            gm::Multiply(self, "yVel", -0.5);
        else
            gm::Set(self, "yVel", 0);
    } else {
        gm::Decrease(self, "fallTimer", 1);
    }
    // Friction: ice lets the body slide further.
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.1)) {
        // Without this cut-off the speed would shrink without reaching zero: off ice, 1 becomes
        // 0.3, then 0.09, then 0.
        gm::Set(self, "xVel", 0);
    } else {
        const bool ice =
            gm::Call(self, other, "collision_point",
                     {gm::Get(self, "x"), gm::GetReal(self, "y") + 16, res::object::oIce, 0, 0})
                .Truth();
        gm::Multiply(self, "xVel", ice ? 0.8 : 0.3);
    }
    // From the next step LimpBody adds 1 instead of 0.6 to the fall speed.
    gm::Set(self, "bounced", 1);
}

void Limit(CObjectInstance* self, const char* speed, const char* limit) {
    // The limit is read by name and used for both directions, so it must not be negative.
    const double v = gm::GetReal(self, speed), most = gm::GetReal(self, limit);
    if (Real_CompiledGt(v, most))
        gm::Set(self, speed, most);
    else if (Real_CompiledLt(v, -most))
        gm::Set(self, speed, -most);
}

void LimpBody(CObjectInstance* self, CObjectInstance* other) {
    LetGo(self, other);
    // Gravity comes before Bounce, so a body at rest gets a small fall speed that the floor sets
    // back to 0.
    gm::Increase(self, "yVel", Holds(self, "bounced") ? 1 : 0.6);
    Bounce(self, other);
    gm::Set(self, "xVelLimit", 10);
    Limit(self, "xVel", "xVelLimit");
    Limit(self, "yVel", "yVelLimit");
    // The move comes last, with speeds already reflected and limited.
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
}

// Looking down (or up) while standing or hanging: the view follows after a delay.
bool Looking(CObjectInstance* self, CObjectInstance* other, const char* key) {
    return Holds(self, key) &&
           (character_step::OnGround(self, other) || Equal(self, "state", "HANGING")) &&
           !Holds(self, "kRight") && !Holds(self, "kLeft");
}

void Look(CObjectInstance* self, CObjectInstance* other) {
    double shift = 0;
    if (Looking(self, other, "kDown"))
        shift = 4;
    else if (Looking(self, other, "kUp"))
        shift = -4;
    if (shift == 0) {
        // Releasing the key, or pressing left or right, starts the delay afresh.
        gm::Set(self, "viewCount", 0);
    } else if (Real_CompiledGt(gm::GetReal(self, "viewCount"), 30)) {
        // The view shifted is the one numbered by this player's `dp_index`.
        const int view = gm::Get(self, "dp_index").Int();
        gm::Set(self, "view_yview", gm::Plus(gm::Get(self, "view_yview", view), shift), view);
    } else {
        // Counting from 0, 31 steps pass here before the view starts to move by 4 a step.
        gm::Increase(self, "viewCount", 1);
    }
}

}  // namespace

// A limp body never reaches Look, so its viewCount stays as it was.
void PlayerStepLimpBody(CObjectInstance* self, CObjectInstance* other) {
    if (AtLeastOne(self, "dead") || AtLeastOne(self, "stunned"))
        LimpBody(self, other);
    else if (gm::Script(self, other, res::script::isLevel).Truth())
        Look(self, other);
}
