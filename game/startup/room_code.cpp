// The rooms' own code: a hidden splash block, an unbreakable title block, an extra bow or
// shotgun per additional player in two challenge rooms, and the make-up of the custom level.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void Create(CObjectInstance* self, double x, double y, int object) {
    gm::Call(self, self, "instance_create", {x, y, object});
}

// One more of the placed item for every player after the first.
int ExtraPlayers() {
    return Real_ToInt32(gm::GetOn(res::object::dp, "players").Real() - 1);
}

// The room manifest keeps no instance scale, so the floor's width of 15 blocks is given here.
void SplashBrick(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_xscale", 15);
    gm::Set(self, "visible", false);
}

void TitleBrick(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "invincible", 1);
}

// The copies lie 2 to the right while the placed bow moves 2 left each time.
void MoonBow(CObjectInstance* self, CObjectInstance*) {
    for (int k = ExtraPlayers(); k > 0; --k) {
        Create(self, gm::GetReal(self, "x") + 2, gm::GetReal(self, "y"), res::object::oBow);
        gm::Decrease(self, "x", 2);
    }
}

// The copies stand 2 to the right while the placed shotgun climbs 2 each time.
void StarsShotgun(CObjectInstance* self, CObjectInstance*) {
    for (int k = ExtraPlayers(); k > 0; --k) {
        Create(self, gm::GetReal(self, "x") + 2, gm::GetReal(self, "y"), res::object::oShotgun);
        gm::Decrease(self, "y", 2);
    }
}

// A level cell on the 160 x 128 grid, column by column, then the player and the controllers.
void LevelXRoom(CObjectInstance* self, CObjectInstance*) {
    const double width = gm::GetReal(self, "room_width");
    const double height = gm::GetReal(self, "room_height");
    for (double x = 16; Real_CompiledLt(x, width); x += 160)
        for (double y = 16; Real_CompiledLt(y, height); y += 128)
            Create(self, x, y, res::object::oRoom);
    Create(self, 16, 16, res::object::oPlayer1);
    Create(self, 16, 0, res::object::oGame);
    Create(self, 0, 0, res::object::oLevel);
}

}  // namespace

void Startup_RegisterRoomCode(CGameCodeTable& table) {
    table.AddEvent("qvs_RoomCC_rSplash_1364_Create", SplashBrick);
    table.AddEvent("qvs_RoomCC_rTitle_1365_Create", TitleBrick);
    table.AddEvent("qvs_RoomCC_rMoon_1366_Create", MoonBow);
    table.AddEvent("qvs_RoomCC_rStars_1367_Create", StarsShotgun);
    table.AddEvent("qvs_Room_rLevelX_Create", LevelXRoom);
}
