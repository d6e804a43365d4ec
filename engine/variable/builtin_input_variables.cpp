// Built-in variables of the mouse and keyboard state, read and written through the input
// module's hooks.
#include <optional>
#include <string>

#include "engine/code/utf8.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_game_sections.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// Reads 0 for any field while no input hook is installed, so the getters below need no check of
// their own.
double ReadInput(EInputVariable field) {
    const auto& hook = Variable_GameHooks().inputValue;
    return hook ? hook(field) : 0.0;
}

// The getter signature has no argument naming the field, so Field is fixed at compile time and
// each variable gets its own instance of this function.
template <EInputVariable Field>
bool GetInput(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, ReadInput(Field));
}

template <EInputVariable Field>
bool SetInput(CObjectInstance*, int32_t, VMValue* in) {
    // The value is rounded before it is handed on, ties to even: 2.5 arrives as 2 and 3.5 as 4.
    // Without a hook the write is dropped but still reported as done.
    const auto& hook = Variable_GameHooks().setInputValue;
    if (hook) hook(Field, InRounded(in));
    return true;
}

bool GetLastChar(CObjectInstance*, int32_t, VMValue* out) {
    const double code = ReadInput(EInputVariable::kKeyboardLastChar);
    std::string text;
    // The stored code is cut to 16 bits and encoded as one UTF-8 character, so code 65 reads back
    // as "A".
    UTF8_EncodeChar(text, static_cast<uint16_t>(Real_ToInt32(code)));
    return Text(out, text);
}

// Takes the first byte of the text; a value with no text changes nothing.
bool SetLastChar(CObjectInstance*, int32_t, VMValue* in) {
    const std::optional<std::string> text = InText(in);
    const auto& hook = Variable_GameHooks().setInputValue;
    // A number goes through its text form, so writing 65 stores 54, the code of '6', and not 65.
    // The cast to unsigned char keeps bytes above 127 positive: byte 200 would be -56 as a signed
    // char.
    if (text && !text->empty() && hook)
        hook(EInputVariable::kKeyboardLastChar, static_cast<unsigned char>((*text)[0]));
    return true;
}

bool GetKeyboardString(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().keyboardString;
    return Text(out, hook ? hook() : std::string());
}

bool SetKeyboardString(CObjectInstance*, int32_t, VMValue* in) {
    const auto& hook = Variable_GameHooks().setKeyboardString;
    // Unlike keyboard_lastchar, a string without text is passed on here, as "". The temporary
    // string dies at the end of this statement, so the hook may use the pointer only during the
    // call.
    if (hook) hook(InText(in).value_or("").c_str());
    return true;
}

}  // namespace

void Variable_RegisterInputVariables() {
    using F = EInputVariable;
    Variable_RegisterBuiltIn("mouse_x", GetInput<F::kMouseX>, nullptr);
    Variable_RegisterBuiltIn("mouse_y", GetInput<F::kMouseY>, nullptr);
    Variable_RegisterBuiltIn("mouse_button", GetInput<F::kMouseButton>, SetInput<F::kMouseButton>);
    Variable_RegisterBuiltIn("mouse_lastbutton", GetInput<F::kMouseLastButton>,
                             SetInput<F::kMouseLastButton>);
    Variable_RegisterBuiltIn("keyboard_key", GetInput<F::kKeyboardKey>, SetInput<F::kKeyboardKey>);
    Variable_RegisterBuiltIn("keyboard_lastkey", GetInput<F::kKeyboardLastKey>,
                             SetInput<F::kKeyboardLastKey>);
    Variable_RegisterBuiltIn("keyboard_lastchar", GetLastChar, SetLastChar);
    Variable_RegisterBuiltIn("keyboard_string", GetKeyboardString, SetKeyboardString);
}
