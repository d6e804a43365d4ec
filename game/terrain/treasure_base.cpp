// oTreasure: the gold and gems' defaults, their fall, bounce and slide to rest, sinking in lava,
// hiding behind the blocks, and the whip's hop.
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "game/character/collision_box.h"
#include "game/character/kept_answers.h"
#include "game/character/move_to.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/item_base.h"

namespace {

using gm::Value;

constexpr double kGravity = 0.6;
constexpr double kTerminal = 8;
constexpr double kLavaSink = 0.05;

constexpr gm::SNamedReal kDefaults[] = {
    {"held", 0},  {"LEFT", 18},      {"RIGHT", 19}, {"myGrav", kGravity}, {"trigger", 0},
    {"value", 0}, {"canCollect", 0}, {"xVel", 0},   {"yVel", 0},          {"ACTIVE", 1}};

void TreasureCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "None");
    for (const auto& [name, value] : kDefaults)
        gm::Set(self, name, value);
    gm::Set(self, "state", gm::Get(self, "ACTIVE"));
}

// collision_rectangle(x1, y1, x2, y2, object, false, false) != noone: every treasure asks it
// each step, its answer kept while the lava stays as it was.
bool MeetsRectangle(CObjectInstance* self, CObjectInstance* other, double x1, double y1, double x2,
                    double y2, int object) {
    return !gm::FindsNone("collision_rectangle", object) &&
           Kept_MeetsRectangle(self, other, x1, y1, x2, y2, object);
}

bool Whole(const Value& value) {
    return Real_ToInt64(value.Real()) > 0;
}

void Land(CObjectInstance* self) {
    gm::Set(self, "myGrav", kGravity);
    const double yVel = gm::GetReal(self, "yVel");
    if (Real_CompiledGt(yVel, 1)) {
        gm::Set(self, "yVel", yVel * -0.5);
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "yVel")), 1)) gm::Set(self, "yVel", 0);
    } else {
        gm::Set(self, "yVel", 0);
    }
    if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.1))
        gm::Set(self, "xVel", 0);
    else
        gm::Multiply(self, "xVel", 0.3);
}

void TreasureStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Shared_Seen(self, other, 16) ||
        !VMValue_Equal(gm::Get(self, "state").Raw(), gm::Get(self, "ACTIVE").Raw()))
        return;
    using enum ECollisionSide;
    CSolidEdges before(self, other);
    const bool left = before.Touches(kLeft);
    const bool right = before.Touches(kRight);
    const bool bottom = before.Touches(kBottom);
    gm::Set(self, "colLeft", left);
    gm::Set(self, "colRight", right);
    gm::Set(self, "colBot", bottom);
    // The speeds as the mover is given them, held (with no copy made) to be asked after.
    const std::initializer_list<Value> speeds = {gm::Get(self, "xVel"), gm::Get(self, "yVel")};
    gm::Script(self, other, res::script::moveTo, speeds);
    if (!bottom) gm::Increase(self, "yVel", gm::GetReal(self, "myGrav"));
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), kTerminal)) gm::Set(self, "yVel", kTerminal);
    // Nothing below moves the treasure until its lava test: the tests after the move share a box,
    // the one before the move where the mover left the treasure where it was (its box would be
    // worked out and written again as it stands). The ceiling counts only while rising; a
    // treasure at rest is not probed for it.
    std::optional<CSolidEdges> moved;
    CSolidEdges& after = before.OwnTests() && Mover_StaysPut(speeds.begin()[0], speeds.begin()[1])
                             ? before
                             : moved.emplace(self, other);
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), 0)) {
        if (after.Touches(kTop)) gm::Multiply(self, "yVel", -0.8);
    } else {
        after.Unasked(kTop);
    }
    const double xSpeed = gm::GetReal(self, "xVel");
    if ((Real_CompiledLt(xSpeed, 0) && after.Touches(kLeft)) ||
        (Real_CompiledGt(xSpeed, 0) && after.Touches(kRight)))
        gm::Multiply(self, "xVel", -0.5);
    if (bottom) Land(self);
    const bool seeTreasure = Whole(gm::Global("hasSpectacles")) || Whole(gm::Global("hasUdjatEye"));
    gm::Set(self, "depth", seeTreasure ? 0 : 101);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (MeetsRectangle(self, other, x - 3, y - 3, x + 3, y + 3, res::object::oLava)) {
        gm::Set(self, "xVel", 0);
        gm::Set(self, "yVel", 0);
        gm::Increase(self, "y", kLavaSink);
        if (gm::Call(self, other, "collision_point",
                     {x, gm::GetReal(self, "y") - 5, res::object::oLava, 0, 0})
                .Truth())
            gm::Call(self, other, "instance_destroy");
    }
}

void TreasureWhipped(CObjectInstance* self, CObjectInstance* whip) {
    CObjectInstance* swinger = item_base::KnockedBy(self, whip);
    if (!swinger) return;
    gm::Set(self, "xVel", item_base::AwayFrom(self, swinger) * 0.8);
    gm::Set(self, "yVel", -2);
    gm::Decrease(self, "y", 1);
}

}  // namespace

void Terrain_RegisterTreasureBase(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTreasure_Create_0", TreasureCreate);
    table.AddEvent("qvs_Object_oTreasure_Step_0", TreasureStep);
    table.AddEvent("qvs_Object_oTreasure_Collision_62", TreasureWhipped);
}
