// The level's doors: the entrance and the exits set their type and target, bind a ladder in the
// cell below and show their target in the level editor; the gold door opens to the sceptre
// carried by a player wearing the crown.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

constexpr double kWhite = 16777215;
constexpr double kMessageSteps = 100;

// The ladder top and the invisible ladder in the cell below the door.
void BindLadder(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y") + 16;
    const gm::Value top = gm::Call(self, other, "instance_create", {x, y, oLadderTop});
    gm::SetOn(top.Int(), "sprite_index", res::sprite::sLadderEntrance);
    const gm::Value ladder = gm::Call(self, other, "instance_create", {x, y, oLadderOrange});
    gm::SetOn(ladder.Int(), "visible", false);
}

VMValue* ScrDoorBind(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                     VMValue**) {
    BindLadder(self, other);
    return result;
}

// The entrance carries the exits' type name, so the editor lets it take a target too.
void DoorCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "type", "Exit");
    gm::Set(self, "leadsTo", "");
    gm::Script(self, other, res::script::scrDoorBind);
}

void MarketExitCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Market Exit");
}

// Font and colour stay set for whatever draws next.
void DrawDoor(CObjectInstance* self, CObjectInstance* other, bool inEditor) {
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    gm::Call(self, other, "draw_sprite", {gm::Get(self, "sprite_index"), -1, x, y});
    if (!inEditor) return;
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    gm::Call(self, other, "draw_text", {x, y, gm::Get(self, "leadsTo")});
}

void EntranceDraw(CObjectInstance* self, CObjectInstance* other) {
    DrawDoor(self, other, gm::Script(self, other, res::script::isRoom, {"rLevelEditor"}).Truth());
}

void ExitDraw(CObjectInstance* self, CObjectInstance* other) {
    DrawDoor(self, other, Real_CompiledEq(gm::GetReal(self, "room"), res::room::rLevelEditor));
}

// Other is the sceptre; lying on the ground it does nothing.
void GoldDoorMeetsSceptre(CObjectInstance* self, CObjectInstance* sceptre) {
    if (!gm::Get(sceptre, "held").Truth()) return;
    if (!gm::Global("hasCrown").Truth()) {
        gm::SetGlobal("message", "THE SCEPTRE FITS...");
        gm::SetGlobal("message2", "BUT NOTHING IS HAPPENING!");
        gm::SetGlobal("messageTimer", kMessageSteps);
        return;
    }
    gm::Script(self, sceptre, res::script::scrPlayerDropItem, {gm::Get(sceptre, "id")});
    gm::With(gm::Get(sceptre, "id").Int(), self, sceptre,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Script(self, sceptre, res::script::playSoundAt, {gm::Global("sndChestOpen"), x + 8, y + 8});
    gm::Call(self, sceptre, "instance_create", {x, y, oXGold});
    gm::Call(self, sceptre, "instance_destroy");
}

}  // namespace

void Terrain_RegisterDoors(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDoorBind", ScrDoorBind);
    table.AddEvent("qvs_Object_oEntrance_Create_0", DoorCreate);
    table.AddEvent("qvs_Object_oEntrance_Draw_0", EntranceDraw);
    table.AddEvent("qvs_Object_oExit_Create_0", DoorCreate);
    table.AddEvent("qvs_Object_oExit_Draw_0", ExitDraw);
    table.AddEvent("qvs_Object_oXMarket_Create_0", MarketExitCreate);
    table.AddEvent("qvs_Object_oGoldDoor_Collision_85", GoldDoorMeetsSceptre);  // oSceptre
}
