// The sticky web: fades or burns away by its `dying`, and holds fast what passes through it;
// lasers, slashes, water and magma men end it at once.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

constexpr double kFullLife = 12;

void Stop(CObjectInstance* thing) {
    gm::Set(thing, "xVel", 0);
    gm::Set(thing, "yVel", 0);
}

void WebCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "life", kFullLife);
    gm::Set(self, "dying", 0);
}

// A burning web gives off a flame just in front of it one step in seven on average.
void Burn(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledLt(Random(self, other, 7), 1)) return;
    const double depth = gm::GetReal(self, "depth") - 1;
    const double y = gm::GetReal(self, "y") + gm::Call(self, other, "random_range", {4, 14}).Real();
    const double x = gm::GetReal(self, "x") + gm::Call(self, other, "random_range", {2, 14}).Real();
    gm::SetOn(Make(self, other, x, y, obj::oBurn).Int(), "depth", depth);
}

void WebStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_alpha", gm::GetReal(self, "life") / kFullLife);
    const double dying = gm::GetReal(self, "dying");
    if (Real_CompiledGt(dying, 0.5)) {
        gm::Decrease(self, "life", 0.02 * dying);
        if (Real_CompiledGt(dying, 1)) Burn(self, other);
    }
    if (Real_CompiledLe(gm::GetReal(self, "life"), 1)) Destroy(self, other);
}

void WebTreasure(CObjectInstance*, CObjectInstance* other) {
    Stop(other);
}

// A thrown rope and a carried item pass through.
void WebItem(CObjectInstance*, CObjectInstance* other) {
    if (!gm::Get(other, "held").Truth() && !gm::Get(other, "type").Is("Rope")) Stop(other);
}

void WebEnemy(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value type = gm::Get(other, "type");
    if (!type.Is("Spider") && !type.Is("Giant Spider")) Stop(other);
    if (type.Is("Magma Man")) Destroy(self, other);
    if (type.Is("Shopkeeper") && Real_CompiledGt(gm::GetReal(other, "hp"), 0))
        gm::Set(other, "status", 2);
}

void WebRubble(CObjectInstance*, CObjectInstance* other) {
    Stop(other);
    gm::Set(other, "image_speed", 0);
}

}  // namespace

void Traps_RegisterWeb(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oWeb_Create_0", WebCreate);
    table.AddEvent("qvs_Object_oWeb_Step_0", WebStep);
    table.AddEvent("qvs_Object_oWeb_Collision_223", Destroy);     // oLaser
    table.AddEvent("qvs_Object_oWeb_Collision_358", Kill);        // oSlash
    table.AddEvent("qvs_Object_oWeb_Collision_6", WebRubble);     // oRubblePiece
    table.AddEvent("qvs_Object_oWeb_Collision_12", Destroy);      // oWater
    table.AddEvent("qvs_Object_oWeb_Collision_16", WebEnemy);     // oEnemy
    table.AddEvent("qvs_Object_oWeb_Collision_17", WebItem);      // oItem
    table.AddEvent("qvs_Object_oWeb_Collision_18", WebTreasure);  // oTreasure
}
