// dp_texty_layout_head: the head of a two-axis control in a device picture, moved from the
// control's centre by its input, never farther than the reach.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;

VMValue* LayoutHead(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    double hx =
        gm::Script(self, other, res::script::dp_input_exec, {gm::Arg(argc, args, 4)}).Real();
    double hy =
        gm::Script(self, other, res::script::dp_input_exec, {gm::Arg(argc, args, 5)}).Real();
    // Shortened as a vector, so a diagonal reaches no farther than a straight push.
    double d = hx * hx + hy * hy;
    if (Real_CompiledGt(d, 1)) {
        d = std::sqrt(d);
        hx /= d;
        hy /= d;
    }
    const double reach = gm::ArgReal(argc, args, 2), s = gm::ArgReal(argc, args, 3);
    const double px = gm::ArgReal(argc, args, 0) + reach * hx;
    const double py = gm::ArgReal(argc, args, 1) + reach * hy;
    const Value back = gm::Get(self, "texty_layout_head_back");
    if (Real_CompiledGe(back.Real(), 0)) {
        gm::Script(
            self, other, res::script::draw_background_9slice,
            {back, px - s, py - s, 2 * s, 2 * s, 16777215, gm::Call(self, other, "draw_get_alpha"),
             gm::Get(self, "texty_layout_head_pad")});
        return result;
    }
    const Value cx = gm::Call(self, other, "round", {px});
    const Value cy = gm::Call(self, other, "round", {py});
    gm::Script(self, other, res::script::draw_circle_px, {cx, cy, s, 1});
    return result;
}

}  // namespace

void Textui_RegisterLayoutHead(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_head", LayoutHead);
}
