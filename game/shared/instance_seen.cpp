// instance_seen: whether a point at or near the caller lies inside a player's view grown by a
// margin; with the freeze region off everything counts as seen.
#include "game/shared/instance_seen.h"

#include "engine/code/code_compiled.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Strictly inside the view grown by the margin: the grown border itself is outside.
bool InView(CObjectInstance* self, int view, double px, double py, double margin) {
    const double vx = gm::GetReal(self, "view_xview", view);
    const double vy = gm::GetReal(self, "view_yview", view);
    const double vw = gm::GetReal(self, "view_wview", view);
    const double vh = gm::GetReal(self, "view_hview", view);
    return Real_CompiledGt(px, vx - margin) && Real_CompiledGt(py, vy - margin) &&
           Real_CompiledLt(px, vx + vw + margin) && Real_CompiledLt(py, vy + vh + margin);
}

VMValue* InstanceSeen(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    // Most levels never freeze a region: the answer then needs neither the point nor the views.
    if (Shared_EverythingSeen()) return gm::Return(result, 1);
    const double margin = gm::ArgReal(argc, args, 0);
    double px = gm::GetReal(self, "x"), py = gm::GetReal(self, "y");
    if (argc >= 2) {
        // dx and dy come together; a missing dy reads as 0.
        px += gm::ArgReal(argc, args, 1);
        py += gm::ArgReal(argc, args, 2);
    }
    if (InView(self, 0, px, py, margin)) return gm::Return(result, 1);
    if (gm::Global("dp_single").Truth()) return gm::Return(result, 0);
    return gm::Return(result, InView(self, 1, px, py, margin) ? 1 : 0);
}

}  // namespace

bool Shared_EverythingSeen() {
    return !gm::Global("freezeRegion").Truth();
}

bool Shared_Seen(CObjectInstance* self, CObjectInstance* other, double margin) {
    // The script's first answer, without its call, where the script is this one (a test may
    // put its own in its place).
    const CScript* script = Script_Get(res::script::instance_seen);
    const SCompiledCodeEntry* entry = script ? script->GetCompiledEntry() : nullptr;
    if (entry && entry->script == InstanceSeen && Shared_EverythingSeen()) return true;
    return gm::Script(self, other, res::script::instance_seen, {margin}).Truth();
}

void Shared_RegisterInstanceSeen(CGameCodeTable& table) {
    table.AddScript("qvs_Script_instance_seen", InstanceSeen);
}
