// The character's looks: characterSprite (the pose for the state), the sprite stage that ends
// the step (state history, animation speeds, the end-of-step box), and characterDrawEvent.
#include <cmath>

#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

using gm::Value;

// Chooses the character's pose from its state, sets the animation speed and collision box, and
// draws the body with its jetpack and held arrow. The sprite stage runs characterSprite first and
// only then moves the state history on, so the pose is chosen with statePrev still holding the
// state of the step before. Drawing is a separate script that reads what the step left in the
// instance, chiefly sprite_index, facing and state.
bool Hit(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    return gm::MeetsPoint(self, other, px, py, object, false, false);
}

// The pose is the name of an instance variable that holds a sprite, not a sprite itself, so a
// character can carry its own set of looks.
void Show(CObjectInstance* self, const char* pose) {
    gm::Set(self, "sprite_index", gm::Get(self, pose));
}

// Ten tests in order, each on its own, so a later one that holds wins.
VMValue* CharacterSprite(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    // The sprite already showing stays while the character is stunned or whipping.
    if (Holds(self, "stunned") || Holds(self, "whipping")) return result;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double speed = std::fabs(gm::GetReal(self, "xVel"));
    const auto is = [self](const char* state) { return Equal(self, "state", state); };
    if (is("STANDING")) {
        // The box ends 8 pixels below the origin, so y + 9 is just under the feet. Only the point
        // below the middle is tested: a character whose middle is past an edge teeters, unless it
        // stands at an entrance or exit.
        if (Hit(self, other, x, y + 9, res::object::oSolid) ||
            Hit(self, other, x, y, res::object::oEntrance) ||
            Hit(self, other, x, y, res::object::oExit)) {
            Show(self, "sprStand");
        } else {
            gm::Set(self, "image_speed", 0.6);
            Show(self, "sprWhoa");
        }
    }
    if (is("RUNNING")) Show(self, Holds(self, "kUp") ? "sprLookRun" : "sprRun");
    if (is("DUCKING")) {
        // Standing still ducks, a speed of 2 crawls, and 3 or more shows the run.
        if (Real_CompiledEq(speed, 0))
            Show(self, "sprDuck");
        else
            Show(self, Real_CompiledLt(speed, 3) ? "sprCrawl" : "sprRun");
    }
    if (is("LOOKING_UP")) Show(self, Real_CompiledGt(speed, 0) ? "sprLookRun" : "sprLook");
    if (is("JUMPING")) Show(self, "sprJump");
    // The state must have been FALLING in this step and both steps before, so a drop of one or two
    // steps keeps the earlier pose instead of flickering.
    if (is("FALLING") && Equal(self, "statePrev", "FALLING") &&
        Equal(self, "statePrevPrev", "FALLING"))
        Show(self, "sprFall");
    if (is("HANGING")) Show(self, "sprHang");
    // Stands after most of the states, so pushing replaces their pose; only the climbing and
    // duck-to-hang tests below can still override it.
    if (Real_CompiledGt(gm::GetReal(self, "pushTimer"), 20)) Show(self, "sprPush");
    if (is("CLIMBING")) {
        if (Hit(self, other, x, y, res::object::oRope))
            Show(self, Holds(self, "kDown") ? "sprClimb3" : "sprClimb2");
        else
            Show(self, "sprClimb");
    }
    if (is("DUCKTOHANG")) Show(self, "sprDuckToHang");
    return result;
}

// The character is drawn facing left and mirrored when it faces right; the side jetpack goes
// under the body, the back jetpack over it while climbing or leaving by the exit.
VMValue* CharacterDrawEvent(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                            VMValue**) {
    // Says that the body is still to be drawn; the branch that draws it early clears this, or it
    // would be drawn twice.
    gm::Set(self, "draw", 1);
    const bool right = Equal(self, "facing", "RIGHT");
    gm::Set(self, "image_xscale", right ? -1 : 1);
    // A blinkToggle of 1 leaves out the whole picture, jetpack and arrow included; the mirroring
    // is set by then.
    if (Real_CompiledEq(gm::GetReal(self, "blinkToggle"), 1)) return result;
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    const bool jetpack = StashHas(self, "hasJetpack");
    const bool exiting = Equal(self, "sprite_index", "sprExit");
    // A subimage of -1 makes draw_sprite use the instance's current image_index.
    const auto sprite = [&](int index, double dx, double dy, double subimage = -1) {
        gm::Call(self, other, "draw_sprite", {index, subimage, x.Real() + dx, y.Real() + dy});
    };
    // The body goes first here so that the back jetpack lies over it.
    if ((Equal(self, "state", "CLIMBING") || exiting) && jetpack && !Holds(self, "whipping")) {
        gm::Script(self, other, res::script::draw_self_overlay);
        if (jetpack && exiting) {
            // Shrinks the jetpack as the exit animation runs: at image_index 10 the scale is 0.8.
            const double scale = 1 - gm::GetReal(self, "image_index") / 50;
            gm::Call(self, other, "draw_sprite_ext",
                     {res::sprite::sJetpackBack, -1, x, y, scale, scale, 0, 16777215, 1});
        } else {
            sprite(res::sprite::sJetpackBack, 0, 0);
        }
        gm::Set(self, "draw", 0);
    } else if (jetpack && right) {
        // Drawn before the body below, so the body covers it.
        sprite(res::sprite::sJetpackRight, -4, -1);
    } else if (jetpack) {
        sprite(res::sprite::sJetpackLeft, 4, -1);
    }
    if (Holds(self, "draw")) {
        if (Real_CompiledGt(gm::GetReal(self, "redColor"), 0)) {
            // The blend is kept and put back after drawing, so the red tint lasts for this one
            // draw. A redColor of 30.5 gives a red of 230.
            const Value blend = gm::Get(self, "image_blend");
            const double red = std::floor(gm::GetReal(self, "redColor")) + 200;
            gm::Set(self, "image_blend", gm::Call(self, other, "make_colour_rgb", {red, 50, 50}));
            gm::Script(self, other, res::script::draw_self_overlay);
            gm::Set(self, "image_blend", blend);
        } else {
            gm::Script(self, other, res::script::draw_self_overlay);
        }
    }
    const double side = right ? 4 : -4;
    // A facing that is neither side has no arrow sprite, so the drawing ends here.
    if (!right && !Equal(self, "facing", "LEFT")) return result;
    if (Equal(self, "holdArrow", "ARROW_NORM"))
        sprite(right ? res::sprite::sArrowRight : res::sprite::sArrowLeft, side, 1);
    else if (Equal(self, "holdArrow", "ARROW_BOMB"))
        sprite(right ? res::sprite::sBombArrowRight : res::sprite::sBombArrowLeft, side, 2,
               Holds(self, "holdArrowToggle") ? 0 : 1);
    return result;
}

}  // namespace

void CharacterStep_Sprite(CObjectInstance* self, CObjectInstance* other) {
    // Must come before the history moves on, or the falling test would see the current state
    // twice.
    gm::Script(self, other, res::script::characterSprite);
    // The older entry is written first; the other way round, the state from two steps back would
    // be lost and both entries would hold the current one.
    gm::Set(self, "statePrevPrev", gm::Get(self, "statePrev"));
    gm::Set(self, "statePrev", gm::Get(self, "state"));
    const double xVel = gm::GetReal(self, "xVel"), yVel = gm::GetReal(self, "yVel");
    // At an xVel of 3 and a runAnimSpeed of 0.1 this gives 0.4; the added 0.1 keeps the animation
    // moving at a standstill.
    if (Equal(self, "state", "RUNNING") || Equal(self, "state", "LOOKING_UP"))
        gm::Set(self, "image_speed", std::fabs(xVel) * gm::GetReal(self, "runAnimSpeed") + 0.1);
    // Uses the speed in both directions, so climbing straight up at 1 pixel per step gives 0.4.
    if (Equal(self, "state", "CLIMBING"))
        gm::Set(self, "image_speed",
                std::sqrt(xVel * xVel + yVel * yVel) * gm::GetReal(self, "climbAnimSpeed"));
    // Running fast on the ground takes the wide box.
    if (Real_CompiledLt(xVel, 4) && Real_CompiledGt(xVel, -4)) {
        gm::Script(self, other, res::script::setCollisionBounds, {-5, -6, 5, 8});
    } else {
        // Reached from a speed of 4 either way. The full animation speed holds in the air too, but
        // the box widens from 10 to 16 pixels only on the ground.
        gm::Set(self, "image_speed", 1);
        if (OnGround(self, other))
            gm::Script(self, other, res::script::setCollisionBounds, {-8, -6, 8, 8});
        else
            gm::Script(self, other, res::script::setCollisionBounds, {-5, -6, 5, 8});
    }
    if (Holds(self, "whipping")) gm::Set(self, "image_speed", 1);
    // Comes after the whipping test, so its 0.8 wins. The index goes back to 0 on each step in
    // this state, which holds the animation at its start.
    if (Equal(self, "state", "DUCKTOHANG")) {
        gm::Set(self, "image_index", 0);
        gm::Set(self, "image_speed", 0.8);
    }
    // Caps what the running and climbing formulas above can give: a climbing speed of 5 would come
    // to 2.
    if (Real_CompiledGt(gm::GetReal(self, "image_speed"), 1)) gm::Set(self, "image_speed", 1);
}

// The sprite stage is not registered here, as it is reached through the stage list;
// characterSprite has to be, since that stage calls it by script id.
void Character_RegisterLooks(CGameCodeTable& table) {
    table.AddScript("qvs_Script_characterSprite", CharacterSprite);
    table.AddScript("qvs_Script_characterDrawEvent", CharacterDrawEvent);
}
