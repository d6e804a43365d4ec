// scrDrawOverUI: what lies above the HUD and the pause screen: the dimming while the chat is
// open over a paused or lifeless game, the desynchronisation mark and the chat lines.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Draws the topmost layer onto the surface given as the first argument, between one
// surface_set_target and its matching reset. The order sets what covers what: the dimming comes
// first, then the mark and the chat lines at full strength over it. Alpha and both alignments are
// put back before it returns, while the font and colour stay changed.
constexpr double kBlack = 0, kOrange = 1993968;

bool Excluded(CObjectInstance* self) {
    const double room = gm::GetReal(self, "room");
    for (int r : {res::room::rScreenInit, res::room::rm_dp, res::room::rSplash})
        if (Real_CompiledEq(room, r)) return true;
    return false;
}

VMValue* ScrDrawOverUI(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       VMValue** args) {
    // This return must come before the target is set, or the surface would stay selected with no
    // reset to match.
    if (Excluded(self)) return result;
    gm::Call(self, other, "surface_set_target", {gm::Arg(argc, args, 0)});
    if (gm::GetOn(res::object::dp, "chatting").Int() > 0 &&
        (gm::GetOn(res::object::oScreen, "paused").Int() >= 1 ||
         !gm::Script(self, other, res::script::scrPlayerLife, {-1}).Truth())) {
        gm::Call(self, other, "draw_set_colour", {kBlack});
        gm::Call(self, other, "draw_set_alpha", {0.25});
        // The rectangle reaches one pixel beyond the 320 by 240 picture on all sides, so no
        // undimmed edge remains.
        gm::Call(self, other, "draw_rectangle", {-1, -1, 321, 241, false});
        gm::Call(self, other, "draw_set_alpha", {1});
    }
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    // Right alignment makes the mark end at x 316, 4 pixels from the edge.
    gm::Call(self, other, "draw_set_halign", {2});
    gm::Call(self, other, "draw_set_colour", {kOrange});
    if (gm::Global("dp_desync").Truth()) gm::Call(self, other, "draw_text", {316, 4, "DESYNC"});
    gm::Call(self, other, "draw_set_halign", {0});
    gm::Script(self, other, res::script::scrChatDraw, {4, 236, -1});
    gm::Call(self, other, "draw_set_valign", {0});
    gm::Call(self, other, "surface_reset_target");
    return result;
}

}  // namespace

void Scenes_RegisterOverUI(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawOverUI", ScrDrawOverUI);
}
