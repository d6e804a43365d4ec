// oGamepad: the persistent poller that turns the chosen joystick into held, pressed and
// released flags for the game's actions, once a step while the gamepad is switched on.
#include <optional>
#include <span>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Every flag the poller keeps; run has no pressed or released flag.
constexpr const char* kFlags[] = {
    "start",          "startPressed", "startReleased", "left",          "leftPressed",
    "leftReleased",   "right",        "rightPressed",  "rightReleased", "up",
    "upPressed",      "upReleased",   "down",          "downPressed",   "downReleased",
    "jump",           "jumpPressed",  "jumpReleased",  "attack",        "attackPressed",
    "attackReleased", "item",         "itemPressed",   "itemReleased",  "run",
    "bomb",           "bombPressed",  "bombReleased",  "rope",          "ropePressed",
    "ropeReleased",   "flare",        "flarePressed",  "flareReleased", "pay",
    "payPressed",     "payReleased",
};

// An action read through edge detection: its three flags and where its reading comes from.
struct SAction {
    const char* held;
    const char* pressed;
    const char* released;
};

struct SDirection {
    SAction flags;
    double hatAngle;
    double stickCode;
};

constexpr SDirection kDirections[] = {
    {{"left", "leftPressed", "leftReleased"}, 270, 100},
    {{"right", "rightPressed", "rightReleased"}, 90, 102},
    {{"up", "upPressed", "upReleased"}, 0, 104},
    {{"down", "downPressed", "downReleased"}, 180, 98},
};

struct SDiagonal {
    double hatAngle;
    double stickCode;
    const char* first;
    const char* second;
};

constexpr SDiagonal kDiagonals[] = {
    {45, 105, "right", "up"},
    {135, 99, "right", "down"},
    {225, 97, "left", "down"},
    {315, 103, "left", "up"},
};

struct SButtonAction {
    SAction flags;
    const char* value;  // the global naming its button or trigger
};

constexpr SButtonAction kFirstButtons[] = {
    {{"jump", "jumpPressed", "jumpReleased"}, "joyJumpVal"},
    {{"attack", "attackPressed", "attackReleased"}, "joyAttackVal"},
    {{"item", "itemPressed", "itemReleased"}, "joyItemVal"},
};

constexpr SButtonAction kLastButtons[] = {
    {{"bomb", "bombPressed", "bombReleased"}, "joyBombVal"},
    {{"rope", "ropePressed", "ropeReleased"}, "joyRopeVal"},
    {{"flare", "flarePressed", "flareReleased"}, "joyFlareVal"},
    {{"pay", "payPressed", "payReleased"}, "joyPayVal"},
};

// A button above 0, -1 the trigger past 0.1 on z, -2 past -0.1; any other value gives no
// reading, and the held flag keeps what it had.
std::optional<bool> ReadValue(CObjectInstance* self, CObjectInstance* other, double value) {
    const gm::Value joystick = gm::Global("joyid");
    if (Real_CompiledGt(value, 0))
        return gm::Call(self, other, "joystick_check_button", {joystick, value}).Truth();
    if (Real_CompiledEq(value, -1))
        return Real_CompiledGt(gm::Call(self, other, "joystick_zpos", {joystick}).Real(), 0.1);
    if (Real_CompiledEq(value, -2))
        return Real_CompiledLt(gm::Call(self, other, "joystick_zpos", {joystick}).Real(), -0.1);
    return std::nullopt;
}

bool ReadDirection(CObjectInstance* self, CObjectInstance* other, double hatAngle,
                   double stickCode) {
    const gm::Value joystick = gm::Global("joyid");
    if (Real_CompiledEq(gm::Call(self, other, "joystick_has_pov", {joystick}).Real(), 1) &&
        Real_CompiledEq(gm::Call(self, other, "joystick_pov", {joystick}).Real(), hatAngle))
        return true;
    return Real_CompiledEq(gm::Call(self, other, "joystick_direction", {joystick}).Real(),
                           stickCode);
}

// Pressed and released last one step: both are cleared before the new reading.
void Edge(CObjectInstance* self, const SAction& action, std::optional<bool> reading) {
    gm::Set(self, action.released, 0);
    gm::Set(self, action.pressed, 0);
    const bool wasHeld = gm::Get(self, action.held).Truth();
    if (reading) gm::Set(self, action.held, *reading ? 1 : 0);
    const bool held = gm::Get(self, action.held).Truth();
    if (wasHeld && !held) gm::Set(self, action.released, 1);
    if (!wasHeld && held) gm::Set(self, action.pressed, 1);
}

void EdgeButtons(CObjectInstance* self, CObjectInstance* other,
                 std::span<const SButtonAction> actions) {
    for (const SButtonAction& action : actions)
        Edge(self, action.flags, ReadValue(self, other, gm::GlobalReal(action.value)));
}

void Create(CObjectInstance* self, CObjectInstance*) {
    for (const char* flag : kFlags)
        gm::Set(self, flag, 0);
}

void Step(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Global("gamepadOn").Truth()) return;
    Edge(self, {"start", "startPressed", "startReleased"},
         ReadValue(self, other, gm::GlobalReal("joyStartVal")));
    for (const SDirection& d : kDirections)
        Edge(self, d.flags, ReadDirection(self, other, d.hatAngle, d.stickCode));
    // A diagonal holds its two directions without counting as a press of either.
    for (const SDiagonal& d : kDiagonals)
        if (ReadDirection(self, other, d.hatAngle, d.stickCode)) {
            gm::Set(self, d.first, 1);
            gm::Set(self, d.second, 1);
        }
    EdgeButtons(self, other, kFirstButtons);
    if (const std::optional<bool> run = ReadValue(self, other, gm::GlobalReal("joyRunVal")))
        gm::Set(self, "run", *run ? 1 : 0);
    EdgeButtons(self, other, kLastButtons);
}

}  // namespace

void Bindings_RegisterGamepadPoller(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGamepad_Create_0", Create);
    table.AddEvent("qvs_Object_oGamepad_Step_0", Step);
}
