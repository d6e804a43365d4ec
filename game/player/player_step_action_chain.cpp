// The action chain's first five alternatives: switching the held item, throwing or dropping a
// rope, arming a bomb arrow, throwing a bomb, using the held item.
#include "game/player/player_actions_rules.h"
#include "game/resource_index.h"
#include "game/shared/rope_anchor.h"

namespace {

using gm::Value;
using player_actions::Operand;

double X(CObjectInstance* instance) {
    return gm::GetReal(instance, "x");
}
double Y(CObjectInstance* instance) {
    return gm::GetReal(instance, "y");
}

bool OnGround(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::platformCharacterIs, {gm::Get(self, "ON_GROUND")})
        .Truth();
}

// The two trailing zeros of the collision call ask for bounding-box tests and let the calling
// instance count as a match.
bool SolidAt(CObjectInstance* self, double x, double y) {
    return gm::Call(self, self, "collision_point", {x, y, res::object::oSolid, 0, 0}).Truth();
}
bool SolidIn(CObjectInstance* self, double x1, double y1, double x2, double y2) {
    return gm::Call(self, self, "collision_rectangle", {x1, y1, x2, y2, res::object::oSolid, 0, 0})
        .Truth();
}

// The counter script reads the count when given the player alone and stores a new one when given a
// second argument. The player is passed in because self is the rope, not the player, when a
// dropped rope is paid for.
void SpendRope(CObjectInstance* self, CObjectInstance* other, const Value& player) {
    const Value ropes = gm::Script(self, other, res::script::scrPlayerRopes, {player});
    gm::Script(self, other, res::script::scrPlayerRopes, {player, gm::Minus(ropes, 1)});
}

void PlayThrow(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndThrow"), gm::Get(self, "x"), gm::Get(self, "y")});
}

// The new instance's id stays in the player's obj, which DropRope and ThrowBomb then use to run
// code as that instance.
CObjectInstance* CreateAndKeep(CObjectInstance* self, CObjectInstance* other, double x, double y,
                               int object) {
    const Value made = gm::Call(self, other, "instance_create", {x, y, object});
    gm::Set(self, "obj", made);
    return gm::Instance(made.Int());
}

void ThrowRopeUp(CObjectInstance* self, CObjectInstance* other) {
    // With colTop set no rope is made or spent, yet the chain still counts the press as handled.
    if (Operand(gm::Get(self, "colTop"))) return;
    CObjectInstance* rope = CreateAndKeep(self, other, X(self), Y(self), res::object::oRopeThrow);
    gm::Set(rope, "armed", 1);
    gm::Set(rope, "owner", gm::Id(self));
    // throwY is written only for a throw from the ground; px and py are written for every throw.
    if (OnGround(self, other)) gm::Set(rope, "throwY", gm::Get(self, "y"));
    gm::Set(rope, "px", gm::Get(self, "x"));
    gm::Set(rope, "py", gm::Get(self, "y"));
    gm::Set(rope, "xVel", 0);
    gm::Set(rope, "yVel", -12);
    SpendRope(self, other, gm::Get(self, "index"));
    PlayThrow(self, other);
}

// Moves the rope half a cell: toward +x for a positive step, -x for a negative one.
void Shift(CObjectInstance* rope, double step) {
    if (step > 0)
        gm::Increase(rope, "x", step);
    else
        gm::Decrease(rope, "x", -step);
}

// Placed from the rope itself: the rope snapped to the 16-pixel column in front of the player,
// then moved half a cell toward the ledge edge it can hang down; a wall right in front of the
// player, or solid on both sides, leaves it nowhere to hang.
void PlaceDroppedRope(CObjectInstance* rope, CObjectInstance* player) {
    // t means the rope can hang here. It starts at 1, the checks below clear it, and DropRope
    // reads it afterwards.
    gm::Set(rope, "t", 1);
    gm::Call(rope, player, "move_snap", {16, 1});
    const double x = X(rope), y = Y(rope);
    // Example: a player at x 100 facing right creates the rope at 116, which snaps to 112. ahead
    // is 8, the near strip starts at 104 and the far one at 119. A free near strip moves the rope
    // back to 104; a solid near strip with a free far one moves it on to 120.
    const bool ropeRightOfPlayer = Real_CompiledLt(X(player), x);
    const double ahead = ropeRightOfPlayer ? 8 : -8;
    // The strips just inside the rope's cell on the near and the far side of the player.
    const double nearLeft = ropeRightOfPlayer ? x - 8 : x + 7;
    const double farLeft = ropeRightOfPlayer ? x + 7 : x - 8;
    // This point is measured from the player, 8 pixels toward the rope at the player's own height,
    // not from the snapped rope.
    if (SolidAt(rope, X(player) + ahead, Y(player))) {
        gm::Set(rope, "t", 0);
    } else if (SolidIn(rope, nearLeft, y, nearLeft + 1, y + 16)) {
        if (SolidIn(rope, farLeft, y, farLeft + 1, y + 16))
            gm::Set(rope, "t", 0);
        else
            Shift(rope, ahead);
    } else {
        // The near side is open, so the rope goes back toward the player; the far strip is not
        // tested in this case.
        Shift(rope, -ahead);
    }
}

void DropRope(CObjectInstance* self, CObjectInstance* other) {
    // Any facing other than LEFT is handled as right.
    const bool facingLeft =
        !Real_CompiledNe(gm::GetReal(self, "facing"), gm::GetReal(self, "LEFT"));
    const double shift =
        gm::Script(self, other, res::script::select, {facingLeft ? 0 : 1, -16, 16}).Real();
    CObjectInstance* made =
        CreateAndKeep(self, other, X(self) + shift, Y(self), res::object::oRopeThrow);
    gm::Set(made, "owner", gm::Id(self));
    // Inside the callback the rope is self and the player is other, so the snap and the collision
    // tests run from the rope.
    gm::With(gm::Get(self, "obj").Int(), self, other,
             [](CObjectInstance* rope, CObjectInstance* player) {
                 PlaceDroppedRope(rope, player);
                 if (gm::Get(rope, "t").Truth()) {
                     Shared_AnchorRope(rope, player);
                     // index has to come from the player, since self is the rope here.
                     SpendRope(rope, player, gm::Get(player, "index"));
                     PlayThrow(rope, player);
                 } else {
                     // A rope with nowhere to hang is removed before anything is paid: the count
                     // stays the same and no throw sound plays.
                     gm::Call(rope, player, "instance_destroy");
                 }
             });
}

void Rope(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "kDown").Truth())
        DropRope(self, other);
    else
        ThrowRopeUp(self, other);
}

// The value comes before the array index, so this sets alarm 11 to 1 step. No bomb is spent here.
// PlayerStepBow runs later in the same step and puts ARROW_NORM back while attack is held and
// bowStrength is below 12, so during a draw the bomb arrow stays only from full draw on.
void ArmBombArrow(CObjectInstance* self) {
    gm::Set(self, "holdArrow", gm::Get(self, "ARROW_BOMB"));
    gm::Set(self, "alarm", 1, 11);
}

// The player's own speed is added to the throw; held down sets the bomb down instead.
void ThrowBomb(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* bomb = CreateAndKeep(self, other, X(self), Y(self), res::object::oBomb);
    if (gm::Global("hasStickyBombs", gm::Get(self, "stash").Int()).Truth())
        gm::Set(bomb, "sticky", 1);
    gm::Set(bomb, "sprite_index", res::sprite::sBombArmed);
    gm::Set(bomb, "armed", 1);
    gm::Set(bomb, "owner", gm::Id(self));
    // Alarm 0 gets 80 steps; below, alarm 2 gets 10.
    gm::With(gm::Get(self, "obj").Int(), self, other, [](CObjectInstance* b, CObjectInstance*) {
        gm::Set(b, "alarm", 80, 0);
        gm::Set(b, "image_speed", 0.2);
    });
    gm::Set(bomb, "safe", 1);
    gm::Set(bomb, "alarm", 10, 2);
    // Example: running right at 3 and throwing right gives 11; facing left at -3 gives -11. If
    // facing matches neither constant, xVel keeps the value the bomb was created with.
    const double facing = gm::GetReal(self, "facing");
    if (Real_CompiledEq(facing, gm::GetReal(self, "LEFT")))
        gm::Set(bomb, "xVel", gm::Minus(gm::Get(self, "xVel"), 8));
    else if (Real_CompiledEq(facing, gm::GetReal(self, "RIGHT")))
        gm::Set(bomb, "xVel", gm::Plus(gm::Get(self, "xVel"), 8));
    // The later writes win: -3 by default, -9 with up, and 3 with down even if up is held too.
    // Negative is upward.
    gm::Set(bomb, "yVel", -3);
    if (gm::Get(self, "kUp").Truth()) gm::Set(bomb, "yVel", -9);
    if (gm::Get(self, "kDown").Truth()) {
        // On the ground the sideways speed falls to a tenth, so 11 becomes 1.1. In the air it
        // stays whole and the bomb is thrown downward at an angle.
        if (OnGround(self, other)) gm::Multiply(bomb, "xVel", 0.1);
        gm::Set(bomb, "yVel", 3);
    }
    const Value player = gm::Get(self, "index");
    const Value bombs = gm::Script(self, other, res::script::scrPlayerBombs, {player});
    gm::Script(self, other, res::script::scrPlayerBombs, {player, gm::Minus(bombs, 1)});
    PlayThrow(self, other);
}

bool Has(CObjectInstance* self, CObjectInstance* other, int counter) {
    return Operand(gm::Script(self, other, counter, {gm::Get(self, "index")}));
}

}  // namespace

// At most one alternative runs per step, the first whose conditions hold. True ends the chain;
// false lets PlayerStepActions go on to PlayerActionChainHands.
bool PlayerActionChainItems(CObjectInstance* self, CObjectInstance* other) {
    const bool inGame = Operand(gm::Get(self, "inGame"));
    // Read again at each alternative, as the chain's conditions are.
    auto whipping = [&] { return gm::Get(self, "whipping").Truth(); };
    if (inGame && Operand(gm::Get(self, "kItemPressed")) && !whipping()) {
        gm::Script(self, other, res::script::scrPlayerSwitchItem);
        return true;
    }
    const bool rope = Operand(gm::Get(self, "kRopePressed"));
    // Without ropes the press is not consumed, and the alternatives below still get their turn.
    if (inGame && rope && Has(self, other, res::script::scrPlayerRopes) && !whipping()) {
        Rope(self, other);
        return true;
    }
    const bool bomb = Operand(gm::Get(self, "kBombPressed"));
    // This must stay ahead of the plain throw, whose conditions are the same apart from bowArmed;
    // the other way round the arrow could not be armed.
    if (inGame && bomb && Has(self, other, res::script::scrPlayerBombs) && !whipping() &&
        Operand(gm::Get(self, "bowArmed"))) {
        ArmBombArrow(self);
        return true;
    }
    if (inGame && bomb && Has(self, other, res::script::scrPlayerBombs) && !whipping()) {
        ThrowBomb(self, other);
        return true;
    }
    const Value held = gm::Get(self, "holdItem");
    // Anything but the number 0 counts as a held item. It ends the chain even when attack was not
    // pressed, so PlayerActionChainHands is reached only with empty hands.
    if (Real_CompiledNe(held.Real(), 0) || !held.IsNumber()) {
        if (Operand(gm::Get(self, "kAttackPressed")) && Operand(held))
            gm::Script(self, other, res::script::scrUseItem);
        return true;
    }
    return false;
}
