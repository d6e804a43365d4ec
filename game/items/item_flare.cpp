// The flare, sparking every second step, quenched in water and burning webs away, and the two
// lamp items that fall from broken lamp blocks.
#include "game/items/flare_light.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;
namespace scr = res::script;

constexpr int kSparkSteps = 2;
constexpr double kWebBurn = 20;

double Rand(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, scr::rand, {0, 3}).Real();
}

void FlareCreate(CObjectInstance* self, CObjectInstance* other) {
    // The parent's setup runs first so that the values below replace its own.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.3);
    gm::Set(self, "type", "Flare");
    gm::Script(self, other, scr::makeActive);
    gm::Script(self, other, scr::setCollisionBounds, {-4, -4, 4, 4});
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "grav", 0.6);
    gm::Set(self, "invincible", 1);
    gm::Set(self, "alarm", 1, 0);  // the first spark on the next step
}

// Runs when alarm 0 goes off; Spark sets that alarm again, which keeps the sparks coming.
void FlareSpark(CObjectInstance* self, CObjectInstance* other) {
    flare_light::Spark(self, other, 0, 1);
}

void FlareStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    // Kept last because the flare may be destroyed in here, and nothing after it then works on a
    // dead instance.
    flare_light::Quench(self, other, false);
}

// The web burns away by its own step; the flare carries on.
void FlareBurnsWeb(CObjectInstance*, CObjectInstance* web) {
    gm::Set(web, "dying", kWebBurn);
}

// Shared by the plain and the red lamp item, so a change here affects both.
void LampCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Lamp");
    gm::Script(self, other, scr::makeActive);
    gm::Script(self, other, scr::setCollisionBounds, {-4, -4, 4, 4});
    gm::Set(self, "trigger", 1);
    gm::Set(self, "heavy", 1);
    gm::Set(self, "value", 1000);
}

}  // namespace

namespace flare_light {

// Drops one spark near the instance and schedules the next. The caller shifts the spark vertically
// with lift and mirrors its vertical scatter with ySign.
void Spark(CObjectInstance* self, CObjectInstance* other, double lift, double ySign) {
    // Each draw gets its own statement because C++ does not fix which operand of a subtraction is
    // evaluated first. The difference of two draws scatters to both sides: 3 and 1 give 2, 1 and 3
    // give -2.
    const double a = Rand(self, other);
    const double b = Rand(self, other);
    const double c = Rand(self, other);
    const double d = Rand(self, other);
    gm::Call(self, other, "instance_create",
             {gm::GetReal(self, "x") + d - c, gm::GetReal(self, "y") + lift + ySign * (b - a),
              obj::oFlareSpark});
    // A GameMaker alarm fires once, so without this line the sparks would end here.
    gm::Set(self, "alarm", kSparkSteps, 0);
}

// Puts the instance out if its origin is in water. True means it has been destroyed, so the caller
// should stop working with it.
bool Quench(CObjectInstance* self, CObjectInstance* other, bool puff) {
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    if (!gm::Call(self, other, "collision_point", {x, y, obj::oWater, -1, -1}).Truth())
        return false;
    gm::Call(self, other, "instance_create", {x, y, obj::oSplash});
    gm::Script(self, other, scr::playSoundAt, {gm::Global("sndSplash"), x, y});
    // Let go before the destroy, so that the holder is not left with an item that no longer
    // exists.
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, scr::scrPlayerDropItem, {gm::Id(self)});
    if (puff) gm::Call(self, other, "instance_create", {x, y, obj::oPoof});
    gm::Call(self, other, "instance_destroy");
    return true;
}

}  // namespace flare_light

void Items_RegisterFlare(CGameCodeTable& table) {
    // Alarm 0 here must match the alarm index set in FlareCreate and Spark.
    table.AddEvent("qvs_Object_oFlare_Create_0", FlareCreate);
    table.AddEvent("qvs_Object_oFlare_Alarm_0", FlareSpark);
    table.AddEvent("qvs_Object_oFlare_Step_0", FlareStep);
    table.AddEvent("qvs_Object_oFlare_Collision_239", FlareBurnsWeb);
    table.AddEvent("qvs_Object_oLampItem_Create_0", LampCreate);
    table.AddEvent("qvs_Object_oLampRedItem_Create_0", LampCreate);
}
