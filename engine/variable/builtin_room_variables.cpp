// Built-in variables of the current room: size, caption, speed, persistence, the 8
// backgrounds and the 8 views. Without a room they read 0 and writes are dropped.
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_error.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_game_sections.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// How a field takes a value.
enum class EStore { kFlag, kRounded, kUnsigned, kFloat };

// A hook that returns false may already have written to value, so failure returns a plain 0
// instead of what was left there.
double Read(ERoomVariable field, int element) {
    double value = 0.0;
    const auto& hook = Variable_GameHooks().roomValue;
    if (!hook || !hook(field, element, &value)) return 0.0;
    return value;
}

void Write(ERoomVariable field, int element, double value) {
    const auto& hook = Variable_GameHooks().setRoomValue;
    if (hook) hook(field, element, value);
}

// Turns the script value into the double that the room hook receives, by the field's store kind.
double Convert(EStore store, const VMValue* in) {
    switch (store) {
        case EStore::kFlag:
            // Rounded first, then tested for at least 1: 0.5 rounds to 0 and clears the flag, 1.5
            // rounds to 2 and sets it, and -1 clears it.
            return InFlag(in) ? 1.0 : 0.0;
        case EStore::kRounded:
            return InRounded(in);
        case EStore::kUnsigned:
            // A negative value wraps to the top of the 32-bit range, so -1 is passed on as
            // 4294967295. A double holds every 32-bit value exactly.
            return static_cast<uint32_t>(InRounded(in));
        default:
            // Narrowed to float precision, so 16777217 is passed on as 16777216.
            return InFloat(in);
    }
}

// Room-wide fields ignore the index; background and view fields use element n.
template <ERoomVariable Field, bool Indexed>
bool GetField(CObjectInstance*, int32_t index, VMValue* out) {
    return Number(out, Read(Field, Indexed ? Element8(index) : 0));
}

// An index outside 0 .. 7 is not refused: for an indexed field, writing element 9 changes element
// 0. The write counts as done even when no hook takes it.
template <ERoomVariable Field, EStore Store, bool Indexed>
bool SetField(CObjectInstance*, int32_t index, VMValue* in) {
    Write(Field, Indexed ? Element8(index) : 0, Convert(Store, in));
    return true;
}

template <ERoomVariable Field, EStore Store, bool Indexed>
void Register(const char* name) {
    Variable_RegisterBuiltIn(name, GetField<Field, Indexed>, SetField<Field, Store, Indexed>);
}

// Without a hook the result is a string value holding no text, which is not the same as an empty
// string.
bool GetCaption(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().roomCaption;
    return hook ? Text(out, hook()) : NoText(out);
}

bool SetCaption(CObjectInstance*, int32_t, VMValue* in) {
    const auto& hook = Variable_GameHooks().setRoomCaption;
    // A string without text sets the caption to "". The pointer is valid only during the call, so
    // a hook that keeps the caption must copy it.
    if (hook) hook(InText(in).value_or("").c_str());
    return true;
}

bool GetSpeed(CObjectInstance*, int32_t, VMValue* out) {
    int speed = 0;
    const auto& hook = Runner_Hooks().roomSpeed;
    // The speed comes from the runner's hooks, not the game hooks used by the other room
    // variables. It is reset to 0 on failure, in case the hook wrote to it before returning false.
    if (!hook || !hook(&speed)) speed = 0;
    return Number(out, speed);
}

bool SetSpeed(CObjectInstance*, int32_t, VMValue* in) {
    const int speed = InRounded(in);
    // The test is made on the rounded value, so 0.5 becomes 0 and is refused while 0.6 becomes 1
    // and is accepted. A refused value returns before the hook is called, which leaves the speed
    // as it was.
    if (speed < 1) {
        Code_Error_Report("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    Hook_Call(Runner_Hooks().setRoomSpeed, speed);
    return true;
}

// The size of the background resource that background n shows; 0 when there is none.
template <bool Height>
bool GetBackgroundSize(CObjectInstance*, int32_t index, VMValue* out) {
    // Two lookups: the room gives the resource index shown in this slot, then that index gives the
    // size. If slot 2 shows background 5 and that one is 64 by 32, background_width[2] reads 64
    // and background_height[2] reads 32.
    const int background = static_cast<int>(Read(ERoomVariable::kBackgroundIndex, Element8(index)));
    int width = 0;
    int height = 0;
    const auto& hook = Variable_GameHooks().backgroundSize;
    if (!hook || !hook(background, &width, &height)) width = height = 0;
    return Number(out, Height ? height : width);
}

// Comes from the run globals and not from the room hook, so it does not depend on a room being
// there.
bool GetViewCurrent(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.viewCurrent);
}

}  // namespace

// Registration order gives the ids, so a new variable put in the middle renumbers all that follow.
void Variable_RegisterRoomVariables() {
    using F = ERoomVariable;
    using S = EStore;
    Register<F::kWidth, S::kRounded, false>("room_width");
    Register<F::kHeight, S::kRounded, false>("room_height");
    Variable_RegisterBuiltIn("room_caption", GetCaption, SetCaption);
    Variable_RegisterBuiltIn("room_speed", GetSpeed, SetSpeed);
    Register<F::kPersistent, S::kFlag, false>("room_persistent");
    // Both spellings share one getter and setter.
    Register<F::kBackgroundColour, S::kUnsigned, false>("background_color");
    Register<F::kBackgroundShowColour, S::kFlag, false>("background_showcolor");
    // The second spelling is an entry of its own with its own id, so removing it would shift the
    // later ones.
    Register<F::kBackgroundColour, S::kUnsigned, false>("background_colour");
    Register<F::kBackgroundShowColour, S::kFlag, false>("background_showcolour");

    Register<F::kBackgroundVisible, S::kFlag, true>("background_visible");
    Register<F::kBackgroundForeground, S::kFlag, true>("background_foreground");
    Register<F::kBackgroundIndex, S::kRounded, true>("background_index");
    Register<F::kBackgroundX, S::kFloat, true>("background_x");
    Register<F::kBackgroundY, S::kFloat, true>("background_y");
    // The size belongs to the background resource and not to the slot, so neither variable has a
    // setter.
    Variable_RegisterBuiltIn("background_width", GetBackgroundSize<false>, nullptr);
    Variable_RegisterBuiltIn("background_height", GetBackgroundSize<true>, nullptr);
    Register<F::kBackgroundHTiled, S::kFlag, true>("background_htiled");
    Register<F::kBackgroundVTiled, S::kFlag, true>("background_vtiled");
    Register<F::kBackgroundXScale, S::kFloat, true>("background_xscale");
    Register<F::kBackgroundYScale, S::kFloat, true>("background_yscale");
    Register<F::kBackgroundHSpeed, S::kFloat, true>("background_hspeed");
    Register<F::kBackgroundVSpeed, S::kFloat, true>("background_vspeed");
    // Rounded but kept signed, unlike background_colour: writing -1 passes on -1 here and
    // 4294967295 there.
    Register<F::kBackgroundBlend, S::kRounded, true>("background_blend");
    Register<F::kBackgroundAlpha, S::kFloat, true>("background_alpha");

    Register<F::kViewsEnabled, S::kFlag, false>("view_enabled");
    Variable_RegisterBuiltIn("view_current", GetViewCurrent, nullptr);
    Register<F::kViewVisible, S::kFlag, true>("view_visible");
    Register<F::kViewX, S::kFloat, true>("view_xview");
    Register<F::kViewY, S::kFloat, true>("view_yview");
    Register<F::kViewW, S::kFloat, true>("view_wview");
    Register<F::kViewH, S::kFloat, true>("view_hview");
    // Ports take whole numbers while the view rectangle above keeps fractions: 10.5 stays 10.5 for
    // view_xview but becomes 10 for view_xport.
    Register<F::kPortX, S::kRounded, true>("view_xport");
    Register<F::kPortY, S::kRounded, true>("view_yport");
    Register<F::kPortW, S::kRounded, true>("view_wport");
    Register<F::kPortH, S::kRounded, true>("view_hport");
    Register<F::kViewAngle, S::kFloat, true>("view_angle");
    Register<F::kViewHBorder, S::kRounded, true>("view_hborder");
    Register<F::kViewVBorder, S::kRounded, true>("view_vborder");
    // View speeds are rounded, unlike background speeds: 0.4 becomes 0 here, while
    // background_hspeed keeps the fraction.
    Register<F::kViewHSpeed, S::kRounded, true>("view_hspeed");
    Register<F::kViewVSpeed, S::kRounded, true>("view_vspeed");
    Register<F::kViewObject, S::kRounded, true>("view_object");
    Register<F::kViewSurface, S::kRounded, true>("view_surface_id");
}
