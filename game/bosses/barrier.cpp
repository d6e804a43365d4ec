// oBarrier: the force field under an emitter: harms and throws back players, throws every item
// back to the left (lighting bombs) and swallows bullets and web balls.
#include "game/bosses/boss_kin.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

void BarrierStopsWebBall(CObjectInstance* self, CObjectInstance* ball) {
    Destroy(ball, self);
}

void BarrierStopsBullet(CObjectInstance* self, CObjectInstance* bullet) {
    const double x = gm::GetReal(bullet, "x"), y = gm::GetReal(bullet, "y");
    Make(bullet, self, x, y, res::object::oSmokePuff);
    Sound(bullet, self, "sndHit", x, y);
    Destroy(bullet, self);
}

// Whichever side it came from, an item goes back to the left.
void BarrierThrowsItem(CObjectInstance* self, CObjectInstance* item) {
    if (gm::Get(item, "type").Is("Bomb")) boss_kin::Arm(item, self, 4, 8);
    gm::Set(item, "xVel", -Rand(self, item, 4, 6));
    gm::Set(item, "yVel", -2);
    if (gm::Get(item, "held").Truth())
        gm::Script(self, item, res::script::scrPlayerDropItem, {gm::Get(item, "id")});
}

void BarrierHarms(CObjectInstance* self, CObjectInstance* character) {
    if (!boss_kin::Harm(self, character, 1, false)) return;
    gm::Set(character, "yVel", -2);
    gm::Set(character, "xVel",
            Real_CompiledLt(gm::GetReal(character, "x"), gm::GetReal(self, "x")) ? -6 : 6);
}

}  // namespace

void Bosses_RegisterBarrier(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBarrier_Collision_2", BarrierHarms);           // oCharacter
    table.AddEvent("qvs_Object_oBarrier_Collision_17", BarrierThrowsItem);     // oItem
    table.AddEvent("qvs_Object_oBarrier_Collision_225", BarrierStopsBullet);   // oBullet
    table.AddEvent("qvs_Object_oBarrier_Collision_238", BarrierStopsWebBall);  // oWebBall
}
