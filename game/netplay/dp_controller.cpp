// The netplay controller dp: its seven events, its creation and set-up with the game's hooks,
// the room speed at each room start, the interface drawing entry, the lobby start and the
// game end.
#include "game/bindings/dp_access.h"
#include "game/bindings/input_queries.h"
#include "game/netplay/netplay.h"
#include "game/netplay/replay/replay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// BeginStep looks for the release of this button on each followed slot and answers it by running
// the interface override with -2.
constexpr int kControlsButton = 14;

// The menu room gets a fixed room speed, draws the interface in the Draw event and ends BeginStep
// early; in other rooms the interface is drawn by DrawGui.
bool InMenuRoom(CObjectInstance* dp) {
    return Real_CompiledEq(R(dp, "room"), res::room::rm_dp);
}

// The script of that name, or -1 when the game has none.
int Hook(CObjectInstance* dp, const char* name) {
    // The name lookup covers assets of other kinds too, so script_exists must confirm the index
    // before it is run as a script.
    const Value index = gm::Call(dp, dp, "asset_get_index", {name});
    if (index.Real() < 0 || !gm::Call(dp, dp, "script_exists", {index}).Truth()) return -1;
    return index.Int();
}

// string_pos counts from 1 and gives 0 for no match, so a match at the very start also passes the
// test.
bool Contains(CObjectInstance* dp, const Value& text, const char* part) {
    return gm::Call(dp, dp, "string_pos", {part, text}).Real() > 0;
}

VMValue* OnCreate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // The count includes the instance being created, so 2 means a controller already existed.
    // Leaving here keeps the newcomer from creating buffers or running any set-up.
    if (gm::Call(self, self, "instance_number", {res::object::dp}).Real() >= 2) {
        Fatal(self, "Please avoid creating more than one instance of `dp`.");
        return result;
    }
    gm::Set(self, "persistent", 1);
    // Instances with a lower depth draw later, so this very low value puts the controller's
    // drawing over the game's.
    gm::Set(self, "depth", -2147483647.0);
    gm::Set(self, "data", gm::Call(self, self, "buffer_create", {1024, 0, 1}));
    gm::Set(self, "mode", 0);
    Run(self, res::script::dp_replay_oncreate);
    gm::SetGlobal("file_bin_string_buffer", gm::Call(self, self, "buffer_create", {1024, 0, 1}));
    for (const char* name : {"debug_packets", "debug_inputs", "debug_expected"})
        gm::Set(self, name, 0);
    const Value executable = gm::Call(self, self, "parameter_string", {0});
    const Value folder = gm::Get(self, "working_directory");
    // Any one of these signs is enough: the debug flag, the runner as executable, or a working
    // directory inside a Temp folder in either slash style.
    const bool development = Real_ToInt64(gm::GetReal(self, "debug_mode")) > 0 ||
                             Contains(self, executable, "Runner.exe") ||
                             Contains(self, folder, "/Temp/") || Contains(self, folder, "\\Temp\\");
    if (development) gm::Set(self, "debug_expected", 1);
    // This is only the starting value. OnSetup reads it after the game's hooks have run, so a hook
    // can still switch the copying on or off.
    gm::Set(self, "debug_copy_path", gm::Get(self, "debug_expected"));
    gm::Set(self, "c_msocket", -1);
    for (const char* name : {"chatting", "players", "physics"})
        gm::Set(self, name, 0);
    gm::Set(self, "delay", 3);
    // The speed must be taken here, before OnRoomStart replaces room_speed with a multiple of it;
    // reading it later would multiply twice.
    gm::Set(self, "framerate", gm::Get(self, "room_speed"));
    gm::Set(self, "frequency", 5);
    gm::Set(self, "deactivation_ext", 0);
    Put(self, "deactivation_instance", 0, 0);
    gm::Set(self, "deactivation_instances", 0);
    // Plain zeros are enough even for names later read by slot, such as p_active and p_local: Cell
    // answers 0 while the variable is no array.
    for (const char* name : {"p_socket", "p_active", "p_local", "p_scheme", "p_ip", "p_port",
                             "p_name", "p_rtt", "p_htt", "p_rtt_at", "p_follow"})
        gm::Set(self, name, 0);
    // 127 is one less than kRing, which leaves the low seven bits: 130 & 127 is 2. The mask and
    // the ring size have to change together.
    gm::Set(self, "f_mask", 127);
    for (const char* name : {"f_index", "f_wait", "f_ready", "f_buttons_down"})
        gm::Set(self, name, 0);
    gm::Set(self, "input_ini", "controls.ini");
    // The defaults above must be in place first, because this runs the game's hooks, which may
    // replace them. Fatal returns to its caller, so the input set-up below still runs after a
    // failed set-up.
    Run(self, res::script::dp_onsetup);
    Run(self, res::script::dp_input_oncreate);
    return result;
}

// Works in three stages: defaults, then the game's hooks, then values derived from whatever the
// hooks left. A default moved below the hooks would overwrite the game's choice.
VMValue* OnSetup(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    gm::Set(self, "defport", 5394);
    // Zero stands for "not chosen" and is resolved after the hooks have run.
    gm::Set(self, "defplayers", 0);
    gm::Set(self, "minplayers", 1);
    gm::Set(self, "maxplayers", 2);
    gm::Set(self, "maxlocal", 16);
    gm::Set(self, "schemes", 1);
    Put(self, "scheme_name", "Default", 0);
    for (const char* name : {"button", "button_name", "button_async", "buttons", "axis",
                             "axis_steps", "axis_name", "axis_async", "axes", "pos", "pos_min",
                             "pos_max", "pos_steps", "pos_start", "pos_name", "pos_async", "posc"})
        gm::Set(self, name, 0);
    gm::Set(self, "chat_key", 13);
    gm::Set(self, "chat_clipboard", 1);
    gm::Set(self, "chat_charlimit", 100);
    // In this table -1 marks a font, script, colour or padding as unset, since 0 is itself a
    // usable index, colour or distance. The tests further down and in OnDraw rely on that mark.
    const std::pair<const char*, double> interface[] = {
        {"ui_gamecursor", -2},  {"ui_script", -1},     {"ui_color", -1},    {"ui_bgalpha", 0.9},
        {"ui_font", -1},        {"ui_font_small", -1}, {"ui_active", 1},    {"ui_opt_single", 1},
        {"ui_opt_dual", 0},     {"ui_opt_online", 1},  {"ui_opt_local", 1}, {"ui_opt_empty", 0},
        {"ui_opt_controls", 1}, {"ui_opt_replay", 1},  {"ui_x", 10},        {"ui_y", 10},
        {"ui_hpad", -1},        {"ui_vpad", -1}};
    for (const auto& [name, value] : interface)
        gm::Set(self, name, value);
    gm::Set(self, "ui_bgcolor", gm::Get(self, "background_color"));
    // The size comes from the room that is current during set-up; later room starts do not update
    // it here.
    gm::Set(self, "game_width", gm::Get(self, "room_width"));
    gm::Set(self, "game_height", gm::Get(self, "room_height"));
    gm::Set(self, "ui_error", "");
    // The reset comes before the hooks so that it cannot undo anything they set.
    Run(self, res::script::dp_reset);
    // This hook is required, and without it the rest of the set-up is skipped. The dp_defcon and
    // dp_override hooks are optional and are passed over when Hook gives -1.
    const int setup = Hook(self, "dp_setup");
    if (setup < 0) {
        Fatal(self, "You are expected to define a `dp_setup` script with basic config.");
        return result;
    }
    gm::Script(self, self, setup);
    if (const int defcon = Hook(self, "dp_defcon"); defcon >= 0) gm::Script(self, self, defcon);
    Run(self, res::script::dp_onsetup_controls);
    if (F(self, "debug_copy_path")) {
        // The line starts with parameter 0, the executable, and the arguments follow it with
        // single spaces between them.
        Value line = gm::Call(self, self, "parameter_string", {0});
        const int count = gm::Call(self, self, "parameter_count").Int();
        for (int i = 1; i < count; ++i)
            line = gm::Plus(gm::Plus(line, " "), gm::Call(self, self, "parameter_string", {i}));
        gm::Call(self, self, "clipboard_set_text", {line});
    }
    // An unchosen count takes the maximum the hooks left: with maxplayers raised to 4 it becomes
    // 4. A maximum of zero or less gives 2.
    if (Real_CompiledEq(R(self, "defplayers"), 0))
        gm::Set(self, "defplayers", R(self, "maxplayers") > 0 ? R(self, "maxplayers") : 2);
    // Without a font there is nothing to measure, so fixed paddings are used. In both branches
    // only a padding still at -1 is filled in, which keeps one set by a hook.
    if (R(self, "ui_font") < 0) {
        if (Real_CompiledEq(R(self, "ui_hpad"), -1)) gm::Set(self, "ui_hpad", 5);
        if (Real_CompiledEq(R(self, "ui_vpad"), -1)) gm::Set(self, "ui_vpad", 3);
    } else {
        // The font has to be selected first, because the two measurements below use the current
        // font.
        gm::Call(self, self, "draw_set_font", {gm::Get(self, "ui_font")});
        if (Real_CompiledEq(R(self, "ui_hpad"), -1))
            gm::Set(self, "ui_hpad", gm::Call(self, self, "string_width", {"Q"}));
        // A quarter of the letter's height, with halves going to the even number: a height of 18
        // gives 4.5 and so 4, while 22 gives 5.5 and so 6.
        if (Real_CompiledEq(R(self, "ui_vpad"), -1))
            gm::Set(self, "ui_vpad",
                    Real_RoundHalfEven(gm::Call(self, self, "string_height", {"Q"}).Real() * 0.25));
    }
    // The interface script is run once here with ui_loaded at 0, which lets it tell this loading
    // call from the drawing calls OnDraw makes later with 1.
    gm::Set(self, "ui_loaded", 0);
    if (Real_CompiledEq(R(self, "ui_script"), -1))
        Run(self, res::script::dp_texty);
    else
        gm::Call(self, self, "script_execute", {gm::Get(self, "ui_script")});
    gm::Set(self, "ui_loaded", 1);
    Run(self, res::script::dp_replay_onsetup);
    // This hook runs last, so it can replace any value set above, including the derived paddings.
    if (const int override = Hook(self, "dp_override"); override >= 0)
        gm::Script(self, self, override);
    return result;
}

VMValue* OnRoomStart(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (InMenuRoom(self)) {
        gm::Set(self, "room_speed", 60);
        return result;
    }
    // The room runs several steps for each game frame: a framerate of 60 with the default
    // frequency of 5 gives 300 steps a second.
    gm::Set(self, "room_speed", R(self, "framerate") * R(self, "frequency"));
    // The wait and its reference time restart together, so waiting counted in the previous room
    // does not carry over.
    gm::Set(self, "f_wait", 0);
    gm::Set(self, "f_wait_time", gm::Call(self, self, "get_timer"));
    return result;
}

VMValue* OnDraw(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // Zero is a valid colour, so only a negative value leaves the current drawing colour as it is.
    if (R(self, "ui_color") >= 0)
        gm::Call(self, self, "draw_set_colour", {gm::Get(self, "ui_color")});
    if (!Real_CompiledEq(R(self, "ui_font"), -1))
        gm::Call(self, self, "draw_set_font", {gm::Get(self, "ui_font")});
    // Alignment is shared drawing state that other drawing code may have changed, so it is set
    // again on each draw.
    gm::Call(self, self, "draw_set_halign", {0});
    gm::Call(self, self, "draw_set_valign", {0});
    if (Real_CompiledEq(R(self, "ui_script"), -1))
        Run(self, res::script::dp_texty);
    else
        gm::Call(self, self, "script_execute", {gm::Get(self, "ui_script")});
    return result;
}

VMValue* OnLobbyStart(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const Value name = gm::Get(self, "replay_save_default");
    // Saving starts only when replay_out is not already set and the default is a non-empty string.
    // The type is tested before the text is read.
    if (!F(self, "replay_out") && name.IsString() && !name.Str().empty())
        Run(self, res::script::dp_replay_save, {name});
    return result;
}

// An open recording is finished before the session is reset.
VMValue* OnGameEnd(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    replay::FinishRecording(self);
    Run(self, res::script::dp_reset);
    return result;
}

// This event has no IsController check, because OnCreate itself refuses a second instance.
void Create(CObjectInstance* self, CObjectInstance*) {
    Run(self, res::script::dp_oncreate);
}

// A refused second instance runs none of the controller's events until the run ends.
bool IsController(CObjectInstance* self) {
    return Bindings_Dp() == self;
}

void BeginStep(CObjectInstance* self, CObjectInstance*) {
    if (!IsController(self)) return;
    Run(self, res::script::dp_onbeginstep);
    if (InMenuRoom(self)) return;
    // The followed slots and their controls button, as dp_follow_next and dp_button_released
    // give them, without their calls: the controller both find is found once, and again after
    // the interface override, which may change anything.
    CObjectInstance* dp = Bindings_Dp();
    // The search starts from -1 and continues after each slot found: with slots 0 and 2 followed
    // it gives 0, 2 and then -1, which ends the loop.
    for (double slot = FollowedAfter(dp, -1); slot >= 0; slot = FollowedAfter(dp, slot)) {
        if (Value_TruthCompiled(Bindings_ButtonReleasedOf(dp, slot, kControlsButton))) {
            Run(self, res::script::dp_texty_override, {-2});
            dp = Bindings_Dp();
        }
    }
}

void Network(CObjectInstance* self, CObjectInstance*) {
    if (!IsController(self)) return;
    Run(self, res::script::dp_onnetwork);
}
void RoomStart(CObjectInstance* self, CObjectInstance*) {
    if (!IsController(self)) return;
    Run(self, res::script::dp_onroomstart);
}
void GameEnd(CObjectInstance* self, CObjectInstance*) {
    if (!IsController(self)) return;
    Run(self, res::script::dp_ongameend);
}
// Draw and DrawGui test opposite conditions, so in any room only one of them draws the interface.
void Draw(CObjectInstance* self, CObjectInstance*) {
    if (IsController(self) && InMenuRoom(self)) Run(self, res::script::dp_ondraw);
}
void DrawGui(CObjectInstance* self, CObjectInstance*) {
    if (IsController(self) && !InMenuRoom(self)) Run(self, res::script::dp_ondraw);
}

}  // namespace

// The script entries are what the event functions reach through Run, so both sets must be
// registered for an event to arrive at its handler.
void Netplay_RegisterController(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_dp_Create_0", Create);
    table.AddEvent("qvs_Object_dp_Step_1", BeginStep);
    table.AddEvent("qvs_Object_dp_Other_68", Network);
    table.AddEvent("qvs_Object_dp_Other_4", RoomStart);
    table.AddEvent("qvs_Object_dp_Other_3", GameEnd);
    table.AddEvent("qvs_Object_dp_Draw_0", Draw);
    table.AddEvent("qvs_Object_dp_Draw_64", DrawGui);
    table.AddScript("qvs_Script_dp_oncreate", OnCreate);
    table.AddScript("qvs_Script_dp_onsetup", OnSetup);
    table.AddScript("qvs_Script_dp_onroomstart", OnRoomStart);
    table.AddScript("qvs_Script_dp_ondraw", OnDraw);
    table.AddScript("qvs_Script_dp_onlobbystart", OnLobbyStart);
    table.AddScript("qvs_Script_dp_ongameend", OnGameEnd);
}
