// The player input queries: buttons held, pressed and released in the played frame, and the
// axis and position values of this and the previous frame, read from the dp controller.
#include "game/bindings/input_queries.h"
#include "engine/code/code_function.h"
#include "game/bindings/dp_access.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The player and index within their counts (player first), truncated; false when either is
// out of range.
bool InRange(CObjectInstance* dp, double player, double index, gm::Name count, int* p, int* i) {
    // Compared as reals before the cut to integers: -0.5 is refused instead of becoming 0, while
    // 1.9 with two players passes and becomes player 1.
    if (Real_CompiledLt(player, 0) || Real_CompiledGe(player, gm::GetReal(dp, "players")))
        return false;
    // p and i are written only once both checks have passed, so after false they keep the caller's
    // values.
    if (Real_CompiledLt(index, 0) || Real_CompiledGe(index, gm::GetReal(dp, count))) return false;
    *p = Real_ToInt32(player);
    *i = Real_ToInt32(index);
    return true;
}

double Cell(gm::Name array, gm::Name count, double player, double index) {
    CObjectInstance* dp = Bindings_Dp();
    int p = 0, i = 0;
    // The null test must come first, since InRange reads the counts from the controller. Without a
    // controller or in range failure the answer is 0, the same as a centred axis.
    if (!dp || !InRange(dp, player, index, count, &p, &i)) return 0;
    return gm::GetReal(dp, array, Bindings_Cell(p, i));
}

// The array name is a template argument, so each query becomes a plain function with the script
// signature and needs no state of its own.
template <const auto& kArray>
VMValue* ButtonQuery(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    return gm::Return(
        result, Bindings_ButtonBit(kArray, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1)));
}

// The second name chooses the count that bounds the index: axes for the axis arrays, posc for the
// positions.
template <const auto& kArray, const auto& kCount>
VMValue* CellQuery(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result,
                      Cell(kArray, kCount, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1)));
}

VMValue* PosAsync(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double player = gm::ArgReal(argc, args, 0), position = gm::ArgReal(argc, args, 1);
    CObjectInstance* dp = Bindings_Dp();
    int p = 0, k = 0;
    if (!dp || !InRange(dp, player, position, "posc", &p, &k)) return gm::Return(result, 0.0);
    // For a local player this is the position as polling last stored it, before quantising; for
    // the others it is the applied value.
    const bool local = gm::Get(dp, "p_local", p).Truth();
    return gm::Return(result,
                      gm::GetReal(dp, local ? "p_pos_async" : "p_pos_value", Bindings_Cell(p, k)));
}

// Named arrays with static storage, because a reference template argument cannot bind to a string
// literal.
constexpr char kDown[] = "p_buttons_down", kPressed[] = "p_buttons_pressed",
               kReleased[] = "p_buttons_released";
constexpr char kAxisValue[] = "p_axis_value", kAxisLast[] = "p_axis_last", kAxes[] = "axes";
constexpr char kPosValue[] = "p_pos_value", kPosLast[] = "p_pos_last", kPosc[] = "posc";

}  // namespace

// Looks the controller up on each call. A caller with several questions can find it once and use
// Bindings_ButtonBitOf.
double Bindings_ButtonBit(gm::Name array, double player, double button) {
    return Bindings_ButtonBitOf(Bindings_Dp(), array, player, button);
}

double Bindings_ButtonBitOf(CObjectInstance* dp, gm::Name array, double player, double button) {
    int p = 0, b = 0;
    if (!dp || !InRange(dp, player, button, "buttons", &p, &b)) return 0;
    // These arrays have no frame slot in the column, only the word: button 37 is bit 5 of word 1.
    // The conversion goes through int64 because a word with bit 31 set exceeds int32.
    const uint32_t word = uint32_t(Real_ToInt64(gm::GetReal(dp, array, Bindings_Cell(p, b / 32))));
    return (word >> (b % 32)) & 1u;
}

double Bindings_ButtonCheck(double player, double button) {
    return Bindings_ButtonBit(kDown, player, button);
}
double Bindings_ButtonPressed(double player, double button) {
    return Bindings_ButtonBit(kPressed, player, button);
}
double Bindings_ButtonReleased(double player, double button) {
    return Bindings_ButtonBit(kReleased, player, button);
}
// Takes the caller's controller and skips the lookup; null reads as 0.
double Bindings_ButtonReleasedOf(CObjectInstance* dp, double player, double button) {
    return Bindings_ButtonBitOf(dp, kReleased, player, button);
}

// Each of these scripts takes the player first and the button, axis or position second.
void Bindings_RegisterQueries(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_button_check", ButtonQuery<kDown>);
    table.AddScript("qvs_Script_dp_button_pressed", ButtonQuery<kPressed>);
    table.AddScript("qvs_Script_dp_button_released", ButtonQuery<kReleased>);
    table.AddScript("qvs_Script_dp_axis_value", CellQuery<kAxisValue, kAxes>);
    table.AddScript("qvs_Script_dp_axis_previous", CellQuery<kAxisLast, kAxes>);
    table.AddScript("qvs_Script_dp_pos_value", CellQuery<kPosValue, kPosc>);
    table.AddScript("qvs_Script_dp_pos_previous", CellQuery<kPosLast, kPosc>);
    table.AddScript("qvs_Script_dp_pos_async", PosAsync);
}
