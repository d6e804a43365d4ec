// Gravity and ground contact in the character step: gravity while in the air, landing, the
// ground stop, walking off an edge, the ceiling and wall responses and the kJumped flag.
#include <cmath>

#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

// Solid ground, or else a platform top, directly below.
bool GroundBelow(CObjectInstance* self) {
    return AtLeastOne(self, "colBot") || AtLeastOne(self, "colPlatBot");
}

bool DeadOrStunned(CObjectInstance* self) {
    return AtLeastOne(self, "dead") || AtLeastOne(self, "stunned");
}

// A character in the air that is not rising lands on ground below; a platform top does not
// land it while it overlaps a platform.
void Land(CObjectInstance* self, CObjectInstance* other) {
    if (!GroundBelow(self) || !InAir(self, other)) return;
    if (!Real_CompiledGe(gm::GetReal(self, "yVel"), 0)) return;
    if (Holds(self, "colPlat") && !AtLeastOne(self, "colBot")) return;
    gm::Set(self, "yVel", 0);
    gm::Set(self, "yAcc", 0);
    Become(self, "state", "RUNNING");
    gm::Set(self, "jumps", 0);
}

void StopOnGround(CObjectInstance* self) {
    if (GroundBelow(self) && !Holds(self, "colPlat")) gm::Set(self, "yVel", 0);
}

// A character on the ground with nothing below starts to fall; with the climbing gloves it
// may not grab a ledge for the next steps.
void WalkOff(CObjectInstance* self, CObjectInstance* other) {
    if (!IsZero(self, "colBot")) return;
    if (Holds(self, "colPlatBot") && !AtLeastOne(self, "colPlat")) return;
    if (!OnGround(self, other)) return;
    Become(self, "state", "FALLING");
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "grav")));
    gm::Set(self, "kJumped", 1);
    const int stash =
        gm::Script(self, other, res::script::findStash, {gm::Get(self, "index")}).Int();
    if (gm::Global("hasGloves", stash).Truth()) gm::Set(self, "hangCount", 5);
}

// A ceiling sends the character down: a dead or stunned one at 0.8 of its speed, a jumping
// one at 0.3; a wall it faces stops it, or bounces a dead or stunned one back at half speed.
void MeetCeilingAndWall(CObjectInstance* self) {
    if (Holds(self, "colTop")) {
        const double speed = std::fabs(gm::GetReal(self, "yVel"));
        if (DeadOrStunned(self))
            gm::Set(self, "yVel", speed * 0.8);
        else if (Equal(self, "state", "JUMPING"))
            gm::Set(self, "yVel", speed * 0.3);
    }
    const bool wall = (AtLeastOne(self, "colLeft") && Equal(self, "facing", "LEFT")) ||
                      (AtLeastOne(self, "colRight") && Equal(self, "facing", "RIGHT"));
    if (!wall) return;
    if (DeadOrStunned(self))
        gm::Set(self, "xVel", gm::GetReal(self, "xVel") * -0.5);
    else
        gm::Set(self, "xVel", 0);
}

// kJumped marks a release of the jump key in the air; on the ground it is cleared and the
// own capes fold.
void KeepJumpedFlag(CObjectInstance* self, CObjectInstance* other) {
    if (AtLeastOne(self, "kJumpReleased") && InAir(self, other)) {
        gm::Set(self, "kJumped", 1);
    } else if (OnGround(self, other)) {
        CloseOwnCapes(self, other);
        gm::Set(self, "kJumped", 0);
    }
}

}  // namespace

void CharacterStep_Gravity(CObjectInstance* self, CObjectInstance* other) {
    if (!InAir(self, other) || Equal(self, "state", "HANGING")) return;
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "gravityIntensity")));
    SetAirSpeedLimit(self);
}

void CharacterStep_GroundContact(CObjectInstance* self, CObjectInstance* other) {
    Land(self, other);
    StopOnGround(self);
    WalkOff(self, other);
    MeetCeilingAndWall(self);
    KeepJumpedFlag(self, other);
}
