// oKeyConfig: asks for the key of each of the twelve keyboard actions in turn and writes
// the twelve codes to "keys.cfg" when its room ends.
#include <string>

#include "game/bindings/legacy/config_screen.h"
#include "game/shared/game_code.h"

namespace {

constexpr double kEscape = 27;

constexpr legacy::SConfigRow kRows[] = {
    {"UP", "keyUpVal"},       {"DOWN", "keyDownVal"},   {"LEFT", "keyLeftVal"},
    {"RIGHT", "keyRightVal"}, {"JUMP", "keyJumpVal"},   {"ACTION", "keyAttackVal"},
    {"SWITCH", "keyItemVal"}, {"RUN", "keyRunVal"},     {"BOMB", "keyBombVal"},
    {"ROPE", "keyRopeVal"},   {"FLARE", "keyFlareVal"}, {"PURCHASE", "keyPayVal"},
};

// The screen's own key labels; digits, Escape and the function keys fall to "KEY n".
std::string KeyLabel(const gm::Value& value) {
    const int64_t code = Real_ToInt64(value.Real());
    switch (code) {
        case 13:
            return "ENTER";
        case 16:
            return "SHIFT";
        case 17:
            return "CTRL";
        case 18:
            return "ALT";
        case 32:
            return "SPACE";
        case 37:
            return "LEFT ARR";
        case 38:
            return "UP ARR";
        case 39:
            return "RIGHT ARR";
        case 40:
            return "DOWN ARR";
        default:
            break;
    }
    if (code >= 65 && code <= 90) return std::string(1, char(code));
    return "KEY " + value.Str();
}

void Create(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "status", 0);
}

// Escape keeps the action's key but still moves on.
void AnyKeyPressed(CObjectInstance* self, CObjectInstance*) {
    const gm::Value key = gm::Get(self, "keyboard_key");
    const legacy::SConfigRow* row = legacy::RowOfStatus(kRows, gm::GetReal(self, "status"));
    if (Real_CompiledNe(key.Real(), kEscape) && row) gm::SetGlobal(row->global, key);
    gm::Increase(self, "status", 1);
}

void Draw(CObjectInstance* self, CObjectInstance* other) {
    legacy::DrawHeading(self, other, "PRESS KEY FOR");
    legacy::DrawAskedRow(self, other, kRows, KeyLabel);
}

void RoomEnd(CObjectInstance* self, CObjectInstance* other) {
    legacy::WriteRowValues(self, other, "keys.cfg", kRows);
}

}  // namespace

void Bindings_RegisterKeyConfigScreen(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oKeyConfig_Create_0", Create);
    table.AddEvent("qvs_Object_oKeyConfig_KeyPress_1", AnyKeyPressed);
    table.AddEvent("qvs_Object_oKeyConfig_Other_5", RoomEnd);
    table.AddEvent("qvs_Object_oKeyConfig_Draw_0", Draw);
}
