// oJoyConfig: asks for the gamepad button of each of nine actions in turn, polling once a
// step, and writes the nine values to "gamepad.cfg" when its room ends.
#include <string>

#include "game/bindings/legacy/config_screen.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

constexpr double kEscape = 27;
constexpr double kRed = 0x0000FF;

constexpr legacy::SConfigRow kRows[] = {
    {"JUMP", "joyJumpVal"},   {"ACTION", "joyAttackVal"}, {"SWITCH", "joyItemVal"},
    {"RUN", "joyRunVal"},     {"BOMB", "joyBombVal"},     {"ROPE", "joyRopeVal"},
    {"FLARE", "joyFlareVal"}, {"PURCHASE", "joyPayVal"},  {"START", "joyStartVal"},
};

// A button number, or the left (-1) and right (-2) trigger.
std::string ButtonLabel(const gm::Value& value) {
    const int64_t whole = Real_ToInt64(value.Real());
    if (whole == -2) return "RT (XB)";
    if (whole == -1) return "LT (XB)";
    if (whole >= 1 && whole <= 10) return "B" + std::to_string(whole);
    return "B" + value.Str();
}

void Create(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "status", 0);
    gm::Set(self, "joy", 0);
}

// A press counts only from a step in which nothing was held, so holding one button and
// pressing another stores nothing.
void Step(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "joyReleased", 0);
    gm::Set(self, "joyPressed", 0);
    gm::Set(self, "joyKey", gm::Script(self, other, res::script::checkJoyButton));
    const bool held = Real_CompiledNe(gm::GetReal(self, "joyKey"), 0);
    if (gm::Get(self, "joy").Truth()) {
        if (held) {
            gm::Set(self, "joy", 1);
        } else {
            gm::Set(self, "joyReleased", 1);
            gm::Set(self, "joy", 0);
        }
    } else if (held) {
        gm::Set(self, "joyPressed", 1);
        gm::Set(self, "joy", 1);
    } else {
        gm::Set(self, "joy", 0);
    }
    const bool pressed = gm::Get(self, "joyPressed").Truth();
    if (pressed)
        if (const legacy::SConfigRow* row = legacy::RowOfStatus(kRows, gm::GetReal(self, "status")))
            gm::SetGlobal(row->global, gm::Get(self, "joyKey"));
    if (pressed || gm::Call(self, other, "keyboard_check_pressed", {kEscape}).Truth()) {
        gm::Increase(self, "status", 1);
        // The capture must not also count as a press for the screens the poller serves.
        const int32_t poller = gm::Global("gamepad").Int();
        if (gm::GetOn(poller, "attackPressed").Truth()) gm::SetOn(poller, "attackPressed", 0);
        if (gm::GetOn(poller, "startPressed").Truth()) gm::SetOn(poller, "startPressed", 0);
    }
}

void Draw(CObjectInstance* self, CObjectInstance* other) {
    legacy::DrawHeading(self, other, "PRESS BUTTON FOR");
    // Always the first joystick, whichever one joyid names.
    if (!gm::Call(self, other, "joystick_exists", {1}).Truth()) {
        gm::Call(self, other, "draw_set_color", {kRed});
        gm::Call(self, other, "draw_text", {8, 88, "NO GAMEPAD FOUND!"});
    }
    legacy::DrawAskedRow(self, other, kRows, ButtonLabel);
}

void RoomEnd(CObjectInstance* self, CObjectInstance* other) {
    legacy::WriteRowValues(self, other, "gamepad.cfg", kRows);
}

}  // namespace

void Bindings_RegisterJoyConfigScreen(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oJoyConfig_Create_0", Create);
    table.AddEvent("qvs_Object_oJoyConfig_Step_0", Step);
    table.AddEvent("qvs_Object_oJoyConfig_Other_5", RoomEnd);
    table.AddEvent("qvs_Object_oJoyConfig_Draw_0", Draw);
}
