// The web shot: flies in an arc until it strikes something or its flight time runs out, forms
// where it is, and turns into a fading web.
#include "game/traps/effects.h"

namespace {

using namespace effects;
namespace obj = res::object;

constexpr double kFall = 6;

// The four draws in this order: rise, sideways speed, its side, flight time.
void WebBallCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "yVel", -(Random(self, other, 3) + 1));
    gm::Set(self, "xVel", Rand(self, other, 1, 3));
    if (Real_CompiledEq(Rand(self, other, 1, 2), 1))
        gm::Set(self, "xVel", -gm::GetReal(self, "xVel"));
    gm::Set(self, "life", Rand(self, other, 20, 100));
    gm::Set(self, "invincible", 1);
}

// Out of flight time the shot forms where it is, keeping its speed.
void WebBallStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "x", gm::GetReal(self, "xVel"));
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Real_CompiledLt(gm::GetReal(self, "yVel"), kFall)) gm::Increase(self, "yVel", 0.2);
    if (Real_CompiledGt(gm::GetReal(self, "life"), 0))
        gm::Decrease(self, "life", 1);
    else
        gm::Set(self, "sprite_index", res::sprite::sWebCreate);
}

void Settle(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", res::sprite::sWebCreate);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
}

// The cannon that fires the shot does not stop it.
void WebBallItem(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetReal(other, "object_index"), obj::oWebCannon)) Settle(self, other);
}

// Nor does the giant spider that spits it.
void WebBallEnemy(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Get(other, "type").Is("Giant Spider")) Settle(self, other);
}

// The web is centred on the shot and fades from the start.
void WebBallAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sWebCreate)) return;
    const gm::Value web =
        Make(self, other, gm::GetReal(self, "x") - 8, gm::GetReal(self, "y") - 8, obj::oWeb);
    gm::SetOn(web.Int(), "dying", 1);
    Destroy(self, other);
}

// Nothing arms the two alarms; they stand as the shot defines them.
void WebBallAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "invincible", 0);
}

void WebBallAlarm1(CObjectInstance* self, CObjectInstance* other) {
    Trail(self, other, obj::oYellowTrail);
    gm::Set(self, "alarm", 4, 1);
}

}  // namespace

void Traps_RegisterWebBall(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oWebBall_Create_0", WebBallCreate);
    table.AddEvent("qvs_Object_oWebBall_Alarm_0", WebBallAlarm0);
    table.AddEvent("qvs_Object_oWebBall_Alarm_1", WebBallAlarm1);
    table.AddEvent("qvs_Object_oWebBall_Step_0", WebBallStep);
    table.AddEvent("qvs_Object_oWebBall_Collision_12", Settle);        // oWater
    table.AddEvent("qvs_Object_oWebBall_Collision_14", Settle);        // oSolid
    table.AddEvent("qvs_Object_oWebBall_Collision_16", WebBallEnemy);  // oEnemy
    table.AddEvent("qvs_Object_oWebBall_Collision_17", WebBallItem);   // oItem
    table.AddEvent("qvs_Object_oWebBall_Collision_239", Settle);       // oWeb
    table.AddEvent("qvs_Object_oWebBall_Other_0", Kill);
    table.AddEvent("qvs_Object_oWebBall_Other_7", WebBallAnimationEnd);
}
