// dp_defcon: the fifteen buttons of the game, their names, the three asynchronous ones and
// their default bindings, written on the framework's dp instance.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

struct SButton {
    const char* name;
    const char* binding;
};

constexpr SButton kButtons[] = {
    {"Pause", "escape"}, {"Left", "left"},     {"Right", "right"},  {"Up", "up"},
    {"Down", "down"},    {"Jump", "z"},        {"Action", "x"},     {"Item", "c"},
    {"Run", "shift"},    {"Bomb", "f"},        {"Rope", "a"},       {"Buy/enter", "space"},
    {"Stats", "tab"},    {"Capture", "tilde"}, {"Controls", "F10"},
};
constexpr int kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);
// Buttons from here on stay out of the frame input sent to other players and to replays.
constexpr int kFirstAsyncButton = 12;

VMValue* DpDefcon(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    for (int i = 0; i < kButtonCount; ++i) {
        gm::Set(self, "button_name", kButtons[i].name, i);
        if (i >= kFirstAsyncButton) gm::Set(self, "button_async", 1, i);
    }
    gm::Set(self, "schemes", 1);
    for (int i = 0; i < kButtonCount; ++i)
        gm::Set(self, "button", kButtons[i].binding, i);
    return result;
}

}  // namespace

void Startup_RegisterDefaultControls(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_defcon", DpDefcon);
}
