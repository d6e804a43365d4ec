// The credits rooms' moving scenery: the camel and the caravan that walk in, wait while the
// desert scrolls under them and run off, the scrolling ground, shrubs and palms (night looks in
// the night room), and the day hill that drifts while a camel walks.
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;
namespace spr = res::sprite;

// 0 walks in to the stop, 1 almost holds its place over the moving ground, 2 runs off.
// True on the step the stop is reached.
bool Walk(CObjectInstance* self, double stop) {
    // Read once, so the step that reaches the stop does not also take the first step of the slow
    // drift.
    const double status = gm::GetReal(self, "status");
    if (Real_CompiledEq(status, 0)) {
        gm::Decrease(self, "x", 1);
        // The stop itself counts as reached: from 320 with a stop of 160, the 160th step returns
        // true. Status is then 1, so later steps return false.
        if (Real_CompiledGt(gm::GetReal(self, "x"), stop)) return false;
        gm::Set(self, "status", 1);
        return true;
    }
    // The drift adds up to about 16 pixels over the 1580 steps from the start of the scrolling to
    // EndOfRoll.
    if (Real_CompiledEq(status, 1))
        gm::Decrease(self, "x", 0.01);
    else if (Real_CompiledEq(status, 2))
        gm::Decrease(self, "x", 2);
    return false;
}

// The damsel's look wins if both flags are set. With neither, the object keeps the sprite it came
// with.
void CamelCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "status", 0);
    if (Real_CompiledGt(gm::GlobalReal("isDamsel"), 0.5))
        gm::Set(self, "sprite_index", spr::sCamelDamsel);
    else if (Real_CompiledGt(gm::GlobalReal("isTunnelMan"), 0.5))
        gm::Set(self, "sprite_index", spr::sCamelTunnel);
}

// Starts the music on the one step where Walk reports the stop. At night the camel walks alone, so
// its leaving closes the room.
void CamelStep(CObjectInstance* self, CObjectInstance* other) {
    if (Walk(self, 160))
        gm::Script(self, other, res::script::playMusic, {gm::Global("musCredits"), 0});
    // At 2 pixels a step, the way from about x 144 to beyond -64 takes a little over 100 steps.
    if (Scenes_InRoom(self, other, "rCredits1") && Real_CompiledLt(gm::GetReal(self, "x"), -64))
        Scenes_SetOnAll(self, other, oCredits1, "fadeOut", 1);
}

// The sprite changes only when xdamsels is above 0, and isDamsel then picks which of the two it
// is.
void CaravanCreate(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledGt(gm::GlobalReal("xdamsels"), 0))
        gm::Set(self, "sprite_index",
                Real_CompiledGt(gm::GlobalReal("isDamsel"), 0.5) ? spr::sCaravan3 : spr::sCaravan2);
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "status", 0);
}

// Walk's result is not used, as the camel already starts the music. The caravan trails the camel,
// so by day the fade waits for it rather than for the camel.
void CaravanStep(CObjectInstance* self, CObjectInstance* other) {
    Walk(self, 224);
    if (Real_CompiledLt(gm::GetReal(self, "x"), -64))
        Scenes_SetOnAll(self, other, oCredits2, "fadeOut", 1);
}

// Each scroll object takes its night look in the night credits room.
template <int NightSprite, bool Inherits>
void ScrollCreate(CObjectInstance* self, CObjectInstance* other) {
    // The parent's create event goes first, so the values set below are the ones that last.
    if (Inherits) gm::Call(self, other, "event_inherited");
    // Stands still until the controller sets the flag.
    gm::Set(self, "scroll", 0);
    Scenes_NightLookIn(self, other, "rCredits1", NightSprite);
}

void ScrollStep(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(gm::GetReal(self, "scroll"), 0.5)) gm::Increase(self, "x", 1);
    // Past the right edge of the 320-pixel picture the piece is destroyed, which keeps the
    // constantly fed columns from piling up.
    if (Real_CompiledGt(gm::GetReal(self, "x"), 320)) gm::Call(self, other, "instance_destroy");
}

// Shifts the hill 64 pixels left and starts xOff at the same amount, the offset HillStep then
// measures from the view.
void HillCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "xOff", -64);
    gm::Decrease(self, "x", 64);
}

// Does nothing in rEnd3 or while there is no camel. Otherwise x is rebuilt from the view's left
// edge, so the hill follows the view and gains one pixel in 50 steps.
void HillStep(CObjectInstance* self, CObjectInstance* other) {
    if (Scenes_InRoom(self, other, "rEnd3")) return;
    if (!gm::Call(self, other, "instance_exists", {oCamel}).Truth()) return;
    gm::Set(self, "x", gm::GetReal(self, "view_xview", 0) + gm::GetReal(self, "xOff"));
    gm::Increase(self, "xOff", 0.02);
}

}  // namespace

// The five scroll objects differ in their create event, by night sprite and by whether the
// parent's event runs, and share one step handler.
void Scenes_RegisterCreditsScenery(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oCamel_Create_0", CamelCreate);
    table.AddEvent("qvs_Object_oCamel_Step_0", CamelStep);
    table.AddEvent("qvs_Object_oCaravan_Create_0", CaravanCreate);
    table.AddEvent("qvs_Object_oCaravan_Step_0", CaravanStep);
    table.AddEvent("qvs_Object_oDesertTopScroll_Create_0",
                   ScrollCreate<spr::sDesertTopNight, false>);
    table.AddEvent("qvs_Object_oDesertScroll_Create_0", ScrollCreate<spr::sDesertNight, true>);
    table.AddEvent("qvs_Object_oDesertScroll2_Create_0", ScrollCreate<spr::sDesertNight2, true>);
    table.AddEvent("qvs_Object_oPalmTreeScroll_Create_0", ScrollCreate<spr::sPalmTreeDark, false>);
    table.AddEvent("qvs_Object_oShrubScroll_Create_0", ScrollCreate<spr::sShrubDark, false>);
    for (const char* name : {"qvs_Object_oDesertTopScroll_Step_0",
                             "qvs_Object_oDesertScroll_Step_0", "qvs_Object_oDesertScroll2_Step_0",
                             "qvs_Object_oPalmTreeScroll_Step_0", "qvs_Object_oShrubScroll_Step_0"})
        table.AddEvent(name, ScrollStep);
    table.AddEvent("qvs_Object_oBGEnd3_Create_0", HillCreate);
    table.AddEvent("qvs_Object_oBGEnd3_Step_0", HillStep);
}
