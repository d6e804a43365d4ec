// The score screens of the main ending (oEnd3) and of a custom-level run (oEndCustom): the
// stages from "YOU MADE IT!" through the counted score and its bonus to the statistics, the
// press that finishes the count or fades out, and the closing line.
#include "game/resource_index.h"
#include "game/scenes/scenery.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// Colours hold red in the lowest byte, so 0x00FFFF is red plus green, yellow.
constexpr double kYellow = 0x00FFFF, kWhite = 0xFFFFFF;

// Both endings run the same handlers, and this test picks the branch wherever they differ.
bool Custom(CObjectInstance* self) {
    return Real_CompiledEq(gm::GetReal(self, "object_index"), oEndCustom);
}

// drawStatus runs from 0, nothing shown, through 1 title, 2 score label, 3 counting, 4 bonus and 5
// to 7 statistics to 8, the closing line. Most tests ask for more than a stage, so earlier lines
// stay on screen.
double Stage(CObjectInstance* self) {
    return gm::GetReal(self, "drawStatus");
}

void ScoreCreate(CObjectInstance* self, CObjectInstance* other) {
    for (const char* zero : {"drawStatus", "moneyCount", "fadeOut", "fadeLevel", "poop"})
        gm::Set(self, zero, 0);
    gm::Set(self, "alarm", 50, 0);
    Scenes_SetOnAll(self, other, oMenu, "visible", 0);
    // The main ending fixes its time text here, while CustomRows works it out again at each draw.
    if (!Custom(self))
        gm::Set(self, "time_x",
                gm::Script(self, other, res::script::string_elapsed, {gm::Global("xtime")}));
}

// The hero falls in; on the custom ending the box and the first line come at once.
void ScoreAlarm0(CObjectInstance* self, CObjectInstance* other) {
    if (!Custom(self)) {
        // drawStatus stays 0 on this path. The falling figure's HandsOver later sets stage 1 and
        // alarm 1, the two things the custom branch below does at once.
        gm::Call(self, other, "instance_create", {144, -32, oPDummy2});
        gm::Script(self, other, res::script::playSound, {gm::Global("sndPFall")});
        return;
    }
    gm::Set(self, "drawStatus", 1);
    gm::Set(self, "alarm", 50, 1);
    gm::Script(self, other, res::script::playMusic, {gm::Global("musVictory"), 0});
    Scenes_SetOnAll(self, other, oMenu, "visible", 1);
}

// One link of the stage chain: shows Stage, then arms alarm NextAlarm for Steps steps. A NextAlarm
// of -1 breaks the chain, after stage 3 because the count must finish first and after stage 7
// because a press is awaited. Inside, Stage is the template's number and hides the function above.
template <int Stage, int NextAlarm, int Steps>
void ScoreStage(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "drawStatus", Stage);
    if (NextAlarm >= 0) gm::Set(self, "alarm", Steps, NextAlarm);
}

void ScoreBonus(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "drawStatus", 4);
    gm::Script(self, other, res::script::playSound, {gm::Global("sndThump")});
    // The bonus goes to the total and to the shown count alike, so it appears in one jump. With
    // both at 12000 they become 62000 and the difference stays 0.
    gm::SetGlobal("money", gm::GlobalReal("money") + 50000);
    gm::Increase(self, "moneyCount", 50000);
    gm::Set(self, "alarm", 50, 3);
}

// Handles a press first, then moves the count, then the fade. Presses before stage 7 have no
// effect.
void ScoreStep(CObjectInstance* self, CObjectInstance* other) {
    if (Scenes_AnySkipPress(self, other)) {
        if (Real_CompiledEq(Stage(self), 7)) {
            // A press while the count is behind only completes it; a further press starts the
            // fade.
            if (Real_CompiledLt(gm::GetReal(self, "moneyCount"), gm::GlobalReal("money")))
                gm::Set(self, "moneyCount", gm::GlobalReal("money"));
            else
                gm::Set(self, "fadeOut", 1);
        } else if (Real_CompiledEq(Stage(self), 8)) {
            // The press is used up before the room changes, so the next room does not see it too.
            Scenes_ClearPadPresses();
            if (Custom(self)) {
                gm::Script(self, other, res::script::scrClearGlobals);
                gm::Call(self, other, "room_goto", {res::room::rHighscores});
            } else {
                gm::Call(self, other, "room_goto", {res::room::rCredits2});
            }
        }
    }
    if (Real_CompiledGt(Stage(self), 2)) {
        // Taken before the count moves, so moneyDiff reaches 0 one step after the last amount was
        // added.
        const double diff = gm::GlobalReal("money") - gm::GetReal(self, "moneyCount");
        gm::Set(self, "moneyDiff", diff);
        // Big steps first, then small ones: 2350 goes as 1000, 1000, 100, 100, 100, 50. A
        // difference of exactly 1000 already moves by 100, and the last branch lands on the total
        // without passing it.
        if (Real_CompiledGt(diff, 1000))
            gm::Increase(self, "moneyCount", 1000);
        else if (Real_CompiledGt(diff, 100))
            gm::Increase(self, "moneyCount", 100);
        else
            gm::Increase(self, "moneyCount", diff);
        // poop marks the bonus as on its way. Without it this test would hold in each later step
        // of stage 3, put alarm 11 back to 50 every time and keep ScoreBonus from running.
        if (Real_CompiledEq(Stage(self), 3) && Real_CompiledEq(gm::GetReal(self, "moneyDiff"), 0) &&
            !Real_CompiledGt(gm::GetReal(self, "poop"), 0.5)) {
            gm::Set(self, "alarm", 50, 11);
            gm::Set(self, "poop", 1);
        }
    }
    // fadeLevel climbs by 0.1 a step, and stage 8 follows once it is no longer below 1. fadeOut is
    // not cleared, so the screen stays black behind the closing line.
    if (Real_CompiledGt(gm::GetReal(self, "fadeOut"), 0.5)) {
        if (Real_CompiledLt(gm::GetReal(self, "fadeLevel"), 1))
            gm::Increase(self, "fadeLevel", 0.1);
        else
            gm::Set(self, "drawStatus", 8);
    }
}

void Text(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& text,
          double colour) {
    // The drawing colour stays set between calls, so each text sets its own instead of relying on
    // the one before.
    gm::Call(self, other, "draw_set_colour", {colour});
    gm::Call(self, other, "draw_text", {x, y, text});
}

void Font(CObjectInstance* self, CObjectInstance* other, const char* font) {
    gm::Call(self, other, "draw_set_font", {gm::Global(font)});
}

void Row(CObjectInstance* self, CObjectInstance* other, double valueX, double y, const char* label,
         const Value& value) {
    Text(self, other, 64, y, label, kYellow);
    Text(self, other, valueX, y, gm::Call(self, other, "string", {value}), kWhite);
}

// The main ending's rows under the score: Deaths only when lives were in play, then Time,
// Kills and Saves, one more row per stage from stage 5.
void MainRows(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledGt(Stage(self), 4)) return;
    // The row count is the stage minus 3, at most 4: stage 5 allows Deaths and Time together,
    // stage 6 adds Kills and stage 7 Saves.
    for (int k = 0; k < 4 && Real_CompiledLt(k, Stage(self) - 3); ++k) {
        const double y = 88 + 8 * k;
        if (k == 0) {
            // When Deaths is left out its line at 88 stays empty; Time keeps its place at 96
            // because y depends on k alone.
            if (Real_ToInt64(gm::GlobalReal("jackTries")) > 0 ||
                Real_ToInt64(gm::GlobalReal("jackLives")) > 0)
                Row(self, other, 128, y, "Deaths: ", gm::Global("jackTries"));
        } else if (k == 1) {
            Row(self, other, 128, y, "Time: ", gm::Get(self, "time_x"));
        } else if (k == 2) {
            Row(self, other, 128, y, "Kills: ", gm::Global("kills"));
        } else {
            Row(self, other, 128, y, "Saves: ", gm::Global("xdamsels"));
        }
    }
}

// One row for each of the stages 5, 6 and 7, on the same lines as Time, Kills and Saves of the
// main ending but with the values at 120.
void CustomRows(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(Stage(self), 4))
        Row(self, other, 120, 96,
            "TIME: ", gm::Script(self, other, res::script::string_elapsed, {gm::Global("xtime")}));
    if (Real_CompiledGt(Stage(self), 5)) Row(self, other, 120, 104, "KILLS: ", gm::Global("kills"));
    if (Real_CompiledGt(Stage(self), 6))
        Row(self, other, 120, 112, "SAVES: ", gm::Global("xdamsels"));
}

void ScoreDraw(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(Stage(self), 0)) {
        Font(self, other, "myFont");
        Text(self, other, 64, 32, "YOU MADE IT!", kYellow);
    }
    if (Real_CompiledGt(Stage(self), 1)) {
        Font(self, other, "myFontSmall");
        Text(self, other, 64, 64, "FINAL SCORE:", kYellow);
    }
    if (Real_CompiledGt(Stage(self), 2)) {
        Font(self, other, "myFont");
        Text(self, other, 64, 72,
             gm::Plus("$", gm::Call(self, other, "string", {gm::Get(self, "moneyCount")})), kWhite);
    }
    // Set again here because the score above switches to the large font, and the rows do not
    // choose one themselves.
    Font(self, other, "myFontSmall");
    if (Custom(self))
        CustomRows(self, other);
    else
        MainRows(self, other);
    // Drawn after the rows so that it darkens them. Alpha is put back to 1, or everything drawn
    // later would be see-through as well.
    if (Real_CompiledGt(gm::GetReal(self, "fadeOut"), 0.5)) {
        gm::Call(self, other, "draw_set_colour", {0});
        gm::Call(self, other, "draw_set_alpha", {gm::Get(self, "fadeLevel")});
        gm::Call(self, other, "draw_rectangle", {0, 0, 320, 240, false});
        gm::Call(self, other, "draw_set_alpha", {1});
    }
    // Comes after the black rectangle, which would otherwise cover the line.
    if (Real_CompiledEq(Stage(self), 8)) {
        gm::Script(self, other, res::script::draw_set_text, {1, 0, gm::Global("myFontSmall")});
        // The number picks the word: 0 for a single player gives "A HERO.", 1 gives "HEROES.".
        const int many = Real_CompiledGt(gm::GlobalReal("dp_single"), 0.5) ? 0 : 1;
        const Value ending =
            gm::Script(self, other, res::script::select, {many, "A HERO.", "HEROES."});
        Text(self, other, 160, 116, gm::Plus("YOU SHALL BE REMEMBERED AS ", ending), kWhite);
        gm::Script(self, other, res::script::draw_set_text);
    }
}

}  // namespace

// The alarms run 0, 1, 2, then 11 once the count is done, then 3, 4, 5. In the main ending
// HandsOver arms alarm 1 in place of alarm 0's handler.
void Scenes_RegisterEndingScore(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oEnd3_Create_0", ScoreCreate);
    table.AddEvent("qvs_Object_oEnd3_Step_0", ScoreStep);
    table.AddEvent("qvs_Object_oEnd3_Draw_0", ScoreDraw);
    table.AddEvent("qvs_Object_oEnd3_Alarm_0", ScoreAlarm0);
    table.AddEvent("qvs_Object_oEnd3_Alarm_1", ScoreStage<2, 2, 50>);
    table.AddEvent("qvs_Object_oEnd3_Alarm_2", ScoreStage<3, -1, 0>);
    table.AddEvent("qvs_Object_oEnd3_Alarm_11", ScoreBonus);
    table.AddEvent("qvs_Object_oEnd3_Alarm_3", ScoreStage<5, 4, 10>);
    table.AddEvent("qvs_Object_oEnd3_Alarm_4", ScoreStage<6, 5, 10>);
    table.AddEvent("qvs_Object_oEnd3_Alarm_5", ScoreStage<7, -1, 0>);
    table.AddEvent("qvs_Object_oEndCustom_Create_0", ScoreCreate);
    table.AddEvent("qvs_Object_oEndCustom_Step_0", ScoreStep);
    table.AddEvent("qvs_Object_oEndCustom_Draw_0", ScoreDraw);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_0", ScoreAlarm0);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_1", ScoreStage<2, 2, 50>);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_2", ScoreStage<3, -1, 0>);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_11", ScoreBonus);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_3", ScoreStage<5, 4, 10>);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_4", ScoreStage<6, 5, 10>);
    table.AddEvent("qvs_Object_oEndCustom_Alarm_5", ScoreStage<7, -1, 0>);
}
