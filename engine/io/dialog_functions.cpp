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
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/io/file_dialogs.h"
#include "engine/io/input_query.h"
#include "engine/io/io_state.h"
#include "engine/platform/console_log.h"

namespace {

// Implements the script's dialog builtins as thin wrappers: each reads its arguments from the
// value array, turns them into text or numbers, hands them on and writes the script's result. The
// message, question and text requests go to the InputQuery functions, and the file choosers to
// Interaction_GetFileName. Results are often set before the work starts, so that an early return
// still leaves an answer. The splash builtins only record settings in one shared structure, and a
// further group just logs a line. A single table ties script names to functions and argument
// counts, and InitDialogFunctions must run before scripts can reach them through it.
std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The shown form of a number: whole values as integers, others with two decimals.
std::string NumberText(double value) {
    char text[64];
    // 3 gives "3" and 2.5 gives "2.50". The size bound keeps the conversion within 32 bits, so
    // 2147483648 takes the other branch and shows as "2147483648.00". Infinities and NaN fail the
    // test and go there too.
    if (value == std::floor(value) && std::fabs(value) < 2147483648.0)
        std::snprintf(text, sizeof text, "%d", Real_ToInt32(value));
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A message's text; false for a string value that holds no text at all, which shows nothing.
bool MessageText(const VMValue& value, std::string* text) {
    if (value.Kind() == KIND_STRING) {
        // The output is left as it was, so a caller that ignores the return value goes on with its
        // own empty string.
        if (!value.str) return false;
        *text = value.str;
    } else {
        *text = NumberText(VMValue_AsNumber(&value, 0));
    }
    Common_HashToNewline(*text);
    return true;
}

CODE_BUILTIN(F_ShowMessage) {
    // Set before the text is checked, so the script gets 1 even when nothing is shown.
    VMValue_SetReal(result, 1.0);
    std::string text;
    if (!MessageText(args[0], &text)) return;
    InputQuery_ShowMessage(Window_GetCaption(), text);
    IO_Clear();
}

CODE_BUILTIN(F_ShowQuestion) {
    std::string text;
    // The return value is ignored on purpose of the flow here: a string without text still asks,
    // with an empty question.
    MessageText(args[0], &text);
    VMValue_SetReal(result, InputQuery_ShowQuestion(Window_GetCaption(), text) ? 1.0 : 0.0);
    IO_Clear();
}

// The result is set once, so no first text is left unfreed.
CODE_BUILTIN(F_GetString) {
    std::string shown;
    if (args[1].Kind() == KIND_STRING) {
        // A default without text opens no dialog and answers an empty string.
        if (!args[1].str) {
            VMValue_SetString(result, "");
            return;
        }
        shown = args[1].str;
    } else {
        // A number always shows two decimals here, so 5 appears as "5.00", while get_integer shows
        // "5".
        shown = Formatted("%.2f", VMValue_AsNumber(&args[1], 0));
    }
    std::string prompt;
    MessageText(args[0], &prompt);
    std::string answer;
    // Cancel gives an empty string, not the default that was shown.
    if (!InputQuery_GetString(Window_GetCaption(), prompt, shown, &answer)) answer.clear();
    VMValue_SetString(result, answer.c_str());
    IO_Clear();
}

// The result first holds the value for Cancel and is overwritten only when the box is confirmed.
// That value is the rounded default for a number, and 0 for a string default, even one such as
// "12".
CODE_BUILTIN(F_GetInteger) {
    std::string shown;
    if (args[1].Kind() == KIND_STRING) {
        VMValue_SetReal(result, 0);
        if (!args[1].str) return;
        shown = args[1].str;
    } else {
        // Halves go to the even neighbour: 2.5 starts at 2 and 3.5 at 4. The same rounded value is
        // shown and kept for Cancel.
        const double start = Real_RoundHalfEven(VMValue_AsNumber(&args[1], 0));
        VMValue_SetReal(result, start);
        shown = NumberText(start);
    }
    std::string prompt;
    MessageText(args[0], &prompt);
    std::string answer;
    if (InputQuery_GetString(Window_GetCaption(), prompt, shown, &answer))
        VMValue_SetReal(result, InputQuery_LeadingNumber(answer));
    IO_Clear();
}

// get_integer_async is the same request: its event's "value" carries the number.
CODE_BUILTIN(F_GetStringAsync) {
    // Stays 0 when the default is a string without text, since no request is made then.
    VMValue_SetReal(result, 0);
    std::string shown;
    if (args[1].Kind() == KIND_STRING) {
        if (!args[1].str) return;
        shown = args[1].str;
    } else {
        // A number is shown rounded to a whole one for both names that share this function, so 2.5
        // appears as "2" where get_string would show "2.50".
        shown = NumberText(Real_RoundHalfEven(VMValue_AsNumber(&args[1], 0)));
    }
    std::string prompt;
    MessageText(args[0], &prompt);
    VMValue_SetReal(result, InputQuery_GetStringAsync(Window_GetCaption(), prompt, shown));
}

CODE_BUILTIN(F_ShowQuestionAsync) {
    std::string text;
    MessageText(args[0], &text);
    // The call's own return value goes to the script; the player's answer is not known at this
    // point.
    VMValue_SetReal(result, InputQuery_ShowQuestionAsync(Window_GetCaption(), text));
    IO_Clear();
}

CODE_BUILTIN(F_ShowMessageAsync) {
    // The 1 survives only when there is no text to show; otherwise the value returned for the
    // request replaces it.
    VMValue_SetReal(result, 1.0);
    std::string text;
    if (!MessageText(args[0], &text)) return;
    VMValue_SetReal(result, InputQuery_ShowMessageAsync(Window_GetCaption(), text));
    IO_Clear();
}

// The login texts keep their '#' characters.
CODE_BUILTIN(F_GetLoginAsync) {
    // Any other count or kind of arguments makes no request and leaves the result untouched.
    if (argc != 2 || args[0].Kind() != KIND_STRING || args[1].Kind() != KIND_STRING) return;
    VMValue_SetReal(result, InputQuery_GetLoginAsync(args[0].str ? args[0].str : "",
                                                     args[1].str ? args[1].str : ""));
}

// A run-time error with the script's own text, fatal when abort is 0.5 or more; a fatal
// report ends the game at the end of the step while the calling script runs on.
CODE_BUILTIN(F_ShowError) {
    // Does not go through MessageText: '#' stays as it is, and a string without text is still
    // reported, as an empty one.
    std::string text;
    if (args[0].Kind() == KIND_STRING)
        text = args[0].str ? args[0].str : "";
    else
        text = NumberText(VMValue_AsNumber(&args[0], 0));
    Code_Error_Report(text, VMValue_AsNumber(&args[1], 0) >= 0.5);
}

// ---- the splash screen, images, videos, menus and message styles: kept, not shown here

struct SSplashSettings {
    // Filled by the setters below, where the last call wins; a setting keeps its value from one
    // call to the next.
    std::string caption;
    bool fullscreen = false, border = false, adapt = false, top = false, main = false,
         cursor = false, interrupt = false, stopKey = false, stopMouse = false;
    int width = 0, height = 0, colour = 0;
    double scale = 0;
    bool showFullscreen = false;
    int showColour = 0;
};
// The one instance that all splash, image and text builtins write to. Being in the unnamed
// namespace, it cannot be named from other source files.
SSplashSettings g_splash;

// Reads argument i as a number and brings it to a 32-bit integer; i must be below the builtin's
// argument count.
int Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(VMValue_AsNumber(&args[i], 0));
}

CODE_BUILTIN(F_SplashSetCaption) {
    // A value that is not a string, or a string without text, clears the caption.
    g_splash.caption = args[0].Kind() == KIND_STRING && args[0].str ? args[0].str : "";
}
// The member to set is a template argument, so one body serves every flag and each instance is a
// plain function that fits the table.
template <bool SSplashSettings::*Flag>
CODE_BUILTIN(F_SplashSetFlag) {
    // Tests for above zero, not for nonzero: 1 turns the flag on, while 0 and -1 turn it off.
    g_splash.*Flag = Rounded(args, 0) > 0;
}
CODE_BUILTIN(F_SplashSetSize) {
    g_splash.width = Rounded(args, 0);
    g_splash.height = Rounded(args, 1);
}
CODE_BUILTIN(F_SplashSetColor) {
    g_splash.colour = Rounded(args, 0);
}
CODE_BUILTIN(F_SplashSetScale) {
    g_splash.scale = VMValue_AsNumber(&args[0], 0);
}
// Nothing is shown on this platform; the show routines report success.
CODE_BUILTIN(F_SplashShow) {
    IO_Clear();
}
CODE_BUILTIN(F_ShowImage) {
    // Only the third argument is used; the first two are not read. show_image and show_video share
    // this function.
    g_splash.showFullscreen = Rounded(args, 2) > 0;
    IO_Clear();
}
CODE_BUILTIN(F_ShowText) {
    g_splash.showFullscreen = Rounded(args, 2) > 0;
    // The fourth argument is what sets this function apart from F_ShowImage, and it is why
    // show_text is registered with 4 arguments.
    g_splash.showColour = Rounded(args, 3);
    IO_Clear();
}

// A builtin of this group without an implementation here: logs its line, may answer a
// number and may clear the input.
template <const char* Line, int Answer, bool ClearsInput>
CODE_BUILTIN(F_Unsupported) {
    // Printed through "%s", so a percent sign in a line would not be taken as a format.
    RunnerConsole().Output("%s", Line);
    // A negative Answer means the result is not written at all, which leaves 0 free as a real
    // answer.
    if (Answer >= 0) VMValue_SetReal(result, Answer);
    if (ClearsInput) IO_Clear();
}
// These are named arrays because a string literal cannot be a template argument; F_Unsupported
// needs an object with static storage.
constexpr char kShowInfo[] = "show_info(str) not supported\n";
constexpr char kLoadInfo[] = "load_info(str) not supported\n";
constexpr char kShowMessageExt[] = "show_message_ext(str,but1,but2,but3) not impleneted\n";
constexpr char kShowMenu[] = "show_menu(str,default) not implemented.\n";
constexpr char kShowMenuPos[] = "show_menu_pos(X,Y,str,default) not implemented.\n";
constexpr char kGetColor[] = "get_color(def) is not implemented\n";
constexpr char kMessageBackground[] = "message_background(back) not impleneted\n";
constexpr char kMessageButton[] = "message_button(spr) not impleneted\n";
constexpr char kMessageTextFont[] = "message_text_font(name,size,color,style) not impleneted\n";
constexpr char kMessageButtonFont[] = "message_button_font(name,size,color,style) not impleneted\n";
constexpr char kMessageInputFont[] = "message_input_font(name,size,color,style) not impleneted\n";
constexpr char kMessageAlpha[] = "message_alpha(alpha) not impleneted\n";
constexpr char kMessageMouseColor[] = "message_mouse_color(col) not impleneted\n";
constexpr char kMessageInputColor[] = "message_input_color(col) not impleneted\n";
constexpr char kMessagePosition[] = "message_position(x,y) not impleneted\n";
constexpr char kMessageSize[] = "message_size(w,h)not impleneted\n";
constexpr char kMessageCaption[] = "message_caption(show,str) not impleneted\n";
constexpr char kGetDirectory[] = "get_directory(dname) not implemented.\n";
constexpr char kGetDirectoryAlt[] = "get_directory_alt(capt,root) not implemented.\n";

// Must stay negative, as F_Unsupported writes each value from 0 up to the script.
constexpr int kNoAnswer = -1;

// ---- the file dialogs

// Only exactly the registered number of string arguments opens a dialog.
template <bool Save, int Count>
CODE_BUILTIN(F_GetFileName) {
    bool strings = argc == Count;
    // Stops at the first argument that is not a string. A wrong count skips the loop altogether,
    // so no argument beyond those passed is read.
    for (int i = 0; strings && i < Count; ++i)
        strings = args[i].Kind() == KIND_STRING;
    // Stays empty when the arguments do not fit, so the script gets "" and the input is cleared
    // just the same.
    std::string chosen;
    if (strings) {
        auto text = [&](int i) { return std::string(args[i].str ? args[i].str : ""); };
        // The two-argument form passes empty strings for the last two values; text(2) and text(3)
        // are evaluated only when Count is 4.
        chosen = Interaction_GetFileName(Save, text(0), text(1), Count == 4 ? text(2) : "",
                                         Count == 4 ? text(3) : "");
    }
    VMValue_SetString(result, chosen.c_str());
    IO_Clear();
}
CODE_BUILTIN(F_GetDirectory) {
    // Both names share this function, and the argument count tells which line to log: one for
    // get_directory, two for get_directory_alt.
    RunnerConsole().Output("%s", argc == 1 ? kGetDirectory : kGetDirectoryAlt);
    VMValue_SetString(result, "");
    IO_Clear();
}

// One row of the table: the script's name, the function behind it and the argument count it is
// registered with.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

using S = SSplashSettings;
// A name may share its function with others. The Count given to F_GetFileName has to equal the
// argc in the same row, because the function opens no dialog for another count.
constexpr SEntry kDialogs[] = {
    {"show_message", F_ShowMessage, 1},
    {"show_question", F_ShowQuestion, 1},
    {"get_string", F_GetString, 2},
    {"get_integer", F_GetInteger, 2},
    {"get_string_async", F_GetStringAsync, 2},
    {"get_integer_async", F_GetStringAsync, 2},
    {"show_question_async", F_ShowQuestionAsync, 1},
    {"show_message_async", F_ShowMessageAsync, 1},
    {"get_login_async", F_GetLoginAsync, 2},
    {"splash_set_caption", F_SplashSetCaption, 1},
    {"splash_set_fullscreen", F_SplashSetFlag<&S::fullscreen>, 1},
    {"splash_set_border", F_SplashSetFlag<&S::border>, 1},
    {"splash_set_adapt", F_SplashSetFlag<&S::adapt>, 1},
    {"splash_set_top", F_SplashSetFlag<&S::top>, 1},
    {"splash_set_main", F_SplashSetFlag<&S::main>, 1},
    {"splash_set_cursor", F_SplashSetFlag<&S::cursor>, 1},
    {"splash_set_interrupt", F_SplashSetFlag<&S::interrupt>, 1},
    {"splash_set_stop_key", F_SplashSetFlag<&S::stopKey>, 1},
    {"splash_set_stop_mouse", F_SplashSetFlag<&S::stopMouse>, 1},
    {"splash_set_size", F_SplashSetSize, 2},
    {"splash_set_color", F_SplashSetColor, 1},
    {"splash_set_scale", F_SplashSetScale, 1},
    {"splash_show_video", F_SplashShow, 2},
    {"splash_show_image", F_SplashShow, 2},
    {"splash_show_text", F_SplashShow, 2},
    {"show_image", F_ShowImage, 3},
    {"show_video", F_ShowImage, 3},
    {"show_text", F_ShowText, 4},
    {"show_info", F_Unsupported<kShowInfo, kNoAnswer, true>, 0},
    {"load_info", F_Unsupported<kLoadInfo, 0, false>, 1},
    {"show_message_ext", F_Unsupported<kShowMessageExt, 1, true>, 4},
    {"show_menu", F_Unsupported<kShowMenu, 0, true>, 2},
    {"show_menu_pos", F_Unsupported<kShowMenuPos, 0, true>, 4},
    {"get_color", F_Unsupported<kGetColor, 0, true>, 1},
    {"message_background", F_Unsupported<kMessageBackground, kNoAnswer, false>, 1},
    {"message_button", F_Unsupported<kMessageButton, kNoAnswer, false>, 1},
    {"message_text_font", F_Unsupported<kMessageTextFont, kNoAnswer, false>, 4},
    {"message_button_font", F_Unsupported<kMessageButtonFont, kNoAnswer, false>, 4},
    {"message_input_font", F_Unsupported<kMessageInputFont, kNoAnswer, false>, 4},
    {"message_alpha", F_Unsupported<kMessageAlpha, kNoAnswer, false>, 1},
    {"message_mouse_color", F_Unsupported<kMessageMouseColor, kNoAnswer, false>, 1},
    {"message_input_color", F_Unsupported<kMessageInputColor, kNoAnswer, false>, 1},
    {"message_position", F_Unsupported<kMessagePosition, kNoAnswer, false>, 2},
    {"message_size", F_Unsupported<kMessageSize, kNoAnswer, false>, 2},
    {"message_caption", F_Unsupported<kMessageCaption, kNoAnswer, false>, 2},
    {"show_error", F_ShowError, 2},
    {"get_open_filename", F_GetFileName<false, 2>, 2},
    {"get_save_filename", F_GetFileName<true, 2>, 2},
    {"get_open_filename_ext", F_GetFileName<false, 4>, 4},
    {"get_save_filename_ext", F_GetFileName<true, 4>, 4},
    {"get_directory", F_GetDirectory, 1},
    {"get_directory_alt", F_GetDirectory, 2},
};

}  // namespace

void InitDialogFunctions() {
    // The names are string literals and the table is constant, so the pointers passed on stay
    // valid for the whole run. A new builtin needs only a new row.
    for (const SEntry& e : kDialogs)
        Code_Function_Register(e.name, e.function, e.argc);
}
