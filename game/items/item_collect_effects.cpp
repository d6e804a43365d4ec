// The marks of a gain: the small and big collect sparkles and the heart, which rise and go,
// and the items-get banner, which stays where it was made.
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

void SparkleCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "alarm", 30, 0);
    gm::Set(self, "image_speed", 0.4);
}

void RiserCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "alarm", 30, 0);
}

void BannerCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", 0.1);
    gm::Set(self, "image_speed", 0.8);
    gm::Set(self, "alarm", 40, 0);
}

void Rise(CObjectInstance* self, CObjectInstance*) {
    gm::Decrease(self, "y", 1);
}

void SnapUp(CObjectInstance* self) {
    gm::Set(self, "x", std::ceil(gm::GetReal(self, "x")));
    gm::Set(self, "y", std::ceil(gm::GetReal(self, "y")));
}

void SparkleStep(CObjectInstance* self, CObjectInstance* other) {
    Rise(self, other);
    SnapUp(self);
}

// Rounding up after the small rise keeps the banner on its pixel: it never climbs.
void BannerStep(CObjectInstance* self, CObjectInstance*) {
    gm::Decrease(self, "y", gm::GetReal(self, "yVel"));
    SnapUp(self);
}

void Kill(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "action_kill_object");
}

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Items_RegisterCollectEffects(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSmallCollect_Create_0", SparkleCreate);
    table.AddEvent("qvs_Object_oSmallCollect_Step_0", SparkleStep);
    table.AddEvent("qvs_Object_oSmallCollect_Alarm_0", Kill);
    table.AddEvent("qvs_Object_oBigCollect_Create_0", RiserCreate);
    table.AddEvent("qvs_Object_oBigCollect_Step_0", Rise);
    table.AddEvent("qvs_Object_oBigCollect_Alarm_0", Kill);
    table.AddEvent("qvs_Object_oHeart_Create_0", RiserCreate);
    table.AddEvent("qvs_Object_oHeart_Step_0", Rise);
    table.AddEvent("qvs_Object_oHeart_Alarm_0", Kill);
    table.AddEvent("qvs_Object_oItemsGet_Create_0", BannerCreate);
    table.AddEvent("qvs_Object_oItemsGet_Step_0", BannerStep);
    table.AddEvent("qvs_Object_oItemsGet_Alarm_0", Destroy);
}
