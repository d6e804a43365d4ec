// The frame input record in replay files: the network record's fields and widths through the
// one-byte file builtins and the replay's byte scripts, big-endian, with no 4-byte axis.
#include "game/bindings/dp_access.h"
#include "game/bindings/frame_records.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr int kSlots = 128;

bool Async(CObjectInstance* dp, const char* flags, int k) {
    return Real_CompiledGt(gm::GetReal(dp, flags, k), 0.5);
}

VMValue* WriteBin(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value file = gm::Arg(argc, args, 2);
    auto byte = [&](const gm::Value& v) { gm::Call(self, self, "file_bin_write_byte", {file, v}); };
    auto script = [&](int index, const gm::Value& v) { gm::Script(self, self, index, {file, v}); };
    int acc = 0, bit = 0;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(self, "buttons")); ++b) {
        if (Async(self, "button_async", b)) continue;
        if (bit >= 8) {
            byte(acc);
            acc = bit = 0;
        }
        const double word =
            gm::GetReal(self, "f_buttons_down", Bindings_Cell(player, (b / 32) * kSlots + slot));
        if ((uint32_t(Real_ToInt64(word)) >> (b % 32)) & 1u) acc |= 1 << bit;
        ++bit;
    }
    if (bit > 0) byte(acc);  // ceil(n / 8) bytes, as the reader takes them
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        if (Async(self, "axis_async", a)) continue;
        const gm::Value v = gm::Get(self, "f_axis_value", Bindings_Cell(player, a * kSlots + slot));
        switch (FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a))) {
            case 1:
                script(res::script::file_bin_write_s8, v);
                break;
            case 2:
                script(res::script::file_bin_write_s16, v);
                break;
            default:
                gm::Call(self, self, "show_error",
                         {"file_bin_write_s32 is not implemented.", true});
        }
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (Async(self, "pos_async", q)) continue;
        const gm::Value v = gm::Get(self, "f_pos_value", Bindings_Cell(player, q * kSlots + slot));
        switch (FrameRecord_PosWidth(gm::GetReal(self, "pos_size", q))) {
            case 1:
                byte(v);
                break;
            case 2:
                script(res::script::file_bin_write_u16, v);
                break;
            default:
                script(res::script::file_bin_write_u32, v);
        }
    }
    const gm::Value text = gm::Get(self, "f_text", Bindings_Cell(player, slot));
    const gm::Value extra = gm::Get(self, "f_buffer", Bindings_Cell(player, slot));
    const bool hasText = text.IsString() && *text.Text();
    const bool hasExtra = Real_CompiledGe(extra.Real(), 0);
    byte((hasText ? 1 : 0) + (hasExtra ? 2 : 0));
    if (hasText) script(res::script::file_bin_write_string, text);
    if (hasExtra) {
        const double n = gm::GetReal(self, "f_buffer_size", Bindings_Cell(player, slot));
        script(res::script::file_bin_write_u32, n);
        gm::Script(self, self, res::script::buffer_rewind, {extra});
        for (int k = 0; Real_CompiledLt(k, n); ++k)
            byte(gm::Call(self, self, "buffer_read", {extra, 1}));
    }
    return result;
}

VMValue* ReadBin(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value file = gm::Arg(argc, args, 2);
    auto byte = [&] { return gm::Call(self, self, "file_bin_read_byte", {file}); };
    auto script = [&](int index) { return gm::Script(self, self, index, {file}); };
    for (int w = 0; Real_CompiledLt(w, gm::GetReal(self, "button_cells")); ++w)
        gm::Set(self, "f_buttons_down", 0.0, Bindings_Cell(player, w * kSlots + slot));
    int acc = 0, bit = 8;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(self, "buttons")); ++b) {
        if (Async(self, "button_async", b)) continue;
        if (bit >= 8) {
            acc = byte().Int();
            bit = 0;
        }
        if ((acc >> bit) & 1) {
            const int cell = Bindings_Cell(player, (b / 32) * kSlots + slot);
            const uint32_t word = uint32_t(Real_ToInt64(gm::GetReal(self, "f_buttons_down", cell)));
            gm::Set(self, "f_buttons_down", double(word | (1u << (b % 32))), cell);
        }
        ++bit;
    }
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        if (Async(self, "axis_async", a)) continue;
        const int cell = Bindings_Cell(player, a * kSlots + slot);
        switch (FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a))) {
            case 1:
                gm::Set(self, "f_axis_value", script(res::script::file_bin_read_s8), cell);
                break;
            case 2:
                gm::Set(self, "f_axis_value", script(res::script::file_bin_read_s16), cell);
                break;
            default:
                gm::Call(self, self, "show_error", {"file_bin_read_s32 is not implemented.", true});
        }
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (Async(self, "pos_async", q)) continue;
        const int width = FrameRecord_PosWidth(gm::GetReal(self, "pos_size", q));
        gm::Set(self, "f_pos_value",
                width == 1 ? byte()
                           : script(width == 2 ? res::script::file_bin_read_u16
                                               : res::script::file_bin_read_u32),
                Bindings_Cell(player, q * kSlots + slot));
    }
    const int flags = byte().Int();
    gm::Set(self, "f_text", (flags & 1) ? script(res::script::file_bin_read_string) : gm::Value(""),
            Bindings_Cell(player, slot));
    double n = -1, nb = -1;
    if (flags & 2) {
        const double size = script(res::script::file_bin_read_u32).Real();
        const double left = gm::Call(self, self, "file_bin_size", {file}).Real() -
                            gm::Call(self, self, "file_bin_position", {file}).Real();
        // The size comes from the file: one past the bytes left in it makes no buffer.
        if (size <= left) {
            n = size;
            nb = gm::Script(self, self, res::script::dp_buffer_create, {n}).Real();
            gm::Script(self, self, res::script::buffer_rewind, {nb});
            for (int k = 0; Real_CompiledLt(k, n); ++k)
                gm::Call(self, self, "buffer_write", {nb, 1, byte()});
            gm::Script(self, self, res::script::buffer_rewind, {nb});
        }
    }
    gm::Set(self, "f_buffer", nb, Bindings_Cell(player, slot));
    gm::Set(self, "f_buffer_size", n, Bindings_Cell(player, slot));
    return result;
}

}  // namespace

void Bindings_RegisterReplayRecords(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_write_bin", WriteBin);
    table.AddScript("qvs_Script_dp_input_read_bin", ReadBin);
}
