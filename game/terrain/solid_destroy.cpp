// oSolid's Destroy: a removed block angers the shopkeepers when it was a shop wall, takes the
// background tile above it and what stood on it, drops the lamp hanging under it, and has the
// game controller look at the water again.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// The reason code of the vandalism shout.
constexpr double kVandal = 1;
constexpr double kDecorationDepth = 3;

void AngerShopkeepers(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "shopWall").Int() <= 0 || gm::Global("cleanSolids").Truth()) return;
    gm::With(oShopkeeper, self, other, [](CObjectInstance* keeper, CObjectInstance* block) {
        gm::Script(keeper, block, res::script::scrShopkeeperAnger, {kVandal});
    });
}

void DestroyAt(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    const gm::Value found = gm::Call(self, other, "collision_point", {x, y, object, false, false});
    if (!found.Truth()) return;
    gm::With(found.Int(), self, other,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

// A hanging lamp becomes the lamp one can carry.
void DropLamp(CObjectInstance* self, CObjectInstance* other, double x, double y, int lamp,
              int item) {
    const gm::Value found = gm::Call(self, other, "collision_point", {x, y, lamp, false, false});
    if (!found.Truth()) return;
    gm::With(found.Int(), self, other, [item](CObjectInstance* s, CObjectInstance* o) {
        gm::Call(s, o, "instance_create",
                 {gm::GetReal(s, "x") + 8, gm::GetReal(s, "y") + 12, item});
        gm::Call(s, o, "instance_destroy");
    });
}

void SolidDestroy(CObjectInstance* self, CObjectInstance* other) {
    AngerShopkeepers(self, other);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A moveable block carries no decoration of its own.
    if (!gm::Script(self, other, res::script::instance_is, {oMoveableSolid}).Truth()) {
        const double tile =
            gm::Call(self, other, "tile_layer_find", {kDecorationDepth, x + 8, y - 8}).Real();
        if (Real_CompiledNe(tile, -1)) gm::Call(self, other, "tile_delete", {tile});
    }
    for (int object : {oSpikes, oTikiTorch, oGrave})
        DestroyAt(self, other, x + 8, y - 1, object);
    DropLamp(self, other, x + 8, y + 18, oLampRed, oLampRedItem);
    DropLamp(self, other, x + 8, y + 18, oLamp, oLampItem);
    gm::SetGlobal("checkWater", 1);
}

}  // namespace

void Terrain_RegisterSolidDestroy(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSolid_Destroy_0", SolidDestroy);
}
