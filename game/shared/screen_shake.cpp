// Screen shake: a request raises the remaining shake steps; each step bobs every player's
// view 3 pixels up or down in turn and keeps the vertical view border clear of the room's
// top and bottom.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr double kBob = 3;
constexpr double kBorder = 96;

// Only a larger amount of the same kind replaces the shake; the view is recorded always.
VMValue* ScrShake(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    const gm::Value amount = gm::Arg(argc, args, 0);
    const gm::Value shake = gm::Global("shake");
    bool raise = false;
    if (shake.IsReal() && amount.IsReal())
        raise = Real_CompiledLt(shake.Real(), amount.Real());
    else if (shake.IsString() && amount.IsString())
        raise = std::string(shake.Text()) < std::string(amount.Text());
    if (raise) gm::SetGlobal("shake", amount);
    if (gm::Global("shake").IsReal() && Real_CompiledLt(gm::GlobalReal("shake"), 0))
        gm::SetGlobal("shake", 0);
    gm::SetGlobal("xview", gm::Get(self, "view_xview", 0));
    gm::SetGlobal("yview", gm::Get(self, "view_yview", 0));
    return result;
}

// The view a player follows is its player number, the `dp_index` its character keeps.
int32_t PlayerView(CObjectInstance* player) {
    return gm::Get(player, "dp_index").Int();
}

VMValue* ScrHandleShake(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                        VMValue**) {
    if (!Real_CompiledGt(gm::GlobalReal("shake"), 0)) {
        gm::Set(self, "view_vborder", kBorder, 0);
        gm::Set(self, "view_vborder", kBorder, 1);
        return result;
    }
    const double roomHeight = gm::GetReal(self, "room_height");
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        const double y = gm::GetReal(player, "y");
        const bool nearEdge =
            Real_CompiledLt(y, kBorder) || Real_CompiledGt(y, roomHeight - kBorder);
        gm::Set(player, "view_vborder", nearEdge ? 0.0 : kBorder, PlayerView(player));
    });
    const bool down = Value_TruthCompiled(gm::GlobalReal("shakeToggle"));
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        const int32_t v = PlayerView(player);
        const double viewY = gm::GetReal(player, "view_yview", v);
        if (down) {
            const double lowest = roomHeight - gm::GetReal(player, "view_hview", v) - kBob;
            if (Real_CompiledLe(viewY, lowest)) gm::Set(player, "view_yview", viewY + kBob, v);
        } else if (Real_CompiledGe(viewY - kBob, 0)) {
            gm::Set(player, "view_yview", viewY - kBob, v);
        }
    });
    gm::SetGlobal("shakeToggle", down ? 0 : 1);
    const gm::Value shake = gm::Global("shake");
    if (shake.IsReal()) gm::SetGlobal("shake", shake.Real() - 1);
    return result;
}

}  // namespace

void Shared_RegisterScreenShake(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrShake", ScrShake);
    table.AddScript("qvs_Script_scrHandleShake", ScrHandleShake);
}
