// The display and window builtins, draw_enable_drawevent and the vector-sprite antialiasing
// switches, registered at their places in the graphics group.
#include "engine/graphics/window_functions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/graphics/window_state.h"

namespace {

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
// Rounds, unlike Real_ToInt32, so a computed coordinate such as 99.7 becomes 100 and not 99.
int Int(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
// Script truth starts at 0.5, so 0.4 and negative numbers are false.
bool Flag(VMValue* args, int i) {
    return Real(args, i) >= 0.5;
}

// The display-mode setters answer 1 or 0 and reset the device at once either way.
void ModeResult(VMValue* result, bool ok) {
    // The mode change has already been tried when this runs, as its outcome is the argument; the
    // result is stored before the reset.
    VMValue_SetReal(result, ok ? 1 : 0);
    GR_D3D_Reset();
}

CODE_BUILTIN(F_DisplayGetWidth) {
    VMValue_SetReal(result, Display_GetWidth());
}
CODE_BUILTIN(F_DisplayGetHeight) {
    VMValue_SetReal(result, Display_GetHeight());
}
CODE_BUILTIN(F_DisplayGetColourDepth) {
    VMValue_SetReal(result, Display_GetColourDepth());
}
CODE_BUILTIN(F_DisplayGetFrequency) {
    VMValue_SetReal(result, Display_GetFrequency());
}
CODE_BUILTIN(F_DisplayGetOrientation) {
    // A constant: the orientation is not looked up.
    VMValue_SetReal(result, 0);
}
CODE_BUILTIN(F_DisplaySetSize) {
    ModeResult(result, Display_SetSize(Int(args, 0), Int(args, 1)));
}
CODE_BUILTIN(F_DisplaySetColourDepth) {
    ModeResult(result, Display_SetColourDepth(Int(args, 0)));
}
CODE_BUILTIN(F_DisplaySetFrequency) {
    ModeResult(result, Display_SetFrequency(Int(args, 0)));
}
CODE_BUILTIN(F_DisplaySetAll) {
    ModeResult(result, Display_SetMode(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3)));
}
// Only asks whether the mode would work. It doesn't go through ModeResult, so the device is not
// reset.
CODE_BUILTIN(F_DisplayTestAll) {
    VMValue_SetReal(
        result, Display_TestMode(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3)) ? 1 : 0);
}
CODE_BUILTIN(F_DisplayReset) {
    // Keeps the low 8 bits, so the level is always 0 to 255: 260 becomes 4 and -1 becomes 255.
    const int antialias = Real_ToInt32(Real(args, 0)) & 0xFF;
    // The second argument is truncated and must then be above 0, so 0.7 counts as false here,
    // whereas Flag would take it as true.
    Display_Reset(antialias, Real_ToInt32(Real(args, 1)) > 0);
}
CODE_BUILTIN(F_DisplayMouseGetX) {
    VMValue_SetReal(result, Display_GetMouseX());
}
CODE_BUILTIN(F_DisplayMouseGetY) {
    VMValue_SetReal(result, Display_GetMouseY());
}
CODE_BUILTIN(F_DisplayMouseSet) {
    Display_SetMousePos(Int(args, 0), Int(args, 1));
}
// The drawing switches check their one argument.
bool OneReal(int argc, VMValue* args) {
    // The count is tested first because args[0] may only be read when there is an argument. Both
    // errors are non-fatal, and the caller then leaves its setting as it was.
    if (argc != 1) {
        Code_Error_Report("Illegal argument count", false);
        return false;
    }
    if (args[0].Kind() != KIND_REAL) {
        Code_Error_Report("Illegal argument type", false);
        return false;
    }
    return true;
}

CODE_BUILTIN(F_DrawEnableDrawEvent) {
    if (!OneReal(argc, args)) return;
    // The switch lives outside this code and is reached through a hook; without one, the call has
    // no effect.
    if (bool* enabled = Graphics_Hooks().drawEventsEnabled) *enabled = Flag(args, 0);
}

// Shared by the setters that have no effect here. It ignores its arguments and doesn't write the
// result.
CODE_BUILTIN(F_WindowNothing) {}
// Answers for window_get_visible, which reports 1 whatever window_set_visible was given.
CODE_BUILTIN(F_WindowOne) {
    VMValue_SetReal(result, 1);
}
CODE_BUILTIN(F_WindowZero) {
    VMValue_SetReal(result, 0);
}
CODE_BUILTIN(F_WindowSetFullscreen) {
    Window_SetFullscreen(Flag(args, 0));
}
CODE_BUILTIN(F_WindowGetFullscreen) {
    VMValue_SetReal(result, Window_GetFullscreen() ? 1 : 0);
}
CODE_BUILTIN(F_WindowSetCaption) {
    // A value that isn't a string is passed as null, which ends up as an empty caption; numbers
    // are not turned into text.
    const VMValue& text = args[0];
    F_WindowSetCaption_Direct(text.Kind() == KIND_STRING ? text.str : nullptr);
}
CODE_BUILTIN(F_WindowGetCaption) {
    VMValue_SetString(result, Window_GetCaption().c_str());
}
CODE_BUILTIN(F_WindowSetCursor) {
    const int constant = Int(args, 0);
    Window_SetCursor(constant);
    // The constant -1 means no cursor. The flag is kept next to the cursor itself, so both have to
    // change together.
    Window_State().cursorVisible = constant != -1;
}
CODE_BUILTIN(F_WindowGetCursor) {
    VMValue_SetReal(result, Window_GetCursor());
}
CODE_BUILTIN(F_WindowSetColour) {
    Window_SetColour(static_cast<uint32_t>(Int(args, 0)));
}
CODE_BUILTIN(F_WindowGetColour) {
    VMValue_SetReal(result, Window_GetColour());
}

// The size limits are truncated, not rounded.
template <void (*Set)(int)>
CODE_BUILTIN(F_WindowSetLimit) {
    // The limit setter is a template argument, so one function body serves all four limits. A
    // value of 99.7 sets 99.
    Set(Real_ToInt32(Real(args, 0)));
}

CODE_BUILTIN(F_WindowSetPosition) {
    Window_SetPosition(Int(args, 0), Int(args, 1));
}
CODE_BUILTIN(F_WindowSetSize) {
    Window_SetSize(Int(args, 0), Int(args, 1));
}
CODE_BUILTIN(F_WindowSetRectangle) {
    Window_SetRectangle(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3));
}
CODE_BUILTIN(F_WindowCenter) {
    Window_Centre();
}
CODE_BUILTIN(F_WindowGetX) {
    VMValue_SetReal(result, Window_GetX());
}
CODE_BUILTIN(F_WindowGetY) {
    VMValue_SetReal(result, Window_GetY());
}
CODE_BUILTIN(F_WindowGetWidth) {
    VMValue_SetReal(result, Window_GetClientWidth());
}
CODE_BUILTIN(F_WindowGetHeight) {
    VMValue_SetReal(result, Window_GetClientHeight());
}
CODE_BUILTIN(F_WindowGetVisibleRects) {
    const std::vector<double> rects =
        Window_GetVisibleRects(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3));
    // The count is the number of doubles in the flat list, not the number of rectangles.
    Graphics_ReturnRealArray(result, static_cast<int>(rects.size()), rects.data());
}
CODE_BUILTIN(F_WindowMouseGetX) {
    VMValue_SetReal(result, Window_GetMouseX());
}
CODE_BUILTIN(F_WindowMouseGetY) {
    VMValue_SetReal(result, Window_GetMouseY());
}
CODE_BUILTIN(F_WindowMouseSet) {
    Window_SetMousePos(Int(args, 0), Int(args, 1));
}

// A view without a mapping leaves the answer at 0.
CODE_BUILTIN(F_WindowViewMouseGetX) {
    // The view number is rounded like other integer arguments, so 0.6 asks for view 1.
    VMValue_SetReal(result, Window_ViewMouseX(Int(args, 0)));
}
CODE_BUILTIN(F_WindowViewMouseGetY) {
    VMValue_SetReal(result, Window_ViewMouseY(Int(args, 0)));
}
// The mouse in the room through the views; 0 without input.
void MouseRoom(double* x, double* y) {
    *x = *y = 0;
    // Both outputs are already 0 at this point, so they stay defined when no hook is installed.
    if (const auto& hook = Graphics_Hooks().mouseRoom) hook(x, y);
}
CODE_BUILTIN(F_WindowViewsMouseGetX) {
    // The hook delivers both coordinates at once, so each of the two getters asks for the pair and
    // uses one half.
    double x, y;
    MouseRoom(&x, &y);
    VMValue_SetReal(result, x);
}
CODE_BUILTIN(F_WindowViewsMouseGetY) {
    double x, y;
    MouseRoom(&x, &y);
    VMValue_SetReal(result, y);
}

CODE_BUILTIN(F_DrawEnableSwfAa) {
    if (OneReal(argc, args)) Draw_SetVectorAntialias(Flag(args, 0));
}
CODE_BUILTIN(F_DrawSetSwfAaLevel) {
    // The level is passed on as a float without rounding or limits at this point.
    if (OneReal(argc, args)) Draw_SetVectorAntialiasLevel(static_cast<float>(Real(args, 0)));
}
CODE_BUILTIN(F_DrawGetSwfAaLevel) {
    // A wrong count is reported as non-fatal and leaves the result unwritten.
    if (argc != 0) {
        Code_Error_Report("Illegal argument count", false);
        return;
    }
    VMValue_SetReal(result, Draw_GetVectorAntialiasLevel());
}

// One row of the registration table: script name, function and the number of arguments it is
// registered with.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// Rows are registered from top to bottom, so moving one changes the registration order. Most
// functions don't test argc themselves, so the count given here must cover the highest argument
// they read: F_DisplaySetAll reads args[0] to args[3] and is listed with 4. Both spellings of the
// window colour names lead to the same function.
constexpr SEntry kDisplayAndWindow[] = {
    {"display_get_width", F_DisplayGetWidth, 0},
    {"display_get_height", F_DisplayGetHeight, 0},
    {"display_get_colordepth", F_DisplayGetColourDepth, 0},
    {"display_get_frequency", F_DisplayGetFrequency, 0},
    {"display_get_orientation", F_DisplayGetOrientation, 0},
    {"display_set_size", F_DisplaySetSize, 2},
    {"display_set_colordepth", F_DisplaySetColourDepth, 1},
    {"display_set_frequency", F_DisplaySetFrequency, 1},
    {"display_set_all", F_DisplaySetAll, 4},
    {"display_test_all", F_DisplayTestAll, 4},
    {"display_reset", F_DisplayReset, 2},
    {"display_mouse_get_x", F_DisplayMouseGetX, 0},
    {"display_mouse_get_y", F_DisplayMouseGetY, 0},
    {"display_mouse_set", F_DisplayMouseSet, 2},
    {"draw_enable_drawevent", F_DrawEnableDrawEvent, 1},
    {"window_set_visible", F_WindowNothing, 1},
    {"window_get_visible", F_WindowOne, 0},
    {"window_set_fullscreen", F_WindowSetFullscreen, 1},
    {"window_get_fullscreen", F_WindowGetFullscreen, 0},
    {"window_set_showborder", F_WindowNothing, 1},
    {"window_get_showborder", F_WindowZero, 0},
    {"window_set_showicons", F_WindowNothing, 1},
    {"window_get_showicons", F_WindowZero, 0},
    {"window_set_stayontop", F_WindowNothing, 1},
    {"window_get_stayontop", F_WindowZero, 0},
    {"window_set_sizeable", F_WindowNothing, 1},
    {"window_get_sizeable", F_WindowZero, 0},
    {"window_set_caption", F_WindowSetCaption, 1},
    {"window_get_caption", F_WindowGetCaption, 0},
    {"window_set_cursor", F_WindowSetCursor, 1},
    {"window_get_cursor", F_WindowGetCursor, 0},
    {"window_set_color", F_WindowSetColour, 1},
    {"window_set_colour", F_WindowSetColour, 1},
    {"window_get_color", F_WindowGetColour, 0},
    {"window_get_colour", F_WindowGetColour, 0},
    {"window_set_min_width", F_WindowSetLimit<Window_SetMinWidth>, 1},
    {"window_set_max_width", F_WindowSetLimit<Window_SetMaxWidth>, 1},
    {"window_set_min_height", F_WindowSetLimit<Window_SetMinHeight>, 1},
    {"window_set_max_height", F_WindowSetLimit<Window_SetMaxHeight>, 1},
    {"window_set_position", F_WindowSetPosition, 2},
    {"window_set_size", F_WindowSetSize, 2},
    {"window_set_rectangle", F_WindowSetRectangle, 4},
    {"window_center", F_WindowCenter, 0},
    {"window_default", F_WindowNothing, 0},
    {"window_get_x", F_WindowGetX, 0},
    {"window_get_y", F_WindowGetY, 0},
    {"window_get_width", F_WindowGetWidth, 0},
    {"window_get_height", F_WindowGetHeight, 0},
    {"window_get_visible_rects", F_WindowGetVisibleRects, 4},
    {"window_mouse_get_x", F_WindowMouseGetX, 0},
    {"window_mouse_get_y", F_WindowMouseGetY, 0},
    {"window_mouse_set", F_WindowMouseSet, 2},
    {"window_view_mouse_get_x", F_WindowViewMouseGetX, 1},
    {"window_view_mouse_get_y", F_WindowViewMouseGetY, 1},
    {"window_view_mouse_set", F_WindowNothing, 3},
    {"window_views_mouse_get_x", F_WindowViewsMouseGetX, 0},
    {"window_views_mouse_get_y", F_WindowViewsMouseGetY, 0},
    {"window_views_mouse_set", F_WindowNothing, 2},
};

}  // namespace

// Takes plain text, so the caption can also be set from C++ without building a script value. Null
// is replaced by an empty string before the call.
void F_WindowSetCaption_Direct(const char* text) {
    Window_SetCaption(text ? text : "", false);
}

void Window_RegisterFunctions() {
    for (const SEntry& e : kDisplayAndWindow)
        Code_Function_Register(e.name, e.function, e.argc);
}

// Kept apart from the table so that the caller decides when these three are registered.
void Window_RegisterVectorSwitches() {
    Code_Function_Register("draw_enable_swf_aa", F_DrawEnableSwfAa, 1);
    Code_Function_Register("draw_set_swf_aa_level", F_DrawSetSwfAaLevel, 1);
    Code_Function_Register("draw_get_swf_aa_level", F_DrawGetSwfAaLevel, 0);
}
