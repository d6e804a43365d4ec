// The tab host (dp_texty_tabs): "[Back]" over the Join and Host tabs, with their fields, their
// button and status line, and the replay browser.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::F;
using np::R;

constexpr double kAttemptLimit = 7000000, kDotPeriod = 300000;  // microseconds
constexpr int kJoinTab = 0, kHostTab = 1, kReplayTab = 2;
constexpr const char* kPortRefusal = "Ports go from 1 to 65535.";

struct SField {
    const char* caption;
    const char* format;
    const char* variable;
    bool numeric;
    bool masked;
};

constexpr SField kHostFields[] = {{"Port: ", "\\#$", "s_port", true, false},
                                  {"Password: ", "\"$\"", "s_password", false, true}};
constexpr SField kJoinFields[] = {{"IP: ", "\"$\"", "c_mip", false, false},
                                  {"Port: ", "\\#$", "c_mport", true, false},
                                  {"Password: ", "\"$\"", "c_password", false, true}};

// Where the tab's next row goes: the row pitch is "[Back]"'s height and the gap.
struct SRows {
    double x, pitch, y;
};

// The field being edited takes the typed text when the driver says so; the focus ends even
// when no field of this tab has it.
template <size_t N>
void Commit(CObjectInstance* self, CObjectInstance* other, const SField (&fields)[N]) {
    if (!F(self, "ui_unfocus")) return;
    const Value focus = gm::Get(self, "texty_focus");
    for (size_t id = 0; id < N; ++id) {
        if (!Eq(focus, Value(double(id)))) continue;
        const Value typed = gm::Get(self, "keyboard_string");
        gm::Set(self, fields[id].variable,
                fields[id].numeric
                    ? gm::Call(self, other, "round", {gm::Call(self, other, "real", {typed})})
                    : typed);
    }
    gm::Set(self, "texty_focus", -1);
}

template <size_t N>
void FieldRows(CObjectInstance* self, CObjectInstance* other, const SField (&fields)[N],
               SRows& rows) {
    for (size_t id = 0; id < N; ++id) {
        const SField& field = fields[id];
        gm::Script(self, other, res::script::dp_texty_label, {rows.x, rows.y, field.caption, 0.5});
        gm::Script(self, other, res::script::dp_texty_input,
                   {gm::Get(self, "ui_right"), rows.y, field.format, gm::Get(self, field.variable),
                    double(id), field.masked});
        rows.y += rows.pitch;
    }
}

// The engine keeps only a port's low 16 bits, so a port outside 1 ... 65535 would listen on or
// reach another one: refused here before anything is called.
bool PortInRange(CObjectInstance* self, const char* variable) {
    const double port = R(self, variable);
    if (Real_CompiledGe(port, 1) && Real_CompiledLe(port, 65535)) return true;
    gm::Set(self, "ui_error", kPortRefusal);
    return false;
}

void WritePort(CObjectInstance* self, CObjectInstance* other, const char* section,
               const char* variable) {
    gm::Script(self, other, res::script::ini_write_real_nice,
               {section, "port", gm::Get(self, variable)});
}

void HostTab(CObjectInstance* self, CObjectInstance* other, SRows& rows) {
    Commit(self, other, kHostFields);
    FieldRows(self, other, kHostFields, rows);
    if (!gm::Script(self, other, res::script::dp_texty_button, {rows.x, rows.y, "[Start server]"})
             .Truth() ||
        !PortInRange(self, "s_port"))
        return;
    if (!gm::Script(self, other, res::script::dp_host,
                    {gm::Get(self, "s_port"), gm::Get(self, "s_password")})
             .Truth()) {
        gm::Set(self, "ui_error", "Failed to start server.#Is port taken by other application?");
        return;
    }
    // What an earlier try reported is over once the server runs.
    gm::Set(self, "ui_error", "");
    gm::Call(self, other, "ini_open", {gm::Get(self, "texty_network_ini")});
    WritePort(self, other, "Server", "s_port");
    gm::Call(self, other, "ini_close");
}

void Connect(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "ui_error", "");
    if (!PortInRange(self, "c_mport")) return;
    if (!gm::Script(self, other, res::script::dp_join,
                    {gm::Get(self, "c_mip"), gm::Get(self, "c_mport"), gm::Get(self, "c_password")})
             .Truth()) {
        gm::Set(self, "ui_error", "Failed to connect.");
        return;
    }
    gm::Set(self, "texty_join_time", gm::Call(self, other, "get_timer"));
    gm::Call(self, other, "ini_open", {gm::Get(self, "texty_network_ini")});
    gm::Call(self, other, "ini_write_string", {"Client", "ip", gm::Get(self, "c_mip")});
    WritePort(self, other, "Client", "c_mport");
    gm::Call(self, other, "ini_close");
}

// A pending attempt shows its progress, rewritten every frame, until it is cancelled, times
// out or the session layer ends it.
void Attempt(CObjectInstance* self, CObjectInstance* other, const SRows& rows) {
    if (gm::Script(self, other, res::script::dp_texty_button, {rows.x, rows.y, "[Cancel]"})
            .Truth()) {
        gm::Script(self, other, res::script::dp_reset);
        gm::Set(self, "ui_error", "");
        return;
    }
    const double elapsed = gm::Call(self, other, "get_timer").Real() - R(self, "texty_join_time");
    if (Real_CompiledGt(elapsed, kAttemptLimit)) {
        gm::Script(self, other, res::script::dp_reset);
        gm::Set(self, "ui_error", "Failed to connect.");
        return;
    }
    const double dots = std::fmod(double(Real_ToInt64(elapsed) / Real_ToInt64(kDotPeriod)), 4);
    gm::Set(self, "ui_error",
            Concat("Connecting", gm::Call(self, other, "string_repeat", {".", dots})));
}

void JoinTab(CObjectInstance* self, CObjectInstance* other, SRows& rows) {
    Commit(self, other, kJoinFields);
    FieldRows(self, other, kJoinFields, rows);
    if (Real_CompiledGe(R(self, "c_msocket"), 0))
        Attempt(self, other, rows);
    else if (gm::Script(self, other, res::script::dp_texty_button, {rows.x, rows.y, "[Connect]"})
                 .Truth())
        Connect(self, other);
}

// Under the tab's button, one gap below it.
void StatusLine(CObjectInstance* self, CObjectInstance* other) {
    const Value error = gm::Get(self, "ui_error");
    if (IsEmpty(error)) return;
    gm::Script(self, other, res::script::dp_texty_label,
               {gm::Get(self, "ui_left"), R(self, "ui_bottom") + R(self, "ui_vpad"), error});
}

VMValue* TextyTabs(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const bool back = gm::Script(self, other, res::script::dp_texty_button,
                                 {gm::Get(self, "ui_x"), gm::Get(self, "ui_y"), "[Back]"})
                          .Truth();
    const bool first = !F(self, "texty_tabloaded");
    if (first) {
        gm::Set(self, "ui_error", "");
        // An attempt still pending from an earlier visit keeps its start time.
        if (Real_CompiledLt(R(self, "c_msocket"), 0)) gm::Set(self, "texty_join_time", 0);
    }
    const double pitch = (R(self, "ui_bottom") - R(self, "ui_top")) + R(self, "ui_vpad");
    SRows rows{R(self, "ui_x") + R(self, "ui_hpad"), pitch, R(self, "ui_y") + pitch};
    switch (Real_ToInt32(R(self, "texty_tab"))) {
        case kReplayTab:
            gm::Script(self, other, res::script::dp_texty_replay);
            break;
        case kHostTab:
            HostTab(self, other, rows);
            StatusLine(self, other);
            break;
        case kJoinTab:
            JoinTab(self, other, rows);
            StatusLine(self, other);
            break;
        default:
            break;
    }
    if (first) gm::Set(self, "texty_tabloaded", 1);
    if (back) gm::Set(self, "texty_tab", -1);
    return result;
}

}  // namespace

void Textui_RegisterTabs(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_tabs", TextyTabs);
}
