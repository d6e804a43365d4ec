// The Create events of the base objects: the shared defaults every drawn object, solid,
// moveable and moving solid, platform and water inherits, and the two depth-only bases.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Runs the parent's Create. It is also registered directly, for objects that add nothing of their
// own.
void Inherit(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
}

// Does not call Inherit, so these two fields are all it sets.
void DrawnSpriteCreate(CObjectInstance* self, CObjectInstance*) {
    gm::SetText(self, "type", "");
    gm::Set(self, "blinkToggle", 0);
}

// Inherits first, so the values below win over whatever the parent gave the same fields, type
// included.
void SolidCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "invincible", 0);
    gm::Set(self, "shopWall", 0);
    gm::SetText(self, "type", "None");
    gm::SetText(self, "treasure", "");
    gm::Set(self, "cleanDeath", 0);
}

// Starts at rest; myGrav is only stored here, not yet applied to yVel.
void MoveableSolidCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
    gm::Set(self, "myGrav", 0.6);
}

void MovingSolidCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // Set after inheriting, so it ends at 0 whatever the parent chose.
    gm::Set(self, "invincible", 0);
}

void WaterCreate(CObjectInstance* self, CObjectInstance* other) {
    Inherit(self, other);
    // Replaces any type name the inherited Create has set.
    gm::SetText(self, "type", "Water");
    gm::Set(self, "checked", 0);
}

// Drawn behind everything else.
void BackdropCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "depth", 1000000000);
}

void ForegroundCreate(CObjectInstance* self, CObjectInstance*) {
    // Larger depths are drawn first, so this covers everything deeper than 1, such as an enemy at
    // its usual 60; only depths below 1 are sure to come out on top.
    gm::Set(self, "depth", 1);
}

// Being registered without a call to Inherit, it keeps the parent's Create from running for its
// object.
void NoEffect(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Terrain_RegisterBaseObjects(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oDrawnSprite_Create_0", DrawnSpriteCreate);
    table.AddEvent("qvs_Object_oSolid_Create_0", SolidCreate);
    // Tile and platform take the parent's defaults unchanged.
    table.AddEvent("qvs_Object_oTile_Create_0", Inherit);
    table.AddEvent("qvs_Object_oPlatform_Create_0", Inherit);
    table.AddEvent("qvs_Object_oMoveableSolid_Create_0", MoveableSolidCreate);
    table.AddEvent("qvs_Object_oMovingSolid_Create_0", MovingSolidCreate);
    table.AddEvent("qvs_Object_oWater_Create_0", WaterCreate);
    table.AddEvent("qvs_Object_oBackdrop_Create_0", BackdropCreate);
    table.AddEvent("qvs_Object_oForeground_Create_0", ForegroundCreate);
    table.AddEvent("qvs_Object_oBlastProtect_Create_0", NoEffect);
}
