// oSkeleton: risen from fake bones, it stands a moment facing the nearest player, then walks
// for good, turning at walls, and falls apart into bones and a skull when killed.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Reach given to both wall tests when Walk asks whether the gap is too narrow to pace in.
constexpr double kWedged = 4;

void SkeletonCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, {2, 0, 14, 16});
    // The count of 20 is the standing time: SkeletonStep lowers it and tests it in the same step,
    // so the twentieth idle step already enters WALK.
    SetAll(self, {{"IDLE", 0},
                  {"WALK", 1},
                  {"ATTACK", 2},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"status", 0},
                  {"counter", 20}});
    gm::Set(self, "type", "Skeleton");
    SetAll(self, {{"hp", 1},
                  {"invincible", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"shakeCounter", 0},
                  {"bloodless", 1},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"xVel", 0},
                  {"yVel", 0},
                  {"image_speed", 0.5}});
    Face(self, "RIGHT");
    const gm::Value p = gm::Script(self, other, res::script::findPlayer, {-1});
    // A result above 0 means a player was found, and only then is its x read. With the skeleton at
    // x 100, a player at 107 turns it left and one at 108 leaves it facing right.
    if (Real_CompiledGt(p.Real(), 0) &&
        Real_CompiledLt(gm::GetOn(p.Int(), "x").Real(), gm::GetReal(self, "x") + 8))
        Face(self, "LEFT");
}

// Touching a wall turns it about, unless walls hem it in on both sides.
void Walk(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "colLeft", 0);
    gm::Set(self, "colRight", 0);
    if (WallLeft(self, other)) gm::Set(self, "colLeft", 1);
    if (WallRight(self, other)) gm::Set(self, "colRight", 1);
    // In a narrow gap one wall or the other would be touched on nearly every step, and the
    // skeleton would flip to and fro. When both sides are close it keeps its facing.
    const bool wedged = WallLeft(self, other, kWedged) && WallRight(self, other, kWedged);
    if (!wedged && (Real_ToInt64(gm::GetReal(self, "colLeft")) > 0 ||
                    Real_ToInt64(gm::GetReal(self, "colRight")) > 0))
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
    // Set after the turn, so the speed already points away from the wall just touched.
    gm::Set(self, "xVel", Facing(self, "LEFT") ? -1 : 1);
}

void SkeletonStep(CObjectInstance* self, CObjectInstance* other) {
    if (!StepInView(self, other, 0)) return;
    // Read after StepInView, in case that call moved the skeleton, so that the bones appear where
    // it now is.
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (Below(self, "hp", 1)) {
        BonesAndSkull(self, other, x + 8, y + 8);
        CountKill(self, other, kSkeletonKill, "skeletons");
        Destroy(self, other);
    }
    // Standing on a floor clears the fall speed, which would otherwise be kept into the next drop.
    // A stunned skeleton keeps its own.
    if (Floor(self, other) && !InState(self, "STUNNED")) gm::Set(self, "yVel", 0);
    if (InState(self, "IDLE")) {
        if (Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
        if (Equals(self, "counter", 0)) Enter(self, "WALK");
    } else if (InState(self, "WALK")) {
        Walk(self, other);
    }
    // The state is read again here because the branch above may just have entered WALK. The
    // walking sprite then shows from that same step.
    if (!InState(self, "STUNNED"))
        gm::Set(
            self, "sprite_index",
            InState(self, "WALK") ? res::sprite::sSkeletonWalkLeft : res::sprite::sSkeletonLeft);
}

}  // namespace

// The handlers sit in an unnamed namespace, so this is the only way to reach them from outside. It
// also keeps this Walk apart from the functions of that name for other creatures.
void Creatures_RegisterSkeleton(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSkeleton_Create_0", SkeletonCreate);
    table.AddEvent("qvs_Object_oSkeleton_Step_0", SkeletonStep);
}
