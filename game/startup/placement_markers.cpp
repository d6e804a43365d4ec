// oBricks gives a hand-built room the generated levels' wall look and leaves; the placement
// markers stay only where their point test passes; oDelayCmd runs one chat command later.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr double kLowestRow = 224;  // the y of the lowest 16-pixel row of a 240-pixel room

void Destroy(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

bool Covered(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "collision_point",
                    {gm::Get(self, "x"), gm::Get(self, "y"), object, false, false})
               .Real() >= kTargetFirstInstanceId;
}

void BricksCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrSetupWalls, {kLowestRow});
    Destroy(self, other);
}

// Survives only where the object covers (kCovered) or leaves free the marker's point.
template <int kObject, bool kCovered>
void MarkerCreate(CObjectInstance* self, CObjectInstance* other) {
    if (Covered(self, other, kObject) != kCovered) Destroy(self, other);
}

void DelayCmdCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "command", "");
    gm::Set(self, "player", -1);
}

// The command stays until the room ends; a command nobody asked for never runs.
void DelayCmdAlarm0(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGe(gm::GetReal(self, "player"), 0))
        gm::Script(self, other, res::script::scrChatCmd,
                   {gm::Get(self, "command"), gm::Get(self, "player")});
}

}  // namespace

void Startup_RegisterPlacementMarkers(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBricks_Create_0", BricksCreate);
    table.AddEvent("qvs_Object_oNoSolid_Create_0", MarkerCreate<res::object::oSolid, false>);
    table.AddEvent("qvs_Object_oInSolid_Create_0", MarkerCreate<res::object::oSolid, true>);
    table.AddEvent("qvs_Object_oInTile_Create_0", MarkerCreate<res::object::oTile, true>);
    table.AddEvent("qvs_Object_oNoTile_Create_0", MarkerCreate<res::object::oTile, false>);
    table.AddEvent("qvs_Object_oVoid_Create_0", Destroy);
    table.AddEvent("qvs_Object_oDelayCmd_Create_0", DelayCmdCreate);
    table.AddEvent("qvs_Object_oDelayCmd_Alarm_0", DelayCmdAlarm0);
}
