// The lockstep: per engine step the GUI fit, the silence check, the pacing that runs a frame
// when its inputs are present and freezes the world between frames, and the frame step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/timer.h"
#include "engine/code/compiled_count.h"
#include "engine/io/io_main.h"
#include "engine/room/application_surface.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_draw.h"
#include "game/netplay/netplay.h"
#include "game/netplay/netplay_trace.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

constexpr double kSilenceShown = 5000, kSilenceDropped = 30000;  // milliseconds
// A connection that has not passed its join check in this long is closed.
constexpr double kQueueTimeout = 10'000'000;  // microseconds

// get_timer; every engine step asks it, so without the builtin table's call.
double Now(CObjectInstance* dp) {
    {
        const gm::DirectBuiltin builtin("get_timer");
        if (builtin.Bound()) return double(Timer_GetMicroseconds());
    }
    return gm::Call(dp, dp, "get_timer").Real();
}

// The application surface's place on the back buffer {left, top, right, bottom}. Every engine
// step asks it, so the builtin's query is asked without the array the table's call makes.
void AppSurfaceRect(CObjectInstance* dp, double x[4]) {
    {
        const gm::DirectBuiltin builtin("application_get_position");
        if (builtin.Bound()) {
            int r[4];
            Display_GetAppSurfaceRect(&r[0], &r[1], &r[2], &r[3]);
            for (int k = 0; k < 4; ++k)
                x[k] = r[k];
            return;
        }
    }
    const Value r = gm::Call(dp, dp, "application_get_position");
    if (r.IsArray() && r.Raw()->arr && r.Raw()->arr->rowCount > 0)
        for (int k = 0; k < 4 && k < r.Raw()->arr->rows[0].length; ++k)
            x[k] = VMValue_AsNumber(&r.Raw()->arr->rows[0].elements[k], 0.0);
}

void FitGui(CObjectInstance* dp) {
    double x[4] = {};
    AppSurfaceRect(dp, x);
    const double w = x[2] - x[0], h = x[3] - x[1];
    const double xscale = w / R(dp, "game_width"), yscale = h / R(dp, "game_height");
    // Set as the two builtins set it, without their calls through the table each step.
    {
        const gm::DirectBuiltin size("display_set_gui_size");
        if (size.Bound())
            GUI_SetSize(Real_ToInt32(w), Real_ToInt32(h));
        else
            gm::Call(dp, dp, "display_set_gui_size", {w, h});
    }
    const gm::DirectBuiltin maximise("display_set_gui_maximise");
    if (maximise.Bound())
        GUI_SetMaximise(float(xscale), float(yscale), float(x[0]), float(x[1]));
    else
        gm::Call(dp, dp, "display_set_gui_maximise", {xscale, yscale, x[0], x[1]});
}

void CheckSilence(CObjectInstance* dp) {
    const double now = Now(dp);
    for (int i = 0; Real_CompiledLt(i, R(dp, "players")); ++i) {
        if (!Flag(AtR(dp, "p_active", i)) || Flag(AtR(dp, "p_local", i))) continue;
        const double t = Millis(now - AtR(dp, "p_rtt_at", i));
        if (t < kSilenceShown) continue;
        Put(dp, "p_rtt", t, i);
        Put(dp, "p_htt", t, i);
        if (t < kSilenceDropped) continue;
        gm::Set(dp, "e_ip", At(dp, "p_ip", i));
        gm::Set(dp, "e_port", At(dp, "p_port", i));
        gm::Set(dp, "e_socket", At(dp, "p_socket", i));
        gm::Call(dp, dp, "network_destroy", {At(dp, "p_socket", i)});
        // A client that drops its silent server lets go of the connection, as at its close.
        if (Real_CompiledEq(R(dp, "mode"), 1) &&
            Real_CompiledEq(AtR(dp, "p_socket", i), R(dp, "c_msocket")))
            gm::Set(dp, "c_msocket", -1);
        Run(dp, res::script::dp_ondisconnect);
    }
    // Queued connections that never sent their join request are closed.
    if (!Real_CompiledEq(R(dp, "mode"), 2) || !F(dp, "online")) return;
    for (int k = 0; Real_CompiledLt(k, R(dp, "s_qlength"));) {
        if (now - AtR(dp, "s_qsince", k) < kQueueTimeout) {
            ++k;
            continue;
        }
        gm::Call(dp, dp, "network_destroy", {At(dp, "s_qsocket", k)});
        RemoveQueued(dp, k);
    }
}

// The ids a freeze gathers before it writes them out, kept from freeze to freeze for their
// storage.
std::vector<double>& FrozenIds() {
    static std::vector<double> ids;
    return ids;
}

bool Ready(CObjectInstance* dp) {
    const bool online = F(dp, "online");
    if (online) {
        const int j = Real_ToInt32(R(dp, "f_index") + 1) & Real_ToInt32(R(dp, "f_mask"));
        for (int i = 0; Real_CompiledLt(i, R(dp, "players")); ++i)
            if (Flag(AtR(dp, "p_active", i)) && !Flag(AtR(dp, "p_local", i)) &&
                !Flag(CellR(dp, "f_ready", i, j)))
                return false;
        return true;
    }
    if (Real_ToInt64(R(dp, "replay_in")) > 0 && Real_ToInt64(R(dp, "replay_in_paused")) > 0) {
        if (!gm::Call(dp, dp, "mouse_check_button_released", {1}).Truth()) return false;
        gm::Set(dp, "replay_in_paused", 0);
    }
    return true;
}

void CatchUp(CObjectInstance* dp) {
    const double s = 1000000 / R(dp, "room_speed");
    const double e = Now(dp) - R(dp, "f_wait_time") - R(dp, "f_wait_deficit");
    const int64_t step = Real_ToInt64(s);
    // A deficit carried from a slower speed (a replay sped up, or a room start that puts the
    // speed back) can exceed the time since the frame. Catching up never counts back: a wait
    // sent below 1 would come to 1 again and freeze the frozen world a second time, and that
    // freeze's list of instances to wake would hold none of them.
    const double n = step > 0 ? double(std::max<int64_t>(0, Real_ToInt64(e) / step)) : 0;
    gm::Set(dp, "f_wait_deficit", std::max(0.0, std::fmod(e, s)));
    gm::Set(dp, "f_wait", R(dp, "f_wait") + n);
}

VMValue* OnBeginStep(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    FitGui(self);
    const bool session = !Real_CompiledEq(R(self, "mode"), 0);
    if (session && !F(self, "replay_in")) CheckSilence(self);
    if (Real_ToInt64(R(self, "ingame")) > 0 && !Real_CompiledEq(R(self, "mode"), 0)) {
        Run(self, res::script::dp_onchatfreq);
        gm::Set(self, "f_wait", R(self, "f_wait") + 1);
        if (R(self, "f_wait") >= R(self, "frequency")) {
            if (Ready(self)) {
                gm::Set(self, "f_wait", 0);
                gm::Set(self, "f_wait_time", Now(self));
                Run(self, res::script::dp_onframe);
                Run(self, res::script::dp_instance_activate);
                Netplay_TraceFrame(self);
            } else {
                Netplay_TraceWaiting();
            }
        } else if (Real_CompiledEq(R(self, "f_wait"), 1)) {
            CatchUp(self);
            Run(self, res::script::dp_instance_deactivate);
        }
        return result;
    }
    Run(self, res::script::dp_input_onframe);
    return result;
}

VMValue* Deactivate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // A world frozen already keeps the list it was frozen with: a second list would be empty.
    if (F(self, "deactivation_ext") && R(self, "deactivation_instances") > 0) return result;
    if (F(self, "deactivation_ext")) {
        // The ids of every other instance in `with (all)` order, and the world deactivated.
        std::vector<double>& ids = FrozenIds();
        Command_FreezeAllBut(self, &ids);
        gm::SetElements(self, "deactivation_instance", ids.data(), int(ids.size()));
        gm::Set(self, "deactivation_instances", double(ids.size()));
    } else {
        gm::Call(self, self, "instance_deactivate_all", {true});
    }
    if (F(self, "physics")) gm::Call(self, self, "physics_pause_enable", {true});
    gm::Call(self, self, "draw_enable_drawevent", {false});
    // Keys and clicks of the frozen steps reach the world at its next step.
    IO_CollectEdges();
    return result;
}

// Whether the array's rows hold a run of `count` elements from index 0.
bool HoldsRun(const VMArray& array, int count) {
    for (int row = 0, left = count; left > 0; ++row, left -= ARRAY_ROW_STRIDE)
        if (row >= array.rowCount || array.rows[row].length < std::min(left, int(ARRAY_ROW_STRIDE)))
            return false;
    return true;
}

VMValue* Activate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    if (F(self, "deactivation_ext")) {
        const int count = Real_CompiledCountBelow(R(self, "deactivation_instances"));
        // The ids are read where they lie: waking changes no variable of the controller.
        const VMValue* ids = gm::Peek(self, "deactivation_instance");
        if (ids && ids->Kind() == KIND_ARRAY && ids->arr && HoldsRun(*ids->arr, count)) {
            // instance_activate_object for each id, without a builtin call apiece, a row at a
            // time (an index past a row's width lies in the next row).
            for (int row = 0, left = count; left > 0; ++row, left -= ARRAY_ROW_STRIDE) {
                const VMValue* each = ids->arr->rows[row].elements;
                const int n = std::min(left, int(ARRAY_ROW_STRIDE));
                if (!Command_ActivateEach(self, self, each, n))
                    gm::CallEach(self, self, "instance_activate_object", each, n);
            }
        } else {
            for (int k = 0; k < count; ++k)
                gm::Call(self, self, "instance_activate_object",
                         {At(self, "deactivation_instance", k)});
        }
        gm::Set(self, "deactivation_instances", 0);
    } else {
        gm::Call(self, self, "instance_activate_all");
    }
    if (F(self, "physics")) gm::Call(self, self, "physics_pause_enable", {false});
    gm::Call(self, self, "draw_enable_drawevent", {true});
    IO_ApplyCollectedEdges();
    return result;
}

bool LocalAt(CObjectInstance* dp, int i) {
    return Flag(AtR(dp, "p_active", i)) && Flag(AtR(dp, "p_local", i));
}

// The four-decimal value the game reads.
double FourDecimals(double v) {
    return Real_RoundHalfEven(v * 10000) * 0.0001;
}

void Publish(CObjectInstance* dp, int i, int now, int before) {
    for (int c = 0; Real_CompiledLt(c, R(dp, "button_cells")); ++c) {
        const int64_t d = Real_ToInt64(CellR(dp, "f_buttons_down", i, c * kRing + now));
        const int64_t l = Real_ToInt64(CellR(dp, "f_buttons_down", i, c * kRing + before));
        Put2(dp, "p_buttons_down", double(d), i, c);
        Put2(dp, "p_buttons_last", double(l), i, c);
        Put2(dp, "p_buttons_pressed", double(d & int64_t(~uint32_t(l))), i, c);
        Put2(dp, "p_buttons_released", double(l & int64_t(~uint32_t(d))), i, c);
    }
    for (int a = 0; Real_CompiledLt(a, R(dp, "axes")); ++a) {
        const double steps = AtR(dp, "axis_steps", a);
        const auto value = [&](int entry) {
            return FourDecimals(CellR(dp, "f_axis_value", i, a * kRing + entry) / steps);
        };
        Put2(dp, "p_axis_value", value(now), i, a);
        Put2(dp, "p_axis_last", value(before), i, a);
    }
    for (int p = 0; Real_CompiledLt(p, R(dp, "posc")); ++p) {
        const double min = AtR(dp, "pos_min", p), max = AtR(dp, "pos_max", p);
        const double steps = AtR(dp, "pos_steps", p);
        const auto value = [&](int entry) {
            const double v = min + CellR(dp, "f_pos_value", i, p * kRing + entry) / steps;
            return FourDecimals(std::clamp(v, min, max));
        };
        Put2(dp, "p_pos_value", value(now), i, p);
        Put2(dp, "p_pos_last", value(before), i, p);
    }
    Put(dp, "p_text", Cell(dp, "f_text", i, now), i);
    const Value buffer = Cell(dp, "f_buffer", i, now);
    Put(dp, "p_buffer", buffer, i);
    if (buffer.Real() >= 0) Run(dp, res::script::buffer_rewind, {buffer});
    Put(dp, "p_buffer_size", Cell(dp, "f_buffer_size", i, now), i);
}

void TakeQueuedBlock(CObjectInstance* dp, int i, int next) {
    const int m = Real_ToInt32(AtR(dp, "buffer_queue_length", i)) - 1;
    if (m < 0) {
        Put2(dp, "f_buffer", -1, i, next);
        Put2(dp, "f_buffer_size", -1, i, next);
        return;
    }
    Put(dp, "buffer_queue_length", m, i);
    Put2(dp, "f_buffer", Cell(dp, "buffer_queue_node", i, 0), i, next);
    Put2(dp, "f_buffer_size", Cell(dp, "buffer_queue_size", i, 0), i, next);
    for (int k = 0; k < m; ++k) {
        Put2(dp, "buffer_queue_node", Cell(dp, "buffer_queue_node", i, k + 1), i, k);
        Put2(dp, "buffer_queue_size", Cell(dp, "buffer_queue_size", i, k + 1), i, k);
    }
}

VMValue* OnFrame(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const int mask = I(self, "f_mask");
    const int q = I(self, "f_index");
    gm::Set(self, "frame", R(self, "frame") + 1);
    const bool online = F(self, "online");
    const double players = R(self, "players");
    for (int i = 0; Real_CompiledLt(i, players); ++i) {
        if (online) Put2(self, "f_ready", 0, i, q);
        const Value block = Cell(self, "f_buffer", i, q);
        if (block.Real() >= 0) {
            Run(self, res::script::dp_buffer_free, {block});
            Put2(self, "f_buffer", -1, i, q);
            Put2(self, "f_buffer_size", -1, i, q);
        }
    }
    const int index = (q + 1) & mask;
    gm::Set(self, "f_index", index);
    const int next = online ? (index + I(self, "delay")) & mask : index;
    gm::Set(self, "f_next", next);
    Run(self, res::script::dp_input_onframe);
    Run(self, res::script::dp_onchat, {next});
    for (int i = 0; Real_CompiledLt(i, players); ++i) {
        if (!LocalAt(self, i)) continue;
        if (F(self, "ui_active"))
            Run(self, res::script::dp_input_clear, {i, next});
        else
            Run(self, res::script::dp_input_poll, {i, next, At(self, "p_scheme", i)});
    }
    for (int i = 0; Real_CompiledLt(i, players); ++i)
        if (LocalAt(self, i)) TakeQueuedBlock(self, i, next);
    Run(self, res::script::dp_replay_onframe, {index, index});
    if (F(self, "debug_inputs")) {
        const Value seed = gm::Call(self, self, "random_get_seed");
        Run(self, res::script::trace,
            {gm::Plus(gm::Plus(gm::Plus("frame ", gm::Get(self, "frame").Str()), " seed "),
                      seed.Str())});
        for (int i = 0; Real_CompiledLt(i, players); ++i)
            Run(self, res::script::dp_input_trace, {i, index});
    }
    for (int i = 0; Real_CompiledLt(i, players); ++i)
        if (Flag(AtR(self, "p_active", i))) Publish(self, i, index, q);
    if (!online) return result;
    for (int i = 0; Real_CompiledLt(i, players); ++i) {
        if (!LocalAt(self, i)) continue;
        Begin(self, next);
        Write(self, kU8, i);
        Run(self, res::script::dp_input_write, {i, next, gm::Get(self, "data")});
        if (Real_CompiledEq(R(self, "mode"), 2))
            SendToClients(self);
        else
            SendTo(self, R(self, "c_msocket"));
    }
    return result;
}

}  // namespace

void Netplay_RegisterLockstep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_onbeginstep", OnBeginStep);
    table.AddScript("qvs_Script_dp_instance_deactivate", Deactivate);
    table.AddScript("qvs_Script_dp_instance_activate", Activate);
    table.AddScript("qvs_Script_dp_onframe", OnFrame);
}
