// oPDummy4 and oPDummy5, the title room's figures: one climbs down the rope at the right edge
// and drops to the floor to become the player; the other climbs on out of the top and tells
// oTitle to fade.
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

void ArrivalCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "climbSndToggle", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "image_speed", 0.6);
}

void ArrivalStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Real_CompiledGe(gm::GetReal(self, "y"), 160)) {
        gm::Set(self, "sprite_index", res::sprite::sFallLeft);
        gm::Set(self, "yVel", 4.2);
    } else {
        gm::Set(self, "sprite_index", res::sprite::sClimbUp3);
        gm::Set(self, "yVel", 2);
        if (Real_CompiledLt(gm::GetReal(self, "alarm", 2), 1)) gm::Set(self, "alarm", 8, 2);
    }
    if (!Real_CompiledGe(gm::GetReal(self, "y"), 184)) return;
    gm::Set(self, "y", 184);
    gm::Script(self, other, res::script::scrSpawnPlayer, {gm::Get(self, "x"), gm::Get(self, "y")});
    gm::SetOn(oPlayer, "facing", 18);
    gm::Call(self, other, "instance_destroy");
}

// The player that makes this figure gives it its own sprite and number afterwards.
void LeaverCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.6);
    const int sprite = gm::Global("isDamsel").Truth()      ? res::sprite::sDamselClimb2
                       : gm::Global("isTunnelMan").Truth() ? res::sprite::sTunnelClimb2
                                                           : res::sprite::sClimbUp2;
    gm::Set(self, "sprite_index", sprite);
    gm::Set(self, "yVel", -1);
}

void LeaverStep(CObjectInstance* self, CObjectInstance*) {
    gm::Increase(self, "y", gm::GetReal(self, "yVel"));
    if (Real_CompiledLt(gm::GetReal(self, "y"), -32)) gm::SetOn(oTitle, "fadeOut", 1);
}

void LeaverDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::draw_self_overlay);
}

}  // namespace

void Scenes_RegisterFiguresTitle(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPDummy4_Create_0", ArrivalCreate);
    table.AddEvent("qvs_Object_oPDummy4_Step_0", ArrivalStep);
    table.AddEvent("qvs_Object_oPDummy4_Alarm_2", Scenes_ClimbSound);
    table.AddEvent("qvs_Object_oPDummy5_Create_0", LeaverCreate);
    table.AddEvent("qvs_Object_oPDummy5_Step_0", LeaverStep);
    table.AddEvent("qvs_Object_oPDummy5_Draw_0", LeaverDraw);
}
