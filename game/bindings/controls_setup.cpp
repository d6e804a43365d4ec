// Control set-up: counts from the first scheme, padded definitions with default names and
// parameters, the derived word count and position sizes, then the controls file.
#include <cmath>

#include "game/bindings/controls.h"
#include "game/bindings/dp_access.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

double Length1d(CObjectInstance* dp, const char* array) {
    return gm::Call(dp, dp, "array_length_1d", {gm::Get(dp, array)}).Real();
}

// The count from row 0 of the binding array when the game left it at 0; each listed array
// made at least as long as that row. Answers the row's length.
double CountAndPad(CObjectInstance* dp, const char* bindings, const char* count,
                   std::initializer_list<const char*> arrays) {
    const double n = gm::Call(dp, dp, "array_length_2d", {gm::Get(dp, bindings), 0.0}).Real();
    if (Real_CompiledEq(gm::GetReal(dp, count), 0) && Real_CompiledGt(n, 0)) gm::Set(dp, count, n);
    for (const char* array : arrays)
        if (Real_CompiledLt(Length1d(dp, array), n)) gm::Set(dp, array, 0.0, Real_ToInt32(n) - 1);
    return n;
}

// Zero steps become the default; other values stand.
void DefaultIfZero(CObjectInstance* dp, const char* array, int i, double fallback) {
    if (Real_CompiledEq(gm::GetReal(dp, array, i), 0)) gm::Set(dp, array, fallback, i);
}

// False after reporting a void position: the set-up ends there.
bool CompletePositions(CObjectInstance* dp) {
    CountAndPad(dp, "pos", "posc",
                {"pos_steps", "pos_start", "pos_min", "pos_max", "pos_name", "pos_async"});
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(dp, "posc")); ++i) {
        const gm::Value min = gm::Get(dp, "pos_min", i), max = gm::Get(dp, "pos_max", i);
        if (VMValue_Equal(min.Raw(), max.Raw())) {
            gm::Call(dp, dp, "show_error",
                     {"Position " + gm::Value(i).Str() + " is void (min == max).", true});
            return false;
        }
        DefaultIfZero(dp, "pos_steps", i, 1);
        if (!gm::Get(dp, "pos_name", i).IsString())
            gm::Set(dp, "pos_name", "Position " + gm::Value(i + 1).Str(), i);
        const double size =
            std::ceil((max.Real() - min.Real()) * gm::GetReal(dp, "pos_steps", i)) + 1;
        gm::Set(dp, "pos_size", size, i);
    }
    return true;
}

VMValue* OnSetupControls(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    Bindings_SetupControls(self);
    return result;
}

}  // namespace

void Bindings_SetupControls(CObjectInstance* dp) {
    CountAndPad(dp, "button", "buttons", {"button_async", "button_name"});
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(dp, "buttons")); ++i)
        if (!gm::Get(dp, "button_name", i).IsString())
            gm::Set(dp, "button_name", "Button " + gm::Value(i + 1).Str(), i);
    gm::Set(dp, "button_cells", std::ceil(gm::GetReal(dp, "buttons") * 0.03125));

    CountAndPad(dp, "axis", "axes", {"axis_steps", "axis_name", "axis_async"});
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(dp, "axes")); ++i) {
        DefaultIfZero(dp, "axis_steps", i, 100);
        if (!gm::Get(dp, "axis_name", i).IsString())
            gm::Set(dp, "axis_name", "Axis " + gm::Value(i + 1).Str(), i);
    }

    if (!CompletePositions(dp)) return;

    const gm::Value file = gm::Get(dp, "input_ini");
    if (file.IsString() && *file.Text() && gm::Call(dp, dp, "file_exists", {file}).Truth())
        Bindings_IniLoad(dp, file);
}

void Bindings_RegisterSetup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_onsetup_controls", OnSetupControls);
}
