// The text interface's frame: dp_texty samples the mouse and keys, gives a focused field copy
// and paste, draws the one page the controller's state selects and applies the cursor; and
// dp_texty_background, the backdrop under a page drawn over a game.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::F;
using np::R;

constexpr int kLeftButton = 1, kControl = 17, kKeyC = 67, kKeyV = 86;
// Both are values of texty_override: -1 leaves the choice of page to the game state, and -2 asks
// for the built-in controls page. Other values go through NamedScript.
constexpr double kControlsPage = -2, kNoPage = -1;

// String positions count from 1, and string_pos gives 0 when the character is not in
// texty_trim_chars.
bool Trimmed(CObjectInstance* dp, const Value& s, double at) {
    const Value c = gm::Call(dp, dp, "string_char_at", {s, at});
    return gm::Call(dp, dp, "string_pos", {c, gm::Get(dp, "texty_trim_chars")}).Real() > 0;
}

// The clipboard's text less the trim characters at both of its ends.
Value PastedText(CObjectInstance* dp) {
    Value s = gm::Call(dp, dp, "clipboard_get_text");
    // n is kept equal to the length of s through both loops, so the second can use it as the
    // position of the last character. With "  ab " it goes 5, 4, 3 at the front, then 2 at the
    // back, leaving "ab".
    double n = gm::Call(dp, dp, "string_length", {s}).Real();
    while (Trimmed(dp, s, 1)) {
        n -= 1;
        s = gm::Call(dp, dp, "string_copy", {s, 2, n});
    }
    while (Trimmed(dp, s, n)) {
        n -= 1;
        s = gm::Call(dp, dp, "string_copy", {s, 1, n});
    }
    return s;
}

void SampleInput(CObjectInstance* self, CObjectInstance* other) {
    // Last frame's state has to be read before the next line overwrites it, since press and
    // release are found by comparing the two. Button states 0, 1, 1, 0 give a press on the second
    // frame and a release on the fourth.
    const double before = R(self, "ui_mouse_down");
    gm::Set(self, "ui_mouse_down", gm::Call(self, other, "mouse_check_button", {kLeftButton}));
    const bool down = F(self, "ui_mouse_down");
    const bool released = !down && Real_ToInt64(before) > 0;
    gm::Set(self, "ui_mouse_pressed", down && Real_ToInt64(before) <= 0);
    gm::Set(self, "ui_mouse_released", released);
    gm::Set(self, "ui_clicked", gm::Get(self, "ui_mouse_released"));
    const bool focused = !Real_CompiledLt(R(self, "texty_focus"), 0);
    // A release anywhere or Enter asks the focused field to finish. Only the flag is set here;
    // texty_focus keeps its value for the page that commits the text.
    if (!focused)
        gm::Set(self, "ui_unfocus", 0);
    else
        gm::Set(self, "ui_unfocus", released || KeyHeld(self, kKeyEnter));
    gm::Set(self, "ui_mouse_x", gm::Script(self, other, res::script::dp_input_mouse_x));
    gm::Set(self, "ui_mouse_y", gm::Script(self, other, res::script::dp_input_mouse_y));
    if (!focused || !KeyHeld(self, kControl)) return;
    // Copy first, so C and V together paste back what was just copied.
    if (KeyHeld(self, kKeyC))
        gm::Call(self, other, "clipboard_set_text", {gm::Get(self, "keyboard_string")});
    // The paste replaces the whole text instead of adding to it, so holding the keys over several
    // frames does not repeat it.
    if (KeyHeld(self, kKeyV)) gm::Set(self, "keyboard_string", PastedText(self));
}

void OverridePage(CObjectInstance* self, CObjectInstance* other) {
    // The backdrop is drawn first so that the page lies on top of it.
    if (F(self, "ingame")) {
        gm::Script(self, other, res::script::dp_texty_background);
        gm::Set(self, "ui_active", 1);
    }
    const Value page = gm::Get(self, "texty_override");
    if (Real_ToInt32(page.Real()) == kControlsPage) {
        gm::Script(self, other, res::script::dp_texty_controls);
    } else if (const int script = NamedScript(self, page); script >= 0) {
        gm::Script(self, other, script);
    }
    // The override is read again because the page may have closed itself by setting it to -1. The
    // next frame would then not come through here, and ui_active would stay 1 during play.
    if (Real_CompiledEq(R(self, "texty_override"), kNoPage) && F(self, "ingame"))
        gm::Set(self, "ui_active", 0);
}

// The order is the priority: an override beats a running game, which beats the lobby, an open tab
// and the main menu.
void ChoosePage(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(R(self, "texty_override"), kNoPage)) {
        OverridePage(self, other);
    } else if (F(self, "ingame")) {
        if (F(self, "texty_chat_ingame")) gm::Script(self, other, res::script::dp_texty_chat);
        if (F(self, "replay_in"))
            gm::Script(self, other, res::script::dp_texty_replay_overlay);
        else
            gm::Set(self, "ui_cursor", gm::Get(self, "ui_gamecursor"));
    } else if (!Real_CompiledEq(R(self, "mode"), 0)) {
        gm::Script(self, other, res::script::dp_texty_lobby);
    } else if (!Real_CompiledEq(R(self, "texty_tab"), -1)) {
        gm::Script(self, other, res::script::dp_texty_tabs);
    } else {
        gm::Script(self, other, res::script::dp_texty_mainmenu);
    }
}

VMValue* Texty(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    // Until ui_loaded is set, a call only runs the set-up and passes on its result; no input is
    // sampled and no page drawn.
    if (!F(self, "ui_loaded"))
        return gm::Return(result, gm::Script(self, other, res::script::dp_texty_init));
    if (!Real_CompiledLt(R(self, "ui_font"), 0))
        gm::Call(self, other, "draw_set_font", {double(np::I(self, "ui_font"))});
    SampleInput(self, other);
    // The default goes in before the page runs and the cursor is applied after it, so a page can
    // choose another by setting ui_cursor.
    gm::Set(self, "ui_cursor", kCursorDefault);
    ChoosePage(self, other);
    gm::Call(self, other, "window_set_cursor", {gm::Get(self, "ui_cursor")});
    return result;
}

VMValue* TextyBackground(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                         VMValue**) {
    // Colour and alpha are changed below, so the drawing state is kept here and put back before
    // the page draws.
    const CDrawState kept(self);
    SetColour(self, R(self, "ui_bgcolor"));
    SetAlpha(self, R(self, "ui_bgalpha"));
    gm::Call(self, other, "draw_rectangle",
             {0, 0, gm::Get(self, "game_width"), gm::Get(self, "game_height"), 0});
    kept.Restore();
    return result;
}

}  // namespace

void Textui_RegisterDriver(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty", Texty);
    table.AddScript("qvs_Script_dp_texty_background", TextyBackground);
}
