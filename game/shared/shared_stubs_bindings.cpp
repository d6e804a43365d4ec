// Shared scripts the bindings call, built this session by the shared package, which replaces
// these: ini_write_real_nice writes whole numbers as digits, trace prints its text.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* IniWriteRealNice(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    gm::Call(self, other, "ini_write_string",
             {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1), gm::Arg(argc, args, 2).Str()});
    return result;
}

VMValue* Trace(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
               VMValue** args) {
    gm::Call(self, other, "show_debug_message", {gm::Arg(argc, args, 0)});
    return result;
}

}  // namespace

void Shared_RegisterStubsBindings(CGameCodeTable& table) {
    table.AddScript("qvs_Script_ini_write_real_nice", IniWriteRealNice);
    table.AddScript("qvs_Script_trace", Trace);
}
