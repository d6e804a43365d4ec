// The text interface's set-up (dp_texty_init): every toolkit default, the main-menu entries by
// the option flags, the connection settings from "network.ini", and the device pictures' own
// set-up through their dispatch (dp_texty_layout_call).
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::F;
using np::Put;

using Defaults = std::initializer_list<std::pair<const char*, Value>>;

// The whole list is built before the first value is set, so a value read with gm::Get inside it
// does not see changes made by the same list. Existing values are overwritten.
void SetAll(CObjectInstance* dp, Defaults defaults) {
    for (const auto& [name, value] : defaults)
        gm::Set(dp, name, value);
}

// The -1 entries mean no open tab and no focused field, which is what dp_texty tests for. With
// ui_mouse_down at 0, a button already held on the first sampled frame counts as a press.
void InterfaceState(CObjectInstance* dp) {
    SetAll(dp, {{"ui_mouse_down", 0},
                {"texty_tab", -1},
                {"texty_tabloaded", 0},
                {"texty_focus", -1},
                {"texty_trim_chars", "\r\n\t "},
                {"texty_replay_lobby_status", ""},
                {"texty_replay_open", 0},
                {"texty_autodelay", 1},
                {"texty_autodelay_frames", 300},
                {"texty_autodelay_rtt", 0}});
    const double speeds[] = {-4, -2, 1, 2, 4};
    // The bound, the array above and texty_replay_speeds below all say 5 and have to change
    // together.
    for (int k = 0; k < 5; ++k)
        Put(dp, "texty_replay_speed", speeds[k], k);
    SetAll(dp, {{"texty_replay_speeds", 5}, {"texty_replay_slide", 0}});
}

// Slots count from 0 but names from 1, so slot 0 is called "P1". The per-player arrays are filled
// up to maxplayers, which must be set before this runs.
void PerPlayer(CObjectInstance* dp) {
    for (int i = 0; Lt(Value(i), gm::Get(dp, "maxplayers")); ++i) {
        Put(dp, "texty_player_name", Concat("P", Value(i + 1).Str()), i);
        Put(dp, "texty_player_color", -1, i);
        Put(dp, "texty_autodelay_rtts", 0, i);
    }
}

void MainMenu(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "texty_mainmenu", "TLH");
    // The count is cleared before the entries are added below.
    gm::Set(self, "texty_menu_items", 0);
    struct SEntry {
        const char* text;
        int id;
        const char* flag;
    };
    // Each id is fixed in the table and does not depend on the entry's place in the menu: with
    // ui_opt_dual off, "Join" comes second but keeps id 3. "Join" and "Host" share one flag, so
    // they appear or vanish together.
    static constexpr SEntry kEntries[] = {
        {"Single", 1, "ui_opt_single"}, {"Dual", 2, "ui_opt_dual"},
        {"Join", 3, "ui_opt_online"},   {"Host", 4, "ui_opt_online"},
        {"Local", 5, "ui_opt_local"},   {"Controls", 6, "ui_opt_controls"},
        {"Replay", 7, "ui_opt_replay"}};
    for (const SEntry& entry : kEntries)
        if (F(self, entry.flag))
            gm::Script(self, other, res::script::dp_texty_menu_add, {entry.text, 0, entry.id});
    gm::Set(self, "texty_infotext", Concat("v", gm::Get(self, "game_version").Str()));
}

// The ports and the address; passwords are never kept in the file and start empty.
void ConnectionSettings(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "texty_network_ini", "network.ini");
    // The game's default port serves both the server and the client port, with or without the
    // file.
    const Value port = gm::Get(self, "defport");
    if (gm::Call(self, other, "file_exists", {gm::Get(self, "texty_network_ini")}).Truth()) {
        gm::Call(self, other, "ini_open", {gm::Get(self, "texty_network_ini")});
        // The last argument of each read is its fallback, so a file that lacks a key still gives a
        // usable setting.
        gm::Set(self, "s_port", gm::Call(self, other, "ini_read_real", {"Server", "port", port}));
        gm::Set(self, "s_password", "");
        gm::Set(self, "c_mip",
                gm::Call(self, other, "ini_read_string", {"Client", "ip", "127.0.0.1"}));
        gm::Set(self, "c_mport", gm::Call(self, other, "ini_read_real", {"Client", "port", port}));
        gm::Set(self, "c_password", "");
        // The file is closed before the early return; the defaults below are for a missing file
        // only.
        gm::Call(self, other, "ini_close");
        return;
    }
    // These must match the fallbacks above, so that a missing file and an empty one give the same
    // settings.
    SetAll(self, {{"s_port", port},
                  {"s_password", ""},
                  {"c_mip", "127.0.0.1"},
                  {"c_mport", port},
                  {"c_password", ""}});
}

// While texty_layout_init is 1, the pictures are called for their set-up. It must go back to 0
// afterwards, or later calls would still find the flag raised.
void DevicePictures(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "texty_layout_init", 1);
    // The call in the condition does the work, so the body is empty. Types 0, 1 and 2 answer 1,
    // and type 3 answers 0 and ends the walk; a new picture in the dispatch is picked up without a
    // change here.
    for (int k = 0;
         gm::Script(self, other, res::script::dp_texty_layout_call, {k, 0, 0, -1}).Truth(); ++k) {
    }
    gm::Set(self, "texty_layout_init", 0);
}

// The options read on the way, such as maxplayers, defport, game_version, the ui_opt flags, ui_x
// and ui_y, must already be set on the controller.
VMValue* TextyInit(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    InterfaceState(self);
    PerPlayer(self);
    MainMenu(self, other);
    ConnectionSettings(self, other);
    DevicePictures(self, other);
    // No scheme is open for editing at first. The [Edit] button of the scheme list puts a row
    // number in texty_scheme and sets the group and item back to -1.
    SetAll(self, {{"texty_scheme", -1},
                  {"texty_scheme_group", -1},
                  {"texty_scheme_item", -1},
                  {"texty_scheme_layout", 0},
                  {"texty_scheme_page", 0},
                  {"texty_input_beam", ""},
                  {"texty_alpha_hover", 1},
                  {"texty_alpha_active", 0.7},
                  {"texty_alpha_inactive", 0.3}});
    // These shared looks are set after the pictures' set-up, so they win over anything it stored
    // under the same names. A negative circle script makes the gamepad picture draw its plain
    // circle, and a picture with its own head background replaces the shared head pair only while
    // it draws.
    SetAll(self, {{"texty_layout_circle_script", -1},
                  {"texty_layout_button_rect_script", -1},
                  {"texty_layout_button_rect_back", -1},
                  {"texty_layout_button_rect_pad", -1},
                  {"texty_layout_button_up_back", -1},
                  {"texty_layout_button_right_back", -1},
                  {"texty_layout_button_left_back", -1},
                  {"texty_layout_button_down_back", -1},
                  {"texty_layout_button_up_pad", 0},
                  {"texty_layout_button_right_pad", 0},
                  {"texty_layout_button_left_pad", 0},
                  {"texty_layout_button_down_pad", 0},
                  {"texty_layout_button_circle_back", -1},
                  {"texty_layout_button_round_back", -1},
                  {"texty_layout_button_round_pad", -1},
                  {"texty_layout_head_back", -1},
                  {"texty_layout_head_pad", 0}});
    // The chat's y is measured up from the bottom edge: a game height of 480 and a ui_y of 8 give
    // 472. It is worked out once here, so a later change of either does not move the chat.
    SetAll(self, {{"texty_chat_trace", 0},
                  {"texty_chat_message", ""},
                  {"texty_chat_ingame", 1},
                  {"texty_chat_lines", 0},
                  {"texty_chat_limit", 10},
                  {"texty_chat_x", gm::Get(self, "ui_x")},
                  {"texty_chat_y", gm::Minus(gm::Get(self, "game_height"), gm::Get(self, "ui_y"))},
                  {"texty_chat_halign", 0},
                  {"texty_chat_valign", 2},
                  {"texty_chat_alpha", 1},
                  {"texty_chat_fade_start", 4},
                  {"texty_chat_fade_out", 7},
                  {"texty_chat_font", -1},
                  {"texty_chat_spacing", -1},
                  {"texty_chat_format_in", "< $"},
                  {"texty_chat_format_out", "> $"},
                  {"texty_chat_format_type", "> $"},
                  {"texty_chat_open", 0},
                  {"texty_chat_draw_text", -1}});
    // With -1, dp_texty picks its page from the game state until something sets an override.
    gm::Set(self, "texty_override", -1);
    return gm::Return(result, 1);
}

// Types 0, 1 and 2 are the keyboard, gamepad and mouse pictures; any other selects none, which
// ends the callers' walk over the pictures.
VMValue* TextyLayoutCall(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                         VMValue** args) {
    // The type is the index into this table, so the order of the entries is the numbering, and the
    // upper bound tested below must follow its size.
    static constexpr int kPictures[] = {res::script::dp_texty_layout_keyboard,
                                        res::script::dp_texty_layout_gamepad,
                                        res::script::dp_texty_layout_mouse};
    const int type = Real_ToInt32(gm::ArgReal(argc, args, 0));
    if (type < 0 || type > 2) return gm::Return(result, 0);
    // The type is dropped and the other three arguments move down one place, so the set-up walk's
    // {k, 0, 0, -1} reaches the picture as 0, 0, -1.
    gm::Script(self, other, kPictures[type],
               {gm::Arg(argc, args, 1), gm::Arg(argc, args, 2), gm::Arg(argc, args, 3)});
    return gm::Return(result, 1);
}

}  // namespace

// The set-up reaches the dispatch by its script id, not by a direct C++ call.
void Textui_RegisterInit(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_init", TextyInit);
    table.AddScript("qvs_Script_dp_texty_layout_call", TextyLayoutCall);
}
