// Score, lives and health actions, their text and image displays, the health bar, the
// window-caption settings and the high-score table.
#include <cstdio>
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/base/run_state.h"
#include "engine/graphics/primitives.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_resources.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// These two are sub-numbers of kEventOther, passed to PerformEventAll when lives or health run
// out.
constexpr int kOtherNoMoreLives = 6;
constexpr int kOtherNoMoreHealth = 9;
constexpr size_t kCaptionTextSize = 1024;

// Back colour and bar colours (min, mid, max) of each health-bar index, 0xBBGGRR.
struct SHealthColours {
    // One health bar takes its colours from two rows: back from the row of the back index, and
    // min, mid and max from the row of the bar index.
    uint32_t back, min, mid, max;
};
// Rows are found by position, so their order must not change. Row 0 runs from red through yellow
// to green and row 1 from black to white. From row 2 on, the three bar colours are equal and
// repeat the back colour of the row before: row 3 has the bar 0x808080, which is the back of row
// 2.
constexpr SHealthColours kHealthColours[] = {
    {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00}, {0x000000, 0x000000, 0x808080, 0xFFFFFF},
    {0x808080, 0x000000, 0x000000, 0x000000}, {0xC0C0C0, 0x808080, 0x808080, 0x808080},
    {0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0}, {0x000080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {0x008000, 0x000080, 0x000080, 0x000080}, {0x008080, 0x008000, 0x008000, 0x008000},
    {0x800000, 0x008080, 0x008080, 0x008080}, {0x800080, 0x800000, 0x800000, 0x800000},
    {0x808000, 0x800080, 0x800080, 0x800080}, {0x0000FF, 0x808000, 0x808000, 0x808000},
    {0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF}, {0x00FFFF, 0x00FF00, 0x00FF00, 0x00FF00},
    {0xFF0000, 0x00FFFF, 0x00FFFF, 0x00FFFF}, {0xFF00FF, 0xFF0000, 0xFF0000, 0xFF0000},
    {0xFFFF00, 0xFF00FF, 0xFF00FF, 0xFF00FF}, {0x000000, 0xFFFF00, 0xFFFF00, 0xFFFF00},
};
// Derived from the table, so an added row extends the valid index range by itself; the 18 rows
// here allow 0 to 17.
constexpr int kHealthColourCount = sizeof(kHealthColours) / sizeof(kHealthColours[0]);

void DrawText(float x, float y, const char* text) {
    // The draw hook may be unset, in which case text actions draw nothing.
    const auto& draw = Action_Hooks().text.draw;
    if (draw) draw(x, y, text);
}

// Operation 1 less, 2 greater, anything else equal.
bool CompareTo(double current, double value, int32_t operation) {
    // Both sides are doubles, so the value is not rounded: a score of 10 counts as less than 10.5,
    // and equal only to exactly 10.
    if (operation == 1) return current < value;
    if (operation == 2) return current > value;
    return current == value;
}

// A caption is the text of a string argument; any other value is no caption, not an error.
std::string CaptionArg(const VMValue* args, int index) {
    const VMValue& value = args[index];
    return value.Kind() == KIND_STRING && value.str ? value.str : "";
}

// The caption (none: nothing) followed by the whole number, at most 1,023 bytes.
void DrawCaptioned(CObjectInstance* self, VMValue* args, int32_t number) {
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    char text[kCaptionTextSize];
    // The caption comes first, so an overlong one cuts off the number rather than overrunning the
    // buffer. With the caption "Score: " and 50 the text is "Score: 50".
    std::snprintf(text, sizeof text, "%s%d", CaptionArg(args, 2).c_str(), number);
    DrawText(x, y, text);
}

}  // namespace

CODE_BUILTIN(F_ActionDrawVariable) {
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    // This function owns the converted text and must free it, but only after the draw hook has
    // finished with it.
    char* text = Math_ValueToString(&args[0]);
    DrawText(x, y, text ? text : "");
    VM_Free(text);
}

CODE_BUILTIN(F_ActionSetScore) {
    g_RunGlobals.score = Action_RelativeInt32(g_RunGlobals.score, ActionRounded(args, 0));
}

CODE_BUILTIN(F_ActionIfScore) {
    Action_SetCondition(result,
                        CompareTo(g_RunGlobals.score, ActionReal(args, 0), ActionRounded(args, 1)));
}

CODE_BUILTIN(F_ActionDrawScore) {
    DrawCaptioned(self, args, g_RunGlobals.score);
}

// The table in a 200 by 200 box at the middle of the room; the arguments are not used.
CODE_BUILTIN(F_ActionHighscoreShow) {
    const auto& draw = Action_Hooks().system.highscoreDraw;
    const CRoomData* room = Room_Current();
    if (!draw || !room) return;
    // The halves are whole numbers. A room of 640 by 480 gives the centre 320, 240 and a box from
    // 220, 140 to 420, 340.
    const int32_t cx = room->width / 2, cy = room->height / 2;
    draw(cx - 100, cy - 100, cx + 100, cy + 100);
}

CODE_BUILTIN(F_ActionHighscoreClear) {
    const auto& clear = Action_Hooks().system.highscoreClear;
    if (clear) clear();
}

// Going from above 0 to 0 or less performs No More Lives for every instance.
CODE_BUILTIN(F_ActionSetLife) {
    // The old value is kept to detect the crossing: going from 1 to 0 performs the event, going on
    // from 0 to -1 does not. The new value is stored before the event, so its handlers already see
    // it.
    const int32_t before = g_RunGlobals.lives;
    g_RunGlobals.lives = Action_RelativeInt32(before, ActionRounded(args, 0));
    if (before > 0 && g_RunGlobals.lives <= 0) PerformEventAll(kEventOther, kOtherNoMoreLives);
}

CODE_BUILTIN(F_ActionIfLife) {
    Action_SetCondition(result,
                        CompareTo(g_RunGlobals.lives, ActionReal(args, 0), ActionRounded(args, 1)));
}

CODE_BUILTIN(F_ActionDrawLife) {
    DrawCaptioned(self, args, g_RunGlobals.lives);
}

// One image per life, side by side from the point.
CODE_BUILTIN(F_ActionDrawLifeImages) {
    float x = ActionFloat(args, 0), y = ActionFloat(args, 1);
    Action_RelativePoint(self, &x, &y);
    const int32_t sprite = ActionRounded(args, 2);
    SSpriteFacts facts;
    IInstanceSprites* sprites = Instance_Sprites();
    // The sprite's width sets the spacing, so without its facts nothing is drawn.
    if (!sprites || !Instance_SpriteFacts(sprite, &facts)) return;
    // With 3 lives, a width of 16 and x at 100, the images stand at 100, 116 and 132. Zero or
    // negative lives draw none.
    for (int i = 0; i < g_RunGlobals.lives; ++i)
        sprites->Draw(sprite, 0, x + static_cast<float>(i) * static_cast<float>(facts.width), y,
                      1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
}

CODE_BUILTIN(F_ActionSetHealth) {
    // Works like the lives action, but health is a double and the argument is not rounded: a drop
    // to 0.4 is still above 0 and performs no event.
    const double before = g_RunGlobals.health;
    g_RunGlobals.health = Action_RelativeValue(before, ActionReal(args, 0));
    if (before > 0 && g_RunGlobals.health <= 0) PerformEventAll(kEventOther, kOtherNoMoreHealth);
}

CODE_BUILTIN(F_ActionIfHealth) {
    Action_SetCondition(
        result, CompareTo(g_RunGlobals.health, ActionReal(args, 0), ActionRounded(args, 1)));
}

CODE_BUILTIN(F_ActionDrawHealth) {
    float x1 = ActionFloat(args, 0), y1 = ActionFloat(args, 1);
    float x2 = ActionFloat(args, 2), y2 = ActionFloat(args, 3);
    // Both corners are made relative, so the bar moves with the instance and keeps its size.
    Action_RelativePoint(self, &x1, &y1);
    Action_RelativePoint(self, &x2, &y2);
    const int32_t back = ActionRounded(args, 4), bar = ActionRounded(args, 5);
    static constexpr SHealthColours kBlack = {0, 0, 0, 0};
    // An index outside the table gives black for all four colours instead of reading past the
    // rows.
    const auto colours = [](int32_t index) {
        return index >= 0 && index < kHealthColourCount ? kHealthColours[index] : kBlack;
    };
    const SHealthColours barColours = colours(bar);
    // The back index also decides whether a background is wanted: argument 4 at 0 passes false for
    // it, while 1 and above pass true and pick that row's back colour.
    Draw_Healthbar(x1, y1, x2, y2, static_cast<float>(g_RunGlobals.health), colours(back).back,
                   barColours.min, barColours.mid, barColours.max, 0, ActionReal(args, 4) >= 0.5,
                   true);
}

CODE_BUILTIN(F_ActionSetCaption) {
    // Set whatever the three show arguments say. Each of those is on only when it rounds to
    // exactly 1, and each caption is replaced even when its value is not shown, becoming empty if
    // the argument is not a string.
    g_RunGlobals.captionShown = true;
    g_RunGlobals.showScore = ActionRounded(args, 0) == 1;
    g_RunGlobals.captionScore = CaptionArg(args, 1);
    g_RunGlobals.showLives = ActionRounded(args, 2) == 1;
    g_RunGlobals.captionLives = CaptionArg(args, 3);
    g_RunGlobals.showHealth = ActionRounded(args, 4) == 1;
    g_RunGlobals.captionHealth = CaptionArg(args, 5);
}
