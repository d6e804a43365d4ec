// oPlayer1's Room End (the player leaves oGlobals' table), its Draw (the character and, with
// two players, a pixel in the player's colour) and its two key presses, which do nothing.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void Nothing(CObjectInstance*, CObjectInstance*) {}

void PlayerRoomEnd(CObjectInstance* self, CObjectInstance*) {
    gm::SetOn(res::object::oGlobals, "player", 0, gm::Get(self, "index").Int());
}

void PlayerDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::characterDrawEvent);
    if (gm::Global("dp_single").Truth()) return;
    gm::Call(self, other, "draw_point_color",
             {gm::Get(self, "x"), gm::Minus(gm::Get(self, "y"), 12.0),
              gm::Global("dp_color", gm::Get(self, "dp_index").Int())});
}

}  // namespace

void Player_RegisterRoomEndAndDraw(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Other_5", PlayerRoomEnd);
    table.AddEvent("qvs_Object_oPlayer1_KeyPress_8", Nothing);
    table.AddEvent("qvs_Object_oPlayer1_KeyPress_13", Nothing);
    table.AddEvent("qvs_Object_oPlayer1_Draw_0", PlayerDraw);
}
