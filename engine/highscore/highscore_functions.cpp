// The highscore_ builtins over the run's table; numbers are rounded, places outside 1 to 10
// answer 0 and the empty text.
#include "engine/highscore/highscore_functions.h"

#include <optional>
#include <string>

#include "engine/action/action_hooks.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_function.h"
#include "engine/font/text.h"
#include "engine/highscore/highscore_file.h"
#include "engine/highscore/highscore_table.h"
#include "engine/io/io_state.h"
#include "engine/platform/console_log.h"
#include "engine/support/file_builtin_args.h"

namespace {

// Connects the script-visible highscore_ calls to the shared table and its display settings, and
// draws the table as text. Arguments are read through the File_Arg helpers, and a text argument
// that yields null is stored as no text rather than an empty one. Registration ends by loading the
// saved table, while the installed hooks run HighScore_Init and HighScore_Save. Init clears every
// place, so loaded scores last only if it has run before registration.
std::optional<std::string> TextOrNone(int argc, const VMValue* args, int i) {
    const char* text = File_ArgText(argc, args, i);
    return text ? std::optional<std::string>(text) : std::nullopt;
}

CODE_BUILTIN(F_HighscoreClear) {
    HighScore_Clear();
}

// A name that is not a string adds a place without a name.
CODE_BUILTIN(F_HighscoreAdd) {
    HighScore_Add(File_ArgText(argc, args, 0), File_ArgInt(argc, args, 1));
}

CODE_BUILTIN(F_HighscoreAddCurrent) {
    // The score comes from the run's globals and the name is fixed, so the script passes nothing.
    HighScore_Add("DEFAULT", g_RunGlobals.score);
    IO_Clear();
}

CODE_BUILTIN(F_HighscoreValue) {
    File_SetReal(result, HighScore_GetValue(File_ArgInt(argc, args, 0)));
}

CODE_BUILTIN(F_HighscoreName) {
    File_SetText(result, HighScore_GetName(File_ArgInt(argc, args, 0)));
}

CODE_BUILTIN(F_DrawHighscore) {
    HighScore_Draw(File_ArgReal(argc, args, 0), File_ArgReal(argc, args, 1),
                   File_ArgReal(argc, args, 2), File_ArgReal(argc, args, 3));
}

CODE_BUILTIN(F_HighscoreShow) {
    HighScore_Show();
    IO_Clear();
}

// The settings are written into the shared display and stay there after the call. They are read
// from argument 1 onwards.
CODE_BUILTIN(F_HighscoreShowExt) {
    SHighScoreDisplay& display = HighScore_Display();
    display.background = File_ArgInt(argc, args, 1);
    // A number counts as true from 0.5 up, so 0.49 leaves the border off.
    display.border = File_ArgReal(argc, args, 2) >= 0.5;
    display.newColour = File_ArgInt(argc, args, 3);
    display.otherColour = File_ArgInt(argc, args, 4);
    display.fontName = TextOrNone(argc, args, 5);
    display.fontSize = File_ArgInt(argc, args, 6);
    HighScore_Show();
    IO_Clear();
}

CODE_BUILTIN(F_HighscoreSetBackground) {
    HighScore_Display().background = File_ArgInt(argc, args, 0);
}

CODE_BUILTIN(F_HighscoreSetBorder) {
    HighScore_Display().border = File_ArgReal(argc, args, 0) >= 0.5;
}

CODE_BUILTIN(F_HighscoreSetColors) {
    SHighScoreDisplay& display = HighScore_Display();
    // This is a separate field from background, which F_HighscoreSetBackground sets.
    display.backgroundColour = File_ArgInt(argc, args, 0);
    display.newColour = File_ArgInt(argc, args, 1);
    display.otherColour = File_ArgInt(argc, args, 2);
}

CODE_BUILTIN(F_HighscoreSetFont) {
    SHighScoreDisplay& display = HighScore_Display();
    display.fontName = TextOrNone(argc, args, 0);
    display.fontSize = File_ArgInt(argc, args, 1);
    // The values are stored all the same; the console line is printed on each call.
    RunnerConsole().Output("Function F_HighscoreSetFont has no implementation.\n\n");
}

CODE_BUILTIN(F_HighscoreSetStrings) {
    SHighScoreDisplay& display = HighScore_Display();
    display.caption = TextOrNone(argc, args, 0);
    // HighScore_Clear uses this text the next time it runs; places already filled keep the old
    // one. A non-string argument makes cleared places nameless.
    display.emptyText = TextOrNone(argc, args, 1);
    display.closeHint = TextOrNone(argc, args, 2);
}

}  // namespace

void HighScore_Draw(double x1, double y1, double x2, double y2) {
    const auto left = static_cast<float>(Real_RoundToInt32(x1));
    const auto top = static_cast<float>(Real_RoundToInt32(y1));
    // The width is rounded from the difference, not from two rounded edges: x1 = 10.4 and x2 =
    // 110.6 give left 10 and width 100, so scores end at 110, not 111.
    const auto width = static_cast<float>(Real_RoundToInt32(x2 - x1));
    // Rows are whole pixels high, so a height of 204 gives rows of 20 and the tenth starts 180
    // below the top.
    const auto row = static_cast<float>(Real_RoundToInt32((y2 - y1) / 10));
    for (int place = 1; place <= kHighScorePlaces; ++place) {
        const float y = top + static_cast<float>(place - 1) * row;
        Text_Draw(left, y, HighScore_GetName(place), -1, -1);
        const std::string score = std::to_string(HighScore_GetValue(place));
        // Subtracting the text's own width lines up the right edges: with left 10, width 200 and a
        // score 30 wide, it starts at 180.
        Text_Draw(left + width - static_cast<float>(Text_Width(score, -1, -1)), y, score, -1, -1);
    }
}

void HighScore_RegisterFunctions() {
    Code_Function_Register("highscore_clear", F_HighscoreClear, 0);
    Code_Function_Register("highscore_add", F_HighscoreAdd, 2);
    Code_Function_Register("highscore_add_current", F_HighscoreAddCurrent, 0);
    Code_Function_Register("highscore_value", F_HighscoreValue, 1);
    Code_Function_Register("highscore_name", F_HighscoreName, 1);
    Code_Function_Register("draw_highscore", F_DrawHighscore, 4);
    Code_Function_Register("highscore_show", F_HighscoreShow, 1);
    Code_Function_Register("highscore_show_ext", F_HighscoreShowExt, 7);
    Code_Function_Register("highscore_set_background", F_HighscoreSetBackground, 1);
    Code_Function_Register("highscore_set_border", F_HighscoreSetBorder, 1);
    Code_Function_Register("highscore_set_colors", F_HighscoreSetColors, 3);
    Code_Function_Register("highscore_set_font", F_HighscoreSetFont, 3);
    Code_Function_Register("highscore_set_strings", F_HighscoreSetStrings, 3);
    // Decoded entries overwrite the places in memory, so anything added before this call can be
    // lost.
    HighScore_Load();
}

void HighScore_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.initHighScores = HighScore_Init;
    hooks.saveHighScores = HighScore_Save;
    SActionSystemHooks& system = Action_Hooks().system;
    // The hook passes whole numbers and HighScore_Draw takes doubles, so a wrapper converts them;
    // HighScore_Clear needs none.
    system.highscoreDraw = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        HighScore_Draw(x1, y1, x2, y2);
    };
    system.highscoreClear = HighScore_Clear;
}
