// Blood drops and flames, both held under one cap of 16 debris instances in the room; a dead
// body bleeds only while it has blood charges left.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

constexpr double kDebrisCap = 16;

// The debris is counted again before every piece, so the cap holds within one call too.
void Spawn(CObjectInstance* self, CObjectInstance* other, double x, double y, double count,
           int object) {
    for (int64_t k = Real_ToInt64(count); k > 0; --k) {
        if (Real_CompiledLt(gm::Call(self, other, "instance_number", {oDetritus}).Real(),
                            kDebrisCap))
            gm::Call(self, other, "instance_create", {x, y, object});
    }
}

bool IsDead(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Script(self, other, res::script::instance_is, {oPlayer}).Truth()) {
        const double life =
            gm::Script(self, other, res::script::scrPlayerLife, {gm::Get(self, "index")}).Real();
        return Real_CompiledLe(life, 0);
    }
    return Real_CompiledLe(gm::GetReal(self, "hp"), 0);
}

VMValue* ScrCreateBlood(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    if (gm::Get(self, "bloodless").Truth()) return gm::Return(result, 0);
    if (IsDead(self, other)) {
        const gm::Value left = gm::Get(self, "bloodLeft");
        if (!left.Truth()) return gm::Return(result, 0);
        gm::Set(self, "bloodLeft", left.Real() - 1);
    }
    Spawn(self, other, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
          gm::ArgReal(argc, args, 2), oBlood);
    return gm::Return(result, 1);
}

VMValue* ScrCreateFlame(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    Spawn(self, other, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
          gm::ArgReal(argc, args, 2), oFlame);
    return result;
}

}  // namespace

void Shared_RegisterDebrisEffects(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrCreateBlood", ScrCreateBlood);
    table.AddScript("qvs_Script_scrCreateFlame", ScrCreateFlame);
}
