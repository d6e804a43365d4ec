// The version stamp and the two framework configuration hooks: scrSetVersion, dp_setup and
// dp_override (the framework runs the hooks with its dp instance as self).
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Stamps the version and fills in the framework's settings. DpSetup ends by running scrSetVersion
// with its own self, so game_version lands on the same instance as the settings, while the
// finished text and caption go to globals. DpOverride adjusts the menu and layout fields. All
// three scripts work by what they set and hand result back untouched.
constexpr double kGameVersion = 1111;

// Version 1111 reads "1.111": thousands, a point, the rest padded to three digits.
VMValue* ScrSetVersion(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                       VMValue**) {
    gm::Set(self, "game_version", kGameVersion);
    const double version = gm::GetReal(self, "game_version");
    // 1111 leaves "111" and needs no padding; 1005 would leave "5", get "00" and read "1.005".
    const std::string rest = Value(std::fmod(version, 1000)).Str();
    const double digits = gm::Call(self, other, "string_length", {rest}).Real();
    const std::string padding = gm::Call(self, other, "string_repeat", {"0", 3 - digits}).Str();
    // The division is between integers, so 1111 gives 1 and not 1.111.
    const std::string text =
        Value(double(Real_ToInt64(version) / 1000)).Str() + "." + padding + rest + "";
    gm::SetGlobal("dp_version_s", text);
    gm::SetGlobal("game_caption", "Delvanix XJ " + text);
    gm::Call(self, other, "window_set_caption", {gm::Global("game_caption")});
    return result;
}

VMValue* DpSetup(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    if (gm::GetOn(res::object::dp, "debug_expected").Truth())
        gm::Set(self, "replay_save_default", "last.replay");
    gm::Set(self, "deactivation_local", 1);
    gm::Set(self, "deactivation_ext", 1);
    gm::Set(self, "maxlocal", 1);
    gm::Set(self, "ui_opt_local", 0);
    gm::Set(self, "ui_opt_dual", 0);
    // The font is read from its global when the hook runs, so myFontSmall must be set by then; the
    // small font is a fixed resource.
    gm::Set(self, "ui_font", gm::Global("myFontSmall"));
    gm::Set(self, "ui_font_small", res::font::fnt_tiny);
    gm::Set(self, "ui_vpad", 4);
    gm::Set(self, "ui_color", 16777215);
    gm::Set(self, "frequency", 5);
    gm::Call(self, other, "draw_set_alpha", {1});
    gm::Script(self, other, res::script::scrSetVersion);
    return result;
}

VMValue* DpOverride(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                    VMValue**) {
    // Stores the script's index; nothing is called here.
    gm::Set(self, "texty_mainmenu", res::script::dp_main_menu);
    gm::Set(self, "texty_chat_ingame", 0);
    // The trailing i is the array index. Each entry is replaced in place, and with no items
    // nothing is touched.
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(self, "texty_menu_items")); ++i)
        gm::Set(self, "texty_menu_text",
                gm::Call(self, other, "string_upper", {gm::Get(self, "texty_menu_text", i)}), i);
    gm::Set(self, "texty_layout_keyboard_key_height", 14);
    gm::Set(self, "texty_layout_gamepad_flat_height", 9);
    return result;
}

}  // namespace

void Startup_RegisterVersionScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrSetVersion", ScrSetVersion);
    table.AddScript("qvs_Script_dp_setup", DpSetup);
    table.AddScript("qvs_Script_dp_override", DpOverride);
}
