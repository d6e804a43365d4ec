// The down stage of the character step: on solid ground down ducks; on a platform it climbs
// onto a ladder that goes on below, or drops through.
#include <cmath>

#include "game/character/character_step.h"
#include "game/character/character_step_rules.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using namespace character_step;

namespace {

// A ladder 16 pixels down takes the character when it stands less than 4 pixels off the
// ladder's middle; further off it stays on the platform.
void OntoLadderBelow(CObjectInstance* self, const gm::Value& ladder) {
    const double middle = gm::GetReal(gm::Instance(ladder.Int()), "x") + 8;
    if (!Real_CompiledLt(std::fabs(gm::GetReal(self, "x") - middle), 4)) return;
    gm::Set(self, "x", middle);
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc"})
        gm::Set(self, name, 0);
    Become(self, "state", "CLIMBING");
}

}  // namespace

void CharacterStep_Down(CObjectInstance* self, CObjectInstance* other) {
    if (!AtLeastOne(self, "kDown") || !OnGround(self, other) || Holds(self, "whipping")) return;
    if (Holds(self, "colBot")) {
        Become(self, "state", "DUCKING");
        return;
    }
    if (!Holds(self, "colPlatBot")) return;
    gm::Set(self, "fallTimer", 0);
    gm::Set(self, "ladder",
            gm::Call(self, other, "instance_place",
                     {gm::Get(self, "x"), gm::GetReal(self, "y") + 16, res::object::oLadder}));
    const gm::Value ladder = gm::Get(self, "ladder");
    if (gm::Call(self, other, "instance_exists", {ladder}).Truth()) {
        OntoLadderBelow(self, ladder);
        return;
    }
    gm::Increase(self, "y", 1);
    Become(self, "state", "FALLING");
    gm::Set(self, "yAcc", gm::Plus(gm::Get(self, "yAcc"), gm::Get(self, "grav")));
}
