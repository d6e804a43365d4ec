// oPlayer1's Room End, Draw and its two key presses (to be written; the Draw shows the
// sprite meanwhile).
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void Nothing(CObjectInstance*, CObjectInstance*) {}

void PlayerDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(
        self, other, "draw_sprite_ext",
        {gm::Get(self, "sprite_index"), gm::Get(self, "image_index"), gm::Get(self, "x"),
         gm::Get(self, "y"), gm::Get(self, "image_xscale"), gm::Get(self, "image_yscale"),
         gm::Get(self, "image_angle"), gm::Get(self, "image_blend"), gm::Get(self, "image_alpha")});
}

}  // namespace

void Player_RegisterRoomEndAndDraw(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Other_5", Nothing);
    table.AddEvent("qvs_Object_oPlayer1_KeyPress_8", Nothing);
    table.AddEvent("qvs_Object_oPlayer1_KeyPress_13", Nothing);
    table.AddEvent("qvs_Object_oPlayer1_Draw_0", PlayerDraw);
}
