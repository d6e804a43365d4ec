// Shopkeeper anger with its shouts, the HUD message lines and the blink of a stunned enemy
// about to wake.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

const char* Shout(double reason) {
    if (gm::Global("murderer").Truth()) return "YOU'LL PAY FOR YOUR CRIMES!";
    if (Real_CompiledEq(reason, 0)) return "COME BACK HERE, THIEF!";
    if (Real_CompiledEq(reason, 1)) return "DIE, YOU VANDAL!";
    if (Real_CompiledEq(reason, 2)) return "TERRORIST!";
    if (Real_CompiledEq(reason, 3)) return "HEY, ONLY I CAN DO THAT!";
    return "NOW I'M REALLY STEAMED!";
}

// Only a living shopkeeper not yet angered shouts, and only then does the thief level rise.
VMValue* ScrShopkeeperAnger(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                            int argc, VMValue** args) {
    const gm::Value shopkeeper =
        gm::Call(self, other, "instance_nearest",
                 {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oShopkeeper});
    gm::Set(self, "shp", shopkeeper);
    CObjectInstance* shp = gm::Instance(gm::Get(self, "shp").Int());
    if (!shopkeeper.Truth() || !shp || gm::Get(shp, "dead").Truth() ||
        gm::Get(shp, "angered").Truth())
        return result;
    gm::Set(shp, "status", 2);
    gm::SetGlobal("message", Shout(gm::ArgReal(argc, args, 0)));
    gm::SetGlobal("message2", "");
    gm::SetGlobal("messageTimer", 80);
    gm::AddGlobal("thiefLevel", Real_CompiledGt(gm::GlobalReal("thiefLevel"), 0) ? 3 : 2);
    return result;
}

VMValue* ScrShowMessage(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                        VMValue** args) {
    gm::SetGlobal("messageTimer", gm::Arg(argc, args, 0));
    gm::SetGlobal("message", gm::Arg(argc, args, 1));
    gm::SetGlobal("message2", argc >= 3 ? gm::Arg(argc, args, 2) : gm::Value(""));
    return gm::Return(result, 1);
}

// Held or lying on the ground in its last 20 stunned steps, the enemy shows on even counts.
VMValue* ScrEnemyStunWarn(CObjectInstance* self, CObjectInstance*, VMValue* result, int,
                          VMValue**) {
    const gm::Value status = gm::Get(self, "status");
    const gm::Value stunned = gm::Get(self, "STUNNED");
    const bool resting = gm::Get(self, "held").Int() > 0 || gm::Get(self, "colBot").Int() > 0;
    const double counter = gm::GetReal(self, "counter");
    double alpha = 1;
    if (VMValue_Equal(status.Raw(), stunned.Raw()) && resting && Real_CompiledLt(counter, 21))
        alpha = Real_ToInt64(counter) % 2 == 0 ? 1 : 0;
    gm::Set(self, "image_alpha", alpha);
    return result;
}

}  // namespace

void Shared_RegisterShopMessages(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrShopkeeperAnger", ScrShopkeeperAnger);
    table.AddScript("qvs_Script_scrShowMessage", ScrShowMessage);
    table.AddScript("qvs_Script_scrEnemyStunWarn", ScrEnemyStunWarn);
}
