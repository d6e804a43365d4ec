// Scheme copy (a clone carries the bindings and the name) and the choice of a free scheme
// for a player slot that becomes local.
#include "game/bindings/controls.h"
#include "game/bindings/dp_access.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* SchemeCopy(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const int to = gm::Arg(argc, args, 0).Int(), from = gm::Arg(argc, args, 1).Int();
    for (const auto& [array, count] :
         {std::pair{"button", "buttons"}, std::pair{"axis", "axes"}, std::pair{"pos", "posc"}})
        for (int i = 0; Real_CompiledLt(i, gm::GetReal(self, count)); ++i)
            gm::Set(self, array, gm::Get(self, array, Bindings_Cell(from, i)),
                    Bindings_Cell(to, i));
    gm::Set(self, "scheme_name", gm::Get(self, "scheme_name", from), to);
    return result;
}

// The lowest scheme that no active local slot uses, else the fallback.
VMValue* SchemeNext(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const double schemes = gm::GetReal(self, "schemes"), players = gm::GetReal(self, "players");
    for (int i = 0; Real_CompiledLt(i, schemes); ++i) {
        bool used = false;
        for (int k = 0; !used && Real_CompiledLt(k, players); ++k) {
            const gm::Value scheme = gm::Get(self, "p_scheme", k);
            used = gm::Get(self, "p_active", k).Truth() && gm::Get(self, "p_local", k).Truth() &&
                   VMValue_Equal(scheme.Raw(), gm::Value(i).Raw());
        }
        if (!used) return gm::Return(result, i);
    }
    return gm::Return(result, gm::Arg(argc, args, 0));
}

}  // namespace

void Bindings_RegisterSchemes(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_scheme_copy", SchemeCopy);
    table.AddScript("qvs_Script_dp_scheme_next", SchemeNext);
}
