// The dialog builtins of the interaction group. Modal dialogs leave full screen, show their
// text with '#' as a line break and clear the input afterwards, so that keys held when the
// dialog opened do not fire once it is closed.
#include "engine/io/dialog_functions.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/string_ops.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/display_helpers.h"
#include "engine/graphics/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/io/io_state.h"

namespace {

// The shown form of a number: whole values as integers, others with two decimals.
std::string NumberText(double value) {
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 2147483648.0)
        std::snprintf(text, sizeof text, "%d", Real_ToInt32(value));
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A message's text; false for a string value that holds no text at all, which shows nothing.
bool MessageText(const VMValue& value, std::string* text) {
    if (value.Kind() == KIND_STRING) {
        if (!value.str) return false;
        *text = value.str;
    } else {
        *text = NumberText(VMValue_AsNumber(&value, 0));
    }
    Common_HashToNewline(*text);
    return true;
}

CODE_BUILTIN(F_ShowMessage) {
    VMValue_SetReal(result, 1.0);
    std::string text;
    if (!MessageText(args[0], &text)) return;
    Display_LeaveFullscreen();
    host::ShowMessage(Window_GetCaption(), text);
    IO_Clear();
}

// A run-time error with the script's own text, fatal when abort is 0.5 or more; a fatal
// report ends the game at the end of the step while the calling script runs on.
CODE_BUILTIN(F_ShowError) {
    std::string text;
    if (args[0].Kind() == KIND_STRING)
        text = args[0].str ? args[0].str : "";
    else
        text = NumberText(VMValue_AsNumber(&args[0], 0));
    Code_Error_Report(text, VMValue_AsNumber(&args[1], 0) >= 0.5);
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

constexpr SEntry kDialogs[] = {
    {"show_message", F_ShowMessage, 1},
    {"show_error", F_ShowError, 2},
};

}  // namespace

void InitDialogFunctions() {
    for (const SEntry& e : kDialogs)
        Code_Function_Register(e.name, e.function, e.argc);
}
