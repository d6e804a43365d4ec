// Collision-bound scripts not built yet, with the neutral answers their callers expect:
// the edge tests find nothing (0), the id queries find noone (-4), the box setters do nothing.
#include "game/shared/game_code.h"

namespace {

VMValue* NoEffect(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}
VMValue* Nothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    VMValue_Free(result);
    VMValue_SetReal(result, 0);
    return result;
}
VMValue* Noone(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    VMValue_Free(result);
    VMValue_SetReal(result, -4);
    return result;
}

}  // namespace

void Character_RegisterStubs(CGameCodeTable& table) {
    table.AddScript("qvs_Script_setCollisionBounds", NoEffect);
    table.AddScript("qvs_Script_calculateCollisionBounds", NoEffect);
    for (const char* test :
         {"qvs_Script_isCollisionLeft", "qvs_Script_isCollisionRight", "qvs_Script_isCollisionTop",
          "qvs_Script_isCollisionBottom", "qvs_Script_isCollisionMoveableSolidLeft",
          "qvs_Script_isCollisionMoveableSolidRight", "qvs_Script_isCollisionMovingSolidBottom",
          "qvs_Script_isCollisionPlatformBottom", "qvs_Script_isCollisionWaterTop",
          "qvs_Script_approximatelyZero"})
        table.AddScript(test, Nothing);
    table.AddScript("qvs_Script_getIdCollisionLeft", Noone);
    table.AddScript("qvs_Script_getIdCollisionRight", Noone);
}
