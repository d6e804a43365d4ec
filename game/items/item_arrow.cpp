// The arrow and the fish bone: light-falling pointed items that turn along their flight; the
// arrow also points the way its holder faces, sticks in the moon room's target, is batted by a
// whip and, as a bomb arrow, explodes when its fuse runs out.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;
namespace scr = res::script;

constexpr double kLightGravity = 0.2;
constexpr double kStill = 0.1;
constexpr double kTargetReach = 16;

double Sign(double v) {
    return Real_CompiledGt(v, 0) ? 1 : (Real_CompiledLt(v, 0) ? -1 : 0);
}

void Pointed(CObjectInstance* self, CObjectInstance* other, const char* type) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", type);
    gm::Script(self, other, scr::makeActive);
    gm::Script(self, other, scr::setCollisionBounds, {-4, -4, 4, 4});
    gm::Set(self, "myGrav", kLightGravity);
}

void ArrowCreate(CObjectInstance* self, CObjectInstance* other) {
    Pointed(self, other, "Arrow");
    gm::Set(self, "xSign", 0);
}

void FishBoneCreate(CObjectInstance* self, CObjectInstance* other) {
    Pointed(self, other, "Fish Bone");
    gm::Set(self, "safe", 0);
}

void Unguard(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "safe", 0);
}

// Along the flight; at rest along the last sideways run (up if there was none); in the hands
// the way the holder faces. A leftward arrow is the right-pointing sprite mirrored.
void ArrowOrient(CObjectInstance* self, CObjectInstance* other) {
    const double xVel = gm::GetReal(self, "xVel"), yVel = gm::GetReal(self, "yVel");
    if (Real_CompiledGt(std::fabs(xVel), 0)) gm::Set(self, "xSign", Sign(xVel));
    if (Real_CompiledGt(std::fabs(xVel), kStill) || Real_CompiledGt(std::fabs(yVel), kStill))
        gm::Set(self, "direction", gm::Call(self, other, "point_direction", {0, 0, xVel, yVel}));
    else
        gm::Set(self, "direction", 90 - gm::GetReal(self, "xSign") * 90);
    if (Real_CompiledGt(gm::GetReal(self, "held"), 0.5)) {
        CObjectInstance* holder =
            gm::Instance(gm::Script(self, other, scr::findPlayer, {gm::Get(self, "held")}).Int());
        if (holder) {
            const bool right =
                Real_CompiledEq(gm::GetReal(holder, "facing"), gm::GetReal(holder, "RIGHT"));
            gm::Set(self, "direction", right ? 0 : 180);
        }
    }
    const double direction = gm::GetReal(self, "direction");
    const bool mirrored = Real_CompiledGe(direction, 90) && Real_CompiledLe(direction, 270);
    gm::Set(self, "image_xscale", mirrored ? -1 : 1);
    gm::Set(self, "image_angle", mirrored ? direction + 180 : direction);
}

// In the moon room an arrow reaching the target from its right side stays in it.
void StickInTarget(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Script(self, other, scr::isRoom, {"rMoon"}).Truth() ||
        !gm::Call(self, other, "instance_exists", {obj::oTarget}).Truth())
        return;
    const double tx = gm::GetOn(obj::oTarget, "x").Real(), ty = gm::GetOn(obj::oTarget, "y").Real();
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (!Real_CompiledGt(x, tx) || !Real_CompiledGt(y, ty - kTargetReach) ||
        !Real_CompiledLt(y, ty + kTargetReach) ||
        !Real_CompiledLt(gm::Call(self, other, "distance_to_object", {obj::oTarget}).Real(), 4))
        return;
    gm::Set(self, "x", tx + 4);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
}

void ArrowStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Call(self, other, "event_user", {0});
    StickInTarget(self, other);
}

// The bomb arrow's fuse: the holder lets go before it is gone.
void ArrowExplode(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::Call(self, other, "instance_create", {x, y, obj::oExplosion});
    if (gm::Global("graphicsHigh").Truth()) gm::Script(self, other, scr::scrCreateFlame, {x, y, 3});
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, scr::scrPlayerDropItem, {gm::Id(self)});
    gm::Call(self, other, "instance_destroy");
}

// Batted away from the swinging player with most of its speed sideways.
void ArrowWhipped(CObjectInstance* self, CObjectInstance* whip) {
    gm::Call(self, whip, "event_inherited");
    if (gm::Get(self, "held").Truth()) return;
    CObjectInstance* player =
        gm::Instance(gm::Script(self, whip, scr::findPlayer, {gm::Get(whip, "owner")}).Int());
    if (!player) return;
    const double xVel = gm::GetReal(self, "xVel"), yVel = gm::GetReal(self, "yVel");
    const double speed = std::sqrt(xVel * xVel + yVel * yVel);
    gm::Set(self, "xVel", Sign(gm::GetReal(self, "x") - gm::GetReal(player, "x")) * speed * 0.6);
    gm::Set(self, "yVel", Sign(gm::GetReal(self, "y") - gm::GetReal(player, "y")) * speed * 0.2);
}

// Rotated, unlike the item's plain drawing.
void ArrowDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_self");
}

double Degrees(CObjectInstance* self, CObjectInstance* other, double ratio) {
    const gm::Value radians = gm::Call(self, other, "arctan", {ratio});
    return gm::Call(self, other, "radtodeg", {radians}).Real();
}

// The quadrant of the flight picks the form of the angle; straight down or at rest points right.
void FishBoneStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const double xVel = gm::GetReal(self, "xVel"), yVel = gm::GetReal(self, "yVel");
    const bool right = Real_CompiledGt(xVel, 0), left = Real_CompiledLt(xVel, 0);
    const bool down = Real_CompiledGt(yVel, 0), up = Real_CompiledLt(yVel, 0);
    double direction = 0;
    if (right && (up || down))
        direction = Degrees(self, other, -yVel / xVel);
    else if (left && up)
        direction = 180 - Degrees(self, other, yVel / xVel);
    else if (left && down)
        direction = 180 + Degrees(self, other, yVel / -xVel);
    else if (left)
        direction = 180;
    gm::Set(self, "direction", direction);
    gm::Set(self, "image_angle", gm::Get(self, "direction"));
}

}  // namespace

void Items_RegisterArrow(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oArrow_Create_0", ArrowCreate);
    table.AddEvent("qvs_Object_oArrow_Alarm_1", ArrowExplode);
    table.AddEvent("qvs_Object_oArrow_Alarm_2", Unguard);
    table.AddEvent("qvs_Object_oArrow_Step_0", ArrowStep);
    table.AddEvent("qvs_Object_oArrow_Other_10", ArrowOrient);
    table.AddEvent("qvs_Object_oArrow_Collision_62", ArrowWhipped);
    table.AddEvent("qvs_Object_oArrow_Draw_0", ArrowDraw);
    table.AddEvent("qvs_Object_oFishBone_Create_0", FishBoneCreate);
    table.AddEvent("qvs_Object_oFishBone_Alarm_2", Unguard);
    table.AddEvent("qvs_Object_oFishBone_Step_0", FishBoneStep);
}
