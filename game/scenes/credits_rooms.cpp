// oCredits1 and oCredits2, the credits rooms' controllers: the fade in from black, the walkers
// brought in, the desert fed while it scrolls, the seven pages in turn, the skip, and the fade
// out that ends the game (night) or records the won run and opens the high scores (day).
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// The objects that FeedDesert sets moving and EndOfRoll halts. They are created with scroll 0, so
// a new kind of scenery left out of this list would stand still.
constexpr int kScrollers[] = {oDesertScroll, oDesertScroll2, oDesertTopScroll, oShrubScroll,
                              oPalmTreeScroll};

// Both controllers share these handlers, and the object index tells them apart: oCredits1 is
// night, otherwise it is day.
bool Night(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "object_index"), oCredits1);
}

bool Exists(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "instance_exists", {object}).Truth();
}

// Starts fully black, with fadeLevel 1 and fadeIn set. No alarm is started here: CreditsStep sets
// alarm 0 once the fade in is done, and the rest of the sequence follows from that.
void CreditsCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "fadeIn", 1);
    gm::Set(self, "fadeOut", 0);
    gm::Set(self, "fadeLevel", 1);
    if (Night(self)) gm::Call(self, other, "instance_create", {-120, 112, oIntroBG});
    gm::Set(self, "drawStatus", 0);
    gm::Set(self, "scrollStart", 0);
    gm::Set(self, "scrolling", 0);
    Scenes_SetOnAll(self, other, oScreen, "canPause", 0);
    gm::Script(self, other, res::script::stopAllMusic);
}

// By day the high scores are updated before scrClearGlobals, while the run's globals are still in
// place. The room change comes last.
void EndRoom(CObjectInstance* self, CObjectInstance* other) {
    if (Night(self)) {
        gm::Call(self, other, "game_end");
        return;
    }
    gm::Script(self, other, res::script::stopAllMusic);
    gm::Script(self, other, res::script::scrUpdateHighscores, {1});
    gm::Script(self, other, res::script::scrClearGlobals);
    gm::Call(self, other, "room_goto", {res::room::rHighscores});
}

// Runs the skip, the start of the scrolling and the two fades. The fade in goes first: a fadeOut
// set meanwhile waits until fadeIn is 0.
void CreditsStep(CObjectInstance* self, CObjectInstance* other) {
    const bool held = gm::Script(self, other, res::script::checkAttack, {0}).Truth() ||
                      gm::Script(self, other, res::script::checkAttack, {1}).Truth();
    // The camel arrives after the fade in, so requiring it keeps the skip from working on the
    // black opening.
    if (held && Exists(self, other, oCamel)) {
        if (!Night(self)) Scenes_ClearPadPresses();
        gm::Set(self, "fadeOut", 1);
    }
    // Before alarm 0 has fired there is no camel, and the null check passes over this part.
    const int32_t camel = gm::Call(self, other, "instance_find", {oCamel, 0}).Int();
    if (CObjectInstance* walker = gm::Instance(camel)) {
        // 160 is also the stop CamelStep gives the camel, so the ground starts moving as the camel
        // halts. scrollStart makes this happen once: it stays 1 after EndOfRoll clears scrolling,
        // so the desert does not start again.
        if (!Real_CompiledGt(gm::GetReal(walker, "x"), 160) &&
            Real_CompiledEq(gm::GetReal(self, "scrollStart"), 0)) {
            Scenes_SetOnAll(self, other, oDesertScroll, "scroll", 1);
            // Alarm 1 feeds the first desert column on the next step, and alarm 2 brings page 1
            // after 20 steps.
            gm::Set(self, "alarm", 1, 1);
            gm::Set(self, "alarm", 20, 2);
            gm::Set(self, "scrollStart", 1);
            gm::Set(self, "scrolling", 1);
        }
    }
    if (Real_CompiledEq(gm::GetReal(self, "fadeIn"), 1)) {
        if (!Real_CompiledGt(gm::GetReal(self, "fadeLevel"), 0)) {
            gm::Set(self, "fadeIn", 0);
            // Leaves 20 steps of clear picture before WalkersArrive.
            gm::Set(self, "alarm", 20, 0);
        } else {
            gm::Decrease(self, "fadeLevel", 0.1);
        }
    } else if (Real_CompiledEq(gm::GetReal(self, "fadeOut"), 1)) {
        // The level is tested before it is raised, so the room ends on a step after full black has
        // been reached, and that black gets drawn first.
        if (Real_CompiledGe(gm::GetReal(self, "fadeLevel"), 1))
            EndRoom(self, other);
        else
            gm::Increase(self, "fadeLevel", 0.1);
    }
}

// The caravan starts 64 pixels behind the camel and its stop is 64 pixels further right. At one
// pixel a step both need 160 steps, 320 to 160 and 384 to 224, and halt together.
void WalkersArrive(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_create", {320, 144, oCamel});
    if (!Night(self)) gm::Call(self, other, "instance_create", {384, 128, oCaravan});
}

double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

// One 16-pixel column every 16 steps, as fast as the strip moves.
void FeedDesert(CObjectInstance* self, CObjectInstance* other) {
    // Returning without setting the alarm again is what ends the chain after EndOfRoll has cleared
    // scrolling.
    if (!Real_CompiledEq(gm::GetReal(self, "scrolling"), 1)) return;
    // The palm is drawn for only when the shrub's draw fails, so a column gets at most one plant.
    if (Real_CompiledEq(Rand(self, other, 1, 8), 1))
        gm::Call(self, other, "instance_create", {-16, 176, oShrubScroll});
    else if (Real_CompiledEq(Rand(self, other, 1, 12), 1))
        gm::Call(self, other, "instance_create", {-32, 64, oPalmTreeScroll});
    // Four tiles stacked from y 176 down to 240, the bottom of the picture, created just outside
    // its left edge because the strip moves right.
    gm::Call(self, other, "instance_create", {-16, 176, oDesertTopScroll});
    gm::Call(self, other, "instance_create", {-16, 192, oDesertScroll2});
    gm::Call(self, other, "instance_create", {-16, 208, oDesertScroll});
    gm::Call(self, other, "instance_create", {-16, 224, oDesertScroll});
    // The pieces just created still have scroll 0, so the flag is set again for each new column.
    for (int object : kScrollers)
        Scenes_SetOnAll(self, other, object, "scroll", 1);
    // ScrollStep moves a piece one pixel a step, so after 16 steps there is exactly room for the
    // next 16-pixel column. Changing either the speed or this delay opens gaps or makes columns
    // overlap.
    gm::Set(self, "alarm", 16, 1);
}

// Alarms 2 to 8 show pages 1 to 7; each page is gone 40 steps before the next comes.
template <int Page, int Shown, int Next>
void ShowPage(CObjectInstance* self, CObjectInstance*) {
    // CreditsDraw passes drawStatus on as the page number. With Shown 140 the page is hidden at
    // step 140 by alarm 11 and alarm Next fires at step 180. Since all pages share alarm 11, it
    // must fire before the next page sets it again.
    gm::Set(self, "drawStatus", Page);
    gm::Set(self, "alarm", Shown, 11);
    gm::Set(self, "alarm", Shown + 40, Next);
}

void HidePage(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "drawStatus", 0);
}

// Reached from page 7 through alarm 9. Four pages of 180 steps and three of 280 put it 1560 steps
// after page 1 appears. Status 2 sends the walkers off, and their own step handlers set fadeOut
// once they are out of sight.
void EndOfRoll(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "scrolling", 0);
    for (int object : kScrollers)
        Scenes_SetOnAll(self, other, object, "scroll", 0);
    Scenes_SetOnAll(self, other, oCamel, "status", 2);
    if (!Night(self)) Scenes_SetOnAll(self, other, oCaravan, "status", 2);
}

// The page is drawn first, so the black rectangle fades the text along with the picture behind it.
void CreditsDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrDrawCredits, {gm::Get(self, "drawStatus")});
    if (Real_ToInt64(gm::GetReal(self, "fadeIn")) > 0 ||
        Real_ToInt64(gm::GetReal(self, "fadeOut")) > 0) {
        gm::Call(self, other, "draw_set_colour", {0});
        gm::Call(self, other, "draw_set_alpha", {gm::Get(self, "fadeLevel")});
        gm::Call(self, other, "draw_rectangle", {0, 0, 320, 240, false});
        // Alpha is drawing state that outlives this event, so it is put back to opaque for
        // whatever is drawn next.
        gm::Call(self, other, "draw_set_alpha", {1});
    }
}

}  // namespace

// Both controllers get the same handlers and timings, so a change to one list belongs in the other
// too. Each ShowPage names the alarm that follows it, so adding a page means relinking its
// neighbours.
void Scenes_RegisterCreditsRooms(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oCredits1_Create_0", CreditsCreate);
    table.AddEvent("qvs_Object_oCredits1_Step_0", CreditsStep);
    table.AddEvent("qvs_Object_oCredits1_Draw_0", CreditsDraw);
    table.AddEvent("qvs_Object_oCredits1_Alarm_0", WalkersArrive);
    table.AddEvent("qvs_Object_oCredits1_Alarm_1", FeedDesert);
    table.AddEvent("qvs_Object_oCredits1_Alarm_2", ShowPage<1, 140, 3>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_3", ShowPage<2, 140, 4>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_4", ShowPage<3, 140, 5>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_5", ShowPage<4, 140, 6>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_6", ShowPage<5, 240, 7>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_7", ShowPage<6, 240, 8>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_8", ShowPage<7, 240, 9>);
    table.AddEvent("qvs_Object_oCredits1_Alarm_9", EndOfRoll);
    table.AddEvent("qvs_Object_oCredits1_Alarm_11", HidePage);
    table.AddEvent("qvs_Object_oCredits2_Create_0", CreditsCreate);
    table.AddEvent("qvs_Object_oCredits2_Step_0", CreditsStep);
    table.AddEvent("qvs_Object_oCredits2_Draw_0", CreditsDraw);
    table.AddEvent("qvs_Object_oCredits2_Alarm_0", WalkersArrive);
    table.AddEvent("qvs_Object_oCredits2_Alarm_1", FeedDesert);
    table.AddEvent("qvs_Object_oCredits2_Alarm_2", ShowPage<1, 140, 3>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_3", ShowPage<2, 140, 4>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_4", ShowPage<3, 140, 5>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_5", ShowPage<4, 140, 6>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_6", ShowPage<5, 240, 7>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_7", ShowPage<6, 240, 8>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_8", ShowPage<7, 240, 9>);
    table.AddEvent("qvs_Object_oCredits2_Alarm_9", EndOfRoll);
    table.AddEvent("qvs_Object_oCredits2_Alarm_11", HidePage);
}
