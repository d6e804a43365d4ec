// The opening stages of the character step: the control flags sampled through the player's
// input index, the jump lock, the input freeze, the collision state, the run state, walking
// and pushing.
#include <utility>

#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

using gm::Value;

// Each key is read through a script taking dp_index as its only argument. The raw Value comes
// back, so callers choose how to test it.
Value Query(CObjectInstance* self, CObjectInstance* other, int script) {
    return gm::Script(self, other, script, {gm::Get(self, "dp_index")});
}

bool ApproximatelyZero(CObjectInstance* self, CObjectInstance* other, const Value& v) {
    return gm::Script(self, other, res::script::approximatelyZero, {v}).Truth();
}

// One direction's flags and the count of steps it has been held (0 once released).
struct SDirection {
    // These are names of instance variables to write, not values; the three numbers below are the
    // scripts that fill them.
    gm::Name held, steps, pressed, released;
    int heldQuery, pressedQuery, releasedQuery;
};

// The held flag is stored first and read back to drive the count. A key held for three steps
// counts 1, 2, 3, and the first step without it puts the count back to 0. WalkToward compares this
// count with 2.
void SampleDirection(CObjectInstance* self, CObjectInstance* other, const SDirection& d) {
    gm::Set(self, d.held, Query(self, other, d.heldQuery));
    if (gm::Get(self, d.held).Truth())
        gm::Increase(self, d.steps, 1);
    else
        gm::Set(self, d.steps, 0);
    gm::Set(self, d.pressed, Query(self, other, d.pressedQuery));
    gm::Set(self, d.released, Query(self, other, d.releasedQuery));
}

// The fifteen flags a stunned or dead character does not get.
constexpr const char* kInputFlags[] = {
    "kLeft",          "kLeftPressed", "kLeftReleased",  "kRight",          "kRightPressed",
    "kRightReleased", "kUp",          "kDown",          "kJump",           "kJumpPressed",
    "kJumpReleased",  "kAttack",      "kAttackPressed", "kAttackReleased", "kItemPressed"};

void SampleDirections(CObjectInstance* self, CObjectInstance* other) {
    SampleDirection(
        self, other,
        {"kLeft", "kLeftPushedSteps", "kLeftPressed", "kLeftReleased", res::script::checkLeft,
         res::script::checkLeftPressed, res::script::checkLeftReleased});
    SampleDirection(
        self, other,
        {"kRight", "kRightPushedSteps", "kRightPressed", "kRightReleased", res::script::checkRight,
         res::script::checkRightPressed, res::script::checkRightReleased});
    // These five flags need no step count, so a plain table of name and script is enough.
    const std::pair<const char*, int> rest[] = {{"kUp", res::script::checkUp},
                                                {"kDown", res::script::checkDown},
                                                {"kJump", res::script::checkJump},
                                                {"kJumpPressed", res::script::checkJumpPressed},
                                                {"kJumpReleased", res::script::checkJumpReleased}};
    for (const auto& [flag, script] : rest)
        gm::Set(self, flag, Query(self, other, script));
}

// Jump input is suppressed while cantJump runs down, and every step of the tunnel attack.
void LockJump(CObjectInstance* self) {
    // Either condition is enough: a running cantJump, or the tunnel man showing the sTunnelAttackL
    // sprite with nothing in holdItem.
    const bool locked =
        GreaterThanZero(self, "cantJump") ||
        (AtLeastOne(gm::Global("isTunnelMan")) &&
         Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sTunnelAttackL) &&
         !gm::Get(self, "holdItem").Truth());
    if (!locked) return;
    for (const char* flag : {"kJump", "kJumpPressed", "kJumpReleased"})
        gm::Set(self, flag, 0);
    // The count drops after the flags are cleared, so a cantJump of 3 blocks the jump keys in
    // three steps, the last one taking it from 1 to 0.
    gm::Decrease(self, "cantJump", 1);
}

// While idleFrames runs down the attack flags keep last step's values.
void SampleAttack(CObjectInstance* self, CObjectInstance* other) {
    // The step that takes idleFrames from 1 to 0 still skips sampling, so a value of 2 skips two
    // steps. Flags zeroed by CharacterStep_FreezeInput stay zero for as long as this branch runs.
    if (GreaterThanZero(self, "idleFrames")) {
        gm::Decrease(self, "idleFrames", 1);
    } else {
        gm::Set(self, "kAttack", Query(self, other, res::script::checkAttack));
        gm::Set(self, "kAttackPressed", Query(self, other, res::script::checkAttackPressed));
        gm::Set(self, "kAttackReleased", Query(self, other, res::script::checkAttackReleased));
    }
    // Item input is outside the branch and is sampled even while idleFrames runs down.
    gm::Set(self, "kItemPressed", Query(self, other, res::script::checkItemPressed));
}

}  // namespace

// LeaveByKeys copies this value into hangCount after a jump off a hold. MayGrab refuses until
// CharacterStep_Hang has counted it back to zero, one per call.
void CharacterStep_HangCountMax(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "hangCountMax", 3);
}

// LockJump has to follow the sampling, which would otherwise write the jump flags over its zeros.
void CharacterStep_Input(CObjectInstance* self, CObjectInstance* other) {
    SampleDirections(self, other);
    LockJump(self);
    SampleAttack(self, other);
}

// Move writes xPrev and yPrev again when it lifts a character over a slope, so after that stage
// they may hold its values instead of these.
void CharacterStep_KeepPosition(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "xPrev", gm::Get(self, "x"));
    gm::Set(self, "yPrev", gm::Get(self, "y"));
}

// A stunned or dead character has no input; the held-step counts still run.
void CharacterStep_FreezeInput(CObjectInstance* self, CObjectInstance*) {
    // This has to come after CharacterStep_Input, because sampling would overwrite the zeros, and
    // before the stages that read the flags.
    if (!AtLeastOne(self, "stunned") && !AtLeastOne(self, "dead")) return;
    for (const char* flag : kInputFlags)
        gm::Set(self, flag, 0);
}

// The results are a snapshot that the walk, jump, ladder and ground stages share. They do not
// follow a later change of x or y until this runs again.
void CharacterStep_RecordCollisions(CObjectInstance* self, CObjectInstance* other) {
    struct SProbe {
        const char* name;
        int script;
        bool distance;  // the edge tests probe one pixel out; the area tests take nothing
    };
    constexpr SProbe kProbes[] = {
        {"colSolidLeft", res::script::isCollisionMoveableSolidLeft, true},
        {"colSolidRight", res::script::isCollisionMoveableSolidRight, true},
        {"colLeft", res::script::isCollisionLeft, true},
        {"colRight", res::script::isCollisionRight, true},
        {"colTop", res::script::isCollisionTop, true},
        {"colBot", res::script::isCollisionBottom, true},
        {"colLadder", res::script::isCollisionLadder, false},
        {"colPlatBot", res::script::isCollisionPlatformBottom, true},
        {"colPlat", res::script::isCollisionPlatform, false},
        {"colWaterTop", res::script::isCollisionWaterTop, true}};
    for (const SProbe& probe : kProbes) {
        gm::Set(self, probe.name,
                probe.distance ? gm::Script(self, other, probe.script, {1})
                               : gm::Script(self, other, probe.script));
    }
    // Unlike a plain flag, this keeps what collision_point returns for the point 8 pixels below
    // the origin.
    gm::Set(self, "colIceBot",
            gm::Call(self, other, "collision_point",
                     {gm::Get(self, "x"), gm::GetReal(self, "y") + 8, res::object::oIce, 0, 0}));
}

void CharacterStep_RunState(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "runKey", 0);
    // True on the ground now, or if one of the three stored states counts as a ground state.
    // GroundJump needs it and CapeToggle, which is tried earlier, refuses while it holds, so a
    // late press off an edge jumps instead of toggling the cape.
    bool wasOnGround = OnGround(self, other);
    for (const char* earlier : {"state0", "state1", "state2"}) {
        if (wasOnGround) break;
        wasOnGround = gm::Script(self, other, res::script::platformCharacterIs,
                                 {gm::Get(self, "ON_GROUND"), gm::Get(self, earlier)})
                          .Truth();
    }
    gm::Set(self, "wasOnGround", wasOnGround ? 1 : 0);
    // The run key fills runHeld to 100 at once, while the attack key below adds 1 per step; with
    // both held it is 101 each step.
    if (Query(self, other, res::script::checkRun).Truth()) {
        gm::Set(self, "runHeld", 100);
        gm::Set(self, "runKey", 1);
    }
    // The key is queried directly, not taken from kAttack, so neither idleFrames nor the input
    // freeze affects this test.
    if (Query(self, other, res::script::checkAttack).Truth() &&
        !gm::Get(self, "whipping").Truth()) {
        gm::Increase(self, "runHeld", 1);
        gm::Set(self, "runKey", 1);
    }
    const bool moving = gm::Get(self, "kLeft").Truth() || gm::Get(self, "kRight").Truth();
    // Without a direction held the build-up is lost, so the attack key must be held while moving.
    // A frozen character has both direction flags at zero and so ends here with runHeld 0.
    if (!(gm::Get(self, "runKey").Truth() && moving)) gm::Set(self, "runHeld", 0);
}

namespace {

// Walking into a moveable solid on the ground pushes it (unless ducking); otherwise walking
// adds the run acceleration once the direction is established.
void WalkToward(CObjectInstance* self, CObjectInstance* other, bool right) {
    if (gm::Get(self, right ? "colSolidRight" : "colSolidLeft").Truth()) {
        if (OnGround(self, other) && !Equal(self, "state", "DUCKING")) {
            gm::Increase(self, "xAcc", right ? 1 : -1);
            // Integrate caps pushTimer at 100, which ten pushing steps from 0 reach. In the air or
            // ducking, the solid gives neither push nor run acceleration.
            gm::Increase(self, "pushTimer", 10);
        }
    } else {
        // Only walking right also starts at once beside a moveable solid on the left.
        const bool established = right
                                     ? Real_CompiledGt(gm::GetReal(self, "kRightPushedSteps"), 2) ||
                                           AtLeastOne(gm::Get(self, "colSolidLeft"))
                                     : Real_CompiledGt(gm::GetReal(self, "kLeftPushedSteps"), 2);
        // With right held from rest, the counts 1 and 2 fail and the third step is the first to
        // add runAcc. A character still moving must also already face the new way.
        if (established && (Equal(self, "facing", right ? "RIGHT" : "LEFT") ||
                            ApproximatelyZero(self, other, gm::Get(self, "xVel")))) {
            const Value xAcc = gm::Get(self, "xAcc"), runAcc = gm::Get(self, "runAcc");
            // The left side subtracts only when both values are real; otherwise xAcc stays as it
            // was.
            if (right)
                gm::Set(self, "xAcc", gm::Plus(xAcc, runAcc));
            else if (xAcc.IsReal() && runAcc.IsReal())
                gm::Set(self, "xAcc", xAcc.Real() - runAcc.Real());
        }
    }
    // Facing turns even when nothing was accelerated. It is set last because the test above needs
    // the facing from before this step.
    gm::Set(self, "facing", gm::Get(self, right ? "RIGHT" : "LEFT"));
}

}  // namespace

void CharacterStep_Walk(CObjectInstance* self, CObjectInstance* other) {
    // While hanging, facing tells LeaveByKeys and LetGoOfAMissingWall which side the wall is on,
    // so a direction key must not turn it. The ladder stage sets facing itself.
    if (Equal(self, "state", "CLIMBING") || Equal(self, "state", "HANGING")) return;
    const Value xVel = gm::Get(self, "xVel");
    // A tap of one or two steps normally ends before WalkToward accelerates, so the release gives
    // a small nudge instead. Releasing both keys in one step cancels out: -0.5 and +0.5.
    if (AtLeastOne(gm::Get(self, "kLeftReleased")) && ApproximatelyZero(self, other, xVel))
        gm::Decrease(self, "xAcc", 0.5);
    if (AtLeastOne(gm::Get(self, "kRightReleased")) &&
        ApproximatelyZero(self, other, gm::Get(self, "xVel")))
        gm::Increase(self, "xAcc", 0.5);
    const bool left = gm::Get(self, "kLeft").Truth(), right = gm::Get(self, "kRight").Truth();
    // With both directions held neither call runs and facing stays. Both step counts keep rising,
    // so the key that remains after one is released may already be past the delay.
    if (AtLeastOne(gm::Get(self, "kLeft")) && !right) WalkToward(self, other, false);
    if (AtLeastOne(gm::Get(self, "kRight")) && !left) WalkToward(self, other, true);
}
