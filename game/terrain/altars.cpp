// The plain altar, the sacrificial altar whose destruction the goddess punishes (spiders from
// her head, then chains, then darkness and a ghost), and her head above it.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"
#include "game/terrain/feature_debris.h"

namespace {

using namespace res::object;

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

// Plain altars replace the solid clean-up with their rubble alone.
void AltarDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Terrain_CleanRemoval(self)) Terrain_TanRubble(self, other);
}

void SacAltarCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "defile", 1);
    gm::Set(self, "type", "Altar");
}

// An altar in sight that has lost the ground under its corner falls, defiled.
void SacAltarStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Shared_Seen(self, other, 20)) return;
    const bool ground =
        gm::Call(self, other, "collision_point",
                 {gm::Get(self, "x"), gm::GetReal(self, "y") + 16, oSolid, false, false})
            .Truth();
    if (!ground) gm::Call(self, other, "instance_destroy");
}

// A room without a head has none to ask.
void SpidersFromTheHead(CObjectInstance* self, CObjectInstance* other) {
    gm::With(oKaliHead, self, other,
             [](CObjectInstance* head, CObjectInstance*) { gm::Set(head, "alarm", 1, 0); });
}

void Punish(CObjectInstance* self, CObjectInstance* other) {
    const double count = gm::GlobalReal("kaliPunish");
    if (Real_CompiledEq(count, 0)) {
        SpidersFromTheHead(self, other);
    } else if (Real_CompiledEq(count, 1)) {
        gm::With(oPlayer, self, other, [](CObjectInstance* player, CObjectInstance* altar) {
            gm::Script(player, altar, res::script::scrPlayerChains);
        });
    } else if (Real_ToInt64(gm::GlobalReal("darkLevel")) > 0 &&
               Real_ToInt64(gm::GlobalReal("ghostExists")) > 0) {
        SpidersFromTheHead(self, other);
    } else {
        gm::SetGlobal("darkLevel", 1);
        if (!gm::Global("ghostExists").Truth()) gm::Script(self, other, res::script::scrSpawnGhost);
    }
}

// One defilement takes the whole altar: every half loses its flag before it goes, so the
// Destroy events run inside this one bring no second punishment.
void SacAltarDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (!Terrain_CleanRemoval(self)) Terrain_TanRubble(self, other);
    if (Real_ToInt64(gm::GetReal(self, "defile")) <= 0 || gm::Global("cleanSolids").Truth()) return;
    gm::SetGlobal("message", "YOU DARE DEFILE MY ALTAR?");
    gm::SetGlobal("message2", "I WILL PUNISH YOU!");
    gm::SetGlobal("messageTimer", 200);
    gm::Script(self, other, res::script::scrShake, {10});
    gm::SetGlobal("favor", gm::Minus(gm::Global("favor"), 16));
    Punish(self, other);
    gm::AddGlobal("kaliPunish", 1);
    gm::With(oSacAltarLeft, self, other, [](CObjectInstance* half, CObjectInstance* by) {
        gm::Set(half, "defile", 0);
        gm::Call(half, by, "instance_destroy");
    });
}

// The head's Create does not inherit: it has no type name.
void KaliHeadCreate(CObjectInstance* self, CObjectInstance* other) {
    constexpr int kLooks[] = {res::sprite::sKaliHead1, res::sprite::sKaliHead2,
                              res::sprite::sKaliHead3};
    const int n = Real_ToInt32(Rand(self, other, 1, 3));
    if (n >= 1 && n <= 3) gm::Set(self, "sprite_index", kLooks[n - 1]);
}

void KaliHeadSpiders(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sGTHHole);
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    for (int k = 0; k < 6; ++k) {
        const int32_t spider = gm::Call(self, other, "instance_create", {x, y, oSpider}).Int();
        const double right = Rand(self, other, 0, 3);
        const double left = Rand(self, other, 0, 3);
        gm::SetOn(spider, "xVel", right - left);
        gm::SetOn(spider, "yVel", -Rand(self, other, 1, 3));
    }
    gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndThump"), x, y});
}

}  // namespace

void Terrain_RegisterAltars(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oAltarLeft_Destroy_0", AltarDestroy);
    table.AddEvent("qvs_Object_oAltarRight_Destroy_0", AltarDestroy);
    table.AddEvent("qvs_Object_oSacAltarLeft_Create_0", SacAltarCreate);
    table.AddEvent("qvs_Object_oSacAltarLeft_Step_0", SacAltarStep);
    table.AddEvent("qvs_Object_oSacAltarLeft_Destroy_0", SacAltarDestroy);
    table.AddEvent("qvs_Object_oKaliHead_Create_0", KaliHeadCreate);
    table.AddEvent("qvs_Object_oKaliHead_Alarm_0", KaliHeadSpiders);
}
