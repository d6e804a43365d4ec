// The set pieces of the title and intro rooms that the credits reuse: the title picture and its
// invisible block, the pointing hand with its hint, the bats that take off as the camera nears, the
// hill and the moon that ride with the camera drifting slowly left, and the desert ground's night
// look in the intro.
#include <cmath>

#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace spr = res::sprite;

void TitlePictureCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0);
}

void TitleBlockCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "invincible", 1);
}

void BatCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "status", 0);
    gm::Set(self, "xVel", 0);
    gm::Set(self, "yVel", 0);
}

double Random(CObjectInstance* self, CObjectInstance* other, double n) {
    return gm::Call(self, other, "random", {n}).Real();
}

void BatStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "x", gm::GetReal(self, "x") + gm::GetReal(self, "xVel"));
    gm::Set(self, "y", gm::GetReal(self, "y") + gm::GetReal(self, "yVel"));
    if (!Real_CompiledEq(gm::GetReal(self, "status"), 0)) return;
    if (!Real_CompiledLt(gm::GetReal(self, "x"), gm::GetReal(self, "view_xview", 0) + 320 + 16))
        return;
    gm::Set(self, "status", 1);
    gm::Set(self, "xVel", -2 - Random(self, other, 3));
    gm::Set(self, "yVel", -Random(self, other, 1));
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global("sndBat"), gm::Get(self, "x"), gm::Get(self, "y")});
}

void DriftCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "xOff", 0);
}

// The picture keeps to the camera and slips left by `Rate` (in hundredths of a pixel) for every
// step the camera is away from the room's left edge; in the night credits it holds while a
// camel walks.
template <int RateHundredths, int Base>
void DriftStep(CObjectInstance* self, CObjectInstance* other) {
    const double view = gm::GetReal(self, "view_xview", 0);
    const bool camelInCredits =
        Scenes_InRoom(self, other, "rCredits1") &&
        gm::Call(self, other, "instance_exists", {res::object::oCamel}).Truth();
    if (!camelInCredits && !Real_CompiledEq(view, 0) && gm::Get(self, "xOff").IsReal())
        gm::Decrease(self, "xOff", RateHundredths / 100.0);
    gm::Set(self, "x", view + Base + gm::GetReal(self, "xOff"));
}

void HandCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.5);
}

// The hint shows while some player stands within 8 pixels of the hand's centre column, centred
// in the room's right half; the font and colour it sets stay for later drawing.
void HandDraw(CObjectInstance* self, CObjectInstance* other) {
    const double centre = gm::GetReal(self, "x") + 8;
    bool near = false;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* player, CObjectInstance*) {
        near = std::fabs(gm::GetReal(player, "x") - centre) < 8;
        return !near;
    });
    if (near) {
        constexpr const char* kHint = "PRESS UP TO ENTER!";
        gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
        gm::Call(self, other, "draw_set_colour", {16777215});
        const double length = gm::Call(self, other, "string_length", {kHint}).Real() * 8;
        const double n = std::ceil((320 - length) * 0.5);
        gm::Call(self, other, "draw_text", {n + 320, 216, kHint});
    }
    gm::Call(self, other, "draw_sprite",
             {gm::Get(self, "sprite_index"), gm::Get(self, "image_index"), gm::Get(self, "x"),
              gm::Get(self, "y")});
}

template <int NightSprite, bool Inherits>
void GroundCreate(CObjectInstance* self, CObjectInstance* other) {
    if (Inherits) gm::Call(self, other, "event_inherited");
    Scenes_NightLookIn(self, other, "rIntro", NightSprite);
}

}  // namespace

void Scenes_RegisterIntroScenery(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTitleBG_Create_0", TitlePictureCreate);
    table.AddEvent("qvs_Object_oTitleLogo_Create_0", TitleBlockCreate);
    table.AddEvent("qvs_Object_oHintHand_Create_0", HandCreate);
    table.AddEvent("qvs_Object_oHintHand_Draw_0", HandDraw);
    table.AddEvent("qvs_Object_oBatIntro_Create_0", BatCreate);
    table.AddEvent("qvs_Object_oBatIntro_Step_0", BatStep);
    table.AddEvent("qvs_Object_oIntroBG_Create_0", DriftCreate);
    table.AddEvent("qvs_Object_oIntroBG_Step_0", DriftStep<2, 0>);
    table.AddEvent("qvs_Object_oMoon_Create_0", DriftCreate);
    table.AddEvent("qvs_Object_oMoon_Step_0", DriftStep<1, 208>);
    table.AddEvent("qvs_Object_oDesertTop_Create_0", GroundCreate<spr::sDesertTopNight, false>);
    table.AddEvent("qvs_Object_oDesert_Create_0", GroundCreate<spr::sDesertNight, true>);
    table.AddEvent("qvs_Object_oDesert2_Create_0", GroundCreate<spr::sDesertNight2, true>);
}
