// The game's action scripts: each forwards its player to one button query with the button of
// its action; checkJoyButton reads the game's joystick directly.
#include "game/bindings/input_queries.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The query and the button are template arguments, so each pairing becomes a plain function of the
// script signature that the table can hold. Check<Held, 5> returns Held(player, 5), where the
// player is the script's first argument; self and other play no part.
template <double (*Query)(double, double), int kButton>
VMValue* Check(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, Query(gm::ArgReal(argc, args, 0), kButton));
}

// No button is assigned to the flare.
VMValue* CheckFlarePressed(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, 0.0);
}

// The lowest joystick button held, -1 or -2 for the z axis pushed either way, else 0.
VMValue* CheckJoyButton(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                        VMValue**) {
    const gm::Value joystick = gm::Global("joyid");
    // Counting up and returning at the first hit makes the lowest button win: with 3 and 7 both
    // held the result is 3. The axis is read only when none of the twenty is held.
    for (int b = 1; b <= 20; ++b)
        if (gm::Call(self, other, "joystick_check_button", {joystick, b}).Truth())
            return gm::Return(result, b);
    // The 0.1 on either side is a dead zone, so a stick resting slightly off centre still reports
    // 0. The negative results cannot collide with button numbers, which start at 1.
    if (Real_CompiledGt(gm::Call(self, other, "joystick_zpos", {joystick}).Real(), 0.1))
        return gm::Return(result, -1);
    if (Real_CompiledLt(gm::Call(self, other, "joystick_zpos", {joystick}).Real(), -0.1))
        return gm::Return(result, -2);
    return gm::Return(result, 0);
}

constexpr auto Held = Bindings_ButtonCheck;
constexpr auto Pressed = Bindings_ButtonPressed;
constexpr auto Released = Bindings_ButtonReleased;

}  // namespace

void Bindings_RegisterActionChecks(CGameCodeTable& table) {
    // The second template argument is the action's button number, and all scripts of one action
    // must share it: jump is 5 whether held, pressed or released. Scripts are registered by name,
    // so the strings have to match what callers use.
    table.AddScript("qvs_Script_checkStartPressed", Check<Pressed, 0>);
    table.AddScript("qvs_Script_checkLeft", Check<Held, 1>);
    table.AddScript("qvs_Script_checkLeftPressed", Check<Pressed, 1>);
    table.AddScript("qvs_Script_checkLeftReleased", Check<Released, 1>);
    table.AddScript("qvs_Script_checkRight", Check<Held, 2>);
    table.AddScript("qvs_Script_checkRightPressed", Check<Pressed, 2>);
    table.AddScript("qvs_Script_checkRightReleased", Check<Released, 2>);
    table.AddScript("qvs_Script_checkUp", Check<Held, 3>);
    table.AddScript("qvs_Script_checkUpPressed", Check<Pressed, 3>);
    table.AddScript("qvs_Script_checkDown", Check<Held, 4>);
    table.AddScript("qvs_Script_checkDownPressed", Check<Pressed, 4>);
    table.AddScript("qvs_Script_checkJump", Check<Held, 5>);
    table.AddScript("qvs_Script_checkJumpPressed", Check<Pressed, 5>);
    table.AddScript("qvs_Script_checkJumpReleased", Check<Released, 5>);
    table.AddScript("qvs_Script_checkAttack", Check<Held, 6>);
    table.AddScript("qvs_Script_checkAttackPressed", Check<Pressed, 6>);
    table.AddScript("qvs_Script_checkAttackReleased", Check<Released, 6>);
    table.AddScript("qvs_Script_checkItemPressed", Check<Pressed, 7>);
    table.AddScript("qvs_Script_checkRun", Check<Held, 8>);
    table.AddScript("qvs_Script_checkBombPressed", Check<Pressed, 9>);
    table.AddScript("qvs_Script_checkRopePressed", Check<Pressed, 10>);
    table.AddScript("qvs_Script_checkPayPressed", Check<Pressed, 11>);
    table.AddScript("qvs_Script_checkPay", Check<Held, 11>);
    table.AddScript("qvs_Script_checkFlarePressed", CheckFlarePressed);
    table.AddScript("qvs_Script_checkJoyButton", CheckJoyButton);
}
