// oLevel, the second controller of every level room: the per-level globals, the music and the
// carried items at the start; then each step the ghost's slowed music, the shake, the culling
// that keeps only what is near the views active, and the darkness of dark levels.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/instance_seen.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr double kCullMargin = 96;
constexpr double kFadeSteps = 100;
constexpr double kDarkRange = 160;  // pixels from a light at which a level is fully dark
constexpr double kDarkest = 0.9;

// Kept active wherever they are, in this order.
constexpr int kAlwaysActive[] = {
    res::object::oCharacter, res::object::oRope,   res::object::oRopeThrow,
    res::object::oRopeTop,   res::object::dp,      res::object::oGame,
    res::object::oGlobals,   res::object::oScreen, res::object::oGamepad,
    res::object::oExplosion, res::object::oGhost,  res::object::oDelayCmd,
    res::object::oFinalBoss};

void LevelCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("drawHUD", 1);
    gm::SetGlobal("gameStart", 1);
    gm::SetGlobal("shake", 0);
    gm::Set(self, "musicFade", 0);
    gm::Set(self, "musicFadeTimer", 0);
    for (const char* zero : {"xviewPrev", "yviewPrev", "xmoney", "exitTime", "ghostExists"})
        gm::SetGlobal(zero, 0);
    gm::Set(self, "darkness", gm::Global("darkLevel").Truth() ? 1 : 0);
    gm::SetGlobal("darknessLerp", 0);
    if (gm::Global("music").Truth()) gm::Script(self, other, res::script::startMusic);
    gm::SetGlobal("firstToExit", -1);
    // Each player gets back what it carried out of the last level, no longer shop goods.
    gm::With(res::object::oPlayer, self, other,
             [](CObjectInstance* player, CObjectInstance* level) {
                 const Value kind = gm::Global("pickupItem", gm::Get(player, "dp_index").Int());
                 gm::Script(player, level, res::script::scrHoldItem, {kind});
                 const Value held = gm::Get(player, "holdItem");
                 // Only an item that exists: a player not yet set up holds no valid id.
                 if (held.Truth() && gm::Call(player, level, "instance_exists", {held}).Truth())
                     gm::SetOn(held.Int(), "cost", 0);
                 if (Real_CompiledGe(gm::GlobalReal("kaliPunish"), 2))
                     gm::Script(player, level, res::script::scrPlayerChains);
             });
}

void ActivateView(CObjectInstance* self, CObjectInstance* other, int view, double m) {
    gm::Call(self, other, "instance_activate_region",
             {gm::GetReal(self, "view_xview", view) - m, gm::GetReal(self, "view_yview", view) - m,
              gm::GetReal(self, "view_wview", view) + 2 * m,
              gm::GetReal(self, "view_hview", view) + 2 * m, true});
}

// Activates the square of `size` from (x + dx, y + dy) of the object's first instance.
void ActivateAround(CObjectInstance* self, CObjectInstance* other, int object, double dx,
                    double size) {
    if (!gm::Call(self, other, "instance_exists", {object}).Truth()) return;
    gm::Call(
        self, other, "instance_activate_region",
        {gm::GetOn(object, "x").Real() + dx, gm::GetOn(object, "y").Real() + dx, size, size, true});
}

void Cull(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Global("freezeRegion").Truth()) {
        if (gm::Global("freezeRegionFix").Truth()) {
            gm::SetGlobal("freezeRegionFix", 0);
            gm::Call(self, other, "instance_activate_all");
        }
        return;
    }
    const double m = gm::GetReal(self, "offset");
    gm::Call(self, other, "instance_deactivate_region",
             {gm::GetReal(self, "view_xview", 0) - m, gm::GetReal(self, "view_yview", 0) - m,
              gm::GetReal(self, "view_wview", 0) + 2 * m,
              gm::GetReal(self, "view_hview", 0) + 2 * m, false, true});
    ActivateView(self, other, 0, m);
    if (!gm::Global("dp_single").Truth()) ActivateView(self, other, 1, m);
    for (int object : kAlwaysActive)
        gm::Call(self, other, "instance_activate_object", {object});
    ActivateAround(self, other, res::object::oPlayer1, -16, 32);
    gm::Call(self, other, "instance_activate_object", {res::object::oBoulder});
    ActivateAround(self, other, res::object::oBoulder, -32, 64);
    gm::Call(self, other, "instance_activate_object", {res::object::oRorir});
    ActivateAround(self, other, res::object::oRorir, -16, 96);
}

void Darkness(CObjectInstance* self, CObjectInstance* other) {
    double d = kDarkRange;
    if (gm::Global("hasCrown").Truth()) {
        d = 0;
    } else {
        const double local = gm::GlobalReal("dp_index");
        const double followed =
            Real_CompiledLt(local, 0) ? 0 : gm::GetReal(self, "view_object", Real_ToInt32(local));
        gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
            if (!Real_CompiledLt(local, 0) && !Real_CompiledEq(followed, gm::Id(player))) return;
            const double light = gm::GetReal(player, "distToNearestLightSource");
            if (Real_CompiledLt(light, d)) d = light;
        });
    }
    gm::Set(self, "darkness", Real_CompiledGt(d, 0) ? d / kDarkRange : 0);
    const double lerp = gm::GlobalReal("darknessLerp");
    if (Real_CompiledGt(lerp, 0)) {
        gm::Set(self, "darkness", lerp);
        gm::SetGlobal("darknessLerp", lerp - 0.1);
    }
    if (Real_CompiledGt(gm::GetReal(self, "darkness"), kDarkest))
        gm::Set(self, "darkness", kDarkest);
}

void LevelStep(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "musicFade").Int() > 0 &&
        Real_CompiledLt(gm::GetReal(self, "musicFadeTimer"), kFadeSteps)) {
        gm::Script(self, other, res::script::scrMusicFade);
        gm::Increase(self, "musicFadeTimer", 1);
    }
    if (gm::Get(self, "view_enabled").Truth()) {
        gm::Script(self, other, res::script::scrHandleShake);
        gm::Set(self, "offset", kCullMargin);
        // Water out of sight is examined again when it comes into view.
        if (!Shared_EverythingSeen())
            gm::With(
                res::object::oWater, self, other,
                [](CObjectInstance* water, CObjectInstance* level) {
                    if (!gm::Script(water, level, res::script::instance_seen, {96, 8, 8}).Truth())
                        gm::Set(water, "checked", 0);
                });
        Cull(self, other);
    }
    if (gm::Global("darkLevel").Truth()) Darkness(self, other);
}

void Nothing(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Startup_RegisterLevelObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLevel_Create_0", LevelCreate);
    table.AddEvent("qvs_Object_oLevel_Step_0", LevelStep);
    table.AddEvent("qvs_Object_oLevel_Other_5", Nothing);
    table.AddEvent("qvs_Object_oLevel_Draw_0", Nothing);
}
