// The grab and hang stages of the character step: taking hold of a wall (with the gloves), a
// tree trunk, a ledge or a stuck arrow; then the re-grab countdown and, while hanging, the
// drop, the jump-off and letting go once the wall beside is gone.
#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

bool Hit(CObjectInstance* self, CObjectInstance* other, double px, double py, int object) {
    return gm::MeetsPoint(self, other, px, py, object, false, false);
}

bool StashHasGloves(CObjectInstance* self, CObjectInstance* other) {
    const int stash =
        gm::Script(self, other, res::script::findStash, {gm::Get(self, "index")}).Int();
    return gm::Global("hasGloves", stash).Truth();
}

// What every grab asks first: no re-grab delay, clear of the room's top band, off the ground.
bool MayGrab(CObjectInstance* self, CObjectInstance* other) {
    return IsZero(self, "hangCount") && Real_CompiledGt(gm::GetReal(self, "y"), 16) &&
           !OnGround(self, other);
}

void StopHanging(CObjectInstance* self) {
    for (const char* name : {"yVel", "yAcc", "grav"})
        gm::Set(self, name, 0);
}

enum class EHold { kGloves, kTree, kLedge };

struct SGrabTest {
    EHold hold;
    bool right;
};

// A hold on one side: the key toward it and the wall flag of that side, a hit 5 (else 6)
// pixels above the origin 9 pixels out; a ledge also needs its top free and no floor below.
bool TakesHold(CObjectInstance* self, CObjectInstance* other, const SGrabTest& test) {
    if (!MayGrab(self, other)) return false;
    if (!AtLeastOne(self, test.right ? "kRight" : "kLeft")) return false;
    if (!AtLeastOne(self, test.right ? "colRight" : "colLeft")) return false;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double px = x + (test.right ? 9 : -9);
    const int object = test.hold == EHold::kTree ? res::object::oTree : res::object::oSolid;
    if (!Hit(self, other, px, y - 5, object) && !Hit(self, other, px, y - 6, object)) return false;
    if (test.hold != EHold::kLedge) return true;
    return !Hit(self, other, px, y - 9, object) && !Hit(self, other, x, y + 9, object);
}

// With the gloves while moving down any wall holds; otherwise trunks, then ledges, each on
// the right before the left.
void GrabWall(CObjectInstance* self, CObjectInstance* other) {
    static constexpr SGrabTest kGloves[] = {{EHold::kGloves, true}, {EHold::kGloves, false}};
    static constexpr SGrabTest kPlain[] = {
        {EHold::kTree, true}, {EHold::kTree, false}, {EHold::kLedge, true}, {EHold::kLedge, false}};
    const bool gloves =
        StashHasGloves(self, other) && Real_CompiledGt(gm::GetReal(self, "yVel"), 0);
    const auto grab = [&](const auto& tests) {
        for (const SGrabTest& test : tests)
            if (TakesHold(self, other, test)) return true;
        return false;
    };
    if (!(gloves ? grab(kGloves) : grab(kPlain))) return;
    Become(self, "state", "HANGING");
    gm::Call(self, other, "move_snap", {1, 8});
    StopHanging(self);
}

// A falling character takes hold of an arrow stuck just over its head in its own column; the
// nearest arrow decides whether it is stuck, and the position stays as it is.
void GrabArrow(CObjectInstance* self, CObjectInstance* other) {
    if (!MayGrab(self, other) || !Equal(self, "state", "FALLING")) return;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const int arrow = res::object::oArrow;
    if (!Hit(self, other, x, y - 5, arrow) && !Hit(self, other, x, y - 6, arrow)) return;
    if (Hit(self, other, x, y - 9, arrow) || Hit(self, other, x, y + 9, arrow)) return;
    gm::Set(self, "obj", gm::Call(self, other, "instance_nearest", {x, y - 5, arrow}));
    if (!gm::GetOn(gm::Get(self, "obj").Int(), "stuck").Truth()) return;
    Become(self, "state", "HANGING");
    StopHanging(self);
}

void LetGo(CObjectInstance* self) {
    gm::Set(self, "grav", gm::Get(self, "gravNorm"));
    Become(self, "state", "FALLING");
    gm::Set(self, "yAcc", gm::Minus(gm::Get(self, "yAcc"), gm::Get(self, "grav")));
}

// Down and jump together drop; jump alone jumps up off the ledge, 2 pixels away from the
// wall, or lets go when the key away from the wall is held.
void LeaveByKeys(CObjectInstance* self, CObjectInstance* other) {
    if (AtLeastOne(self, "kDown") && AtLeastOne(self, "kJumpPressed")) {
        LetGo(self);
        gm::Set(self, "hangCount", 5);
        if (StashHasGloves(self, other)) gm::Set(self, "hangCount", 10);
        return;
    }
    if (!Holds(self, "kJumpPressed")) return;
    gm::Set(self, "grav", gm::Get(self, "gravNorm"));
    const bool facingRight = Equal(self, "facing", "RIGHT");
    const bool away = (facingRight && AtLeastOne(self, "kLeft")) ||
                      (Equal(self, "facing", "LEFT") && AtLeastOne(self, "kRight"));
    if (away) {
        Become(self, "state", "FALLING");
        gm::Set(self, "yAcc", gm::Minus(gm::Get(self, "yAcc"), gm::Get(self, "grav")));
    } else {
        Become(self, "state", "JUMPING");
        gm::Increase(self, "yAcc", gm::GetReal(self, "initialJumpAcc") * 2);
        gm::Increase(self, "x", facingRight ? -2 : 2);
    }
    gm::Set(self, "hangCount", gm::Get(self, "hangCountMax"));
}

// The wall held is on the facing side, tested on the second column out.
void LetGoOfAMissingWall(CObjectInstance* self, CObjectInstance* other) {
    const bool gone = (Equal(self, "facing", "LEFT") &&
                       !gm::Script(self, other, res::script::isCollisionLeft, {2}).Truth()) ||
                      (Equal(self, "facing", "RIGHT") &&
                       !gm::Script(self, other, res::script::isCollisionRight, {2}).Truth());
    if (!gone) return;
    LetGo(self);
    gm::Set(self, "hangCount", 4);
}

}  // namespace

void CharacterStep_Grab(CObjectInstance* self, CObjectInstance* other) {
    if (Holds(self, "colTop")) return;
    GrabWall(self, other);
    GrabArrow(self, other);
}

void CharacterStep_Hang(CObjectInstance* self, CObjectInstance* other) {
    if (GreaterThanZero(self, "hangCount")) gm::Decrease(self, "hangCount", 1);
    if (!Equal(self, "state", "HANGING")) {
        gm::Set(self, "grav", gm::Get(self, "gravNorm"));
        return;
    }
    CloseOwnCapes(self, other);
    gm::Set(self, "kJumped", 0);
    LeaveByKeys(self, other);
    LetGoOfAMissingWall(self, other);
}
