// The ladder stage of the character step: while climbing, the cape, the snap to the ladder's
// middle, the facing, the climb up or down with the climbing-sound alarm, and the jump off;
// otherwise the countdown of the re-grab delay.
#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

// A ladder piece, or else a ladder top, holds the point dy pixels from the origin.
bool LadderAt(CObjectInstance* self, CObjectInstance* other, double dy) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y") + dy;
    for (int object : {res::object::oLadder, res::object::oLadderTop})
        if (gm::Call(self, other, "collision_point", {x, y, object, 0, 0}).Truth()) return true;
    return false;
}

// The climbing sound comes from alarm 2; a countdown in progress is not restarted.
void KeepClimbSoundGoing(CObjectInstance* self) {
    if (Real_CompiledLt(gm::GetReal(self, "alarm", 2), 1)) gm::Set(self, "alarm", 8, 2);
}

void SnapToLadder(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "ladder",
            gm::Call(self, other, "collision_point",
                     {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oLadder, 0, 0}));
    const gm::Value ladder = gm::Get(self, "ladder");
    if (!ladder.Truth()) return;
    // The ladder's x, truncated, plus 8: the character climbs its middle.
    const gm::Value ladderX = gm::Get(gm::Instance(ladder.Int()), "x");
    gm::Set(self, "x", double(ladderX.Int()) + 8);
}

// Up is tried first; down off the lower end falls, and down onto the ground stands.
void Climb(CObjectInstance* self, CObjectInstance* other) {
    if (Holds(self, "kUp")) {
        if (!LadderAt(self, other, -8)) return;
        gm::Set(self, "yAcc", gm::Minus(gm::Get(self, "yAcc"), gm::Get(self, "climbAcc")));
        KeepClimbSoundGoing(self);
    } else if (Holds(self, "kDown")) {
        if (LadderAt(self, other, 8)) {
            gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "climbAcc")));
            KeepClimbSoundGoing(self);
        } else {
            Become(self, "state", "FALLING");
        }
        if (Holds(self, "colBot")) Become(self, "state", "STANDING");
    }
}

// The jump off goes to the side held (left first), or straight up; whatever the climb set
// in this step, the character leaves JUMPING and may not take hold again for five steps.
void JumpOff(CObjectInstance* self) {
    if (!AtLeastOne(self, "kJumpPressed") || Holds(self, "whipping")) return;
    if (Holds(self, "kLeft"))
        gm::Set(self, "xVel", -gm::GetReal(self, "departLadderXVel"));
    else if (Holds(self, "kRight"))
        gm::Set(self, "xVel", gm::Get(self, "departLadderXVel"));
    else
        gm::Set(self, "xVel", 0);
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "departLadderYVel")));
    Become(self, "state", "JUMPING");
    gm::Set(self, "jumpButtonReleased", 0);
    gm::Set(self, "jumpTime", 0);
    gm::Set(self, "ladderTimer", 5);
    SetAirSpeedLimit(self);
}

}  // namespace

void CharacterStep_Ladder(CObjectInstance* self, CObjectInstance* other) {
    if (!Equal(self, "state", "CLIMBING")) {
        if (GreaterThanZero(self, "ladderTimer")) gm::Decrease(self, "ladderTimer", 1);
        return;
    }
    CloseOwnCapes(self, other);
    gm::Set(self, "kJumped", 0);
    gm::Set(self, "ladderTimer", 10);
    SnapToLadder(self, other);
    if (Holds(self, "kLeft"))
        Become(self, "facing", "LEFT");
    else if (Holds(self, "kRight"))
        Become(self, "facing", "RIGHT");
    Climb(self, other);
    JumpOff(self);
}
