// The frame input record in replay files: the network record's fields and widths through the
// one-byte file builtins and the replay's byte scripts, big-endian, with no 4-byte axis.
#include "game/bindings/dp_access.h"
#include "game/bindings/frame_records.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Saves and restores one player's frame slot at the current position of a binary file. WriteBin
// and ReadBin mirror each other step by step: packed buttons, axes, positions, flags, then the
// optional text and extra data. The file holds no widths or counts for the definitions; both sides
// take them from the controller, so a replay reads back correctly only under the definitions it
// was recorded with. An axis that needs four bytes ends in show_error on either side.
VMValue* WriteBin(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value file = gm::Arg(argc, args, 2);
    auto byte = [&](const gm::Value& v) { gm::Call(self, self, "file_bin_write_byte", {file, v}); };
    // Signed and wider values go through a script that takes the file and the value; plain bytes
    // use the builtin above directly.
    auto script = [&](int index, const gm::Value& v) { gm::Script(self, self, index, {file, v}); };
    FrameRecord_PackButtons(self, player, slot, [&](int b) { byte(b); });
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        if (FrameRecord_LocalOnly(self, "axis_async", a)) continue;
        const gm::Value v =
            gm::Get(self, "f_axis_value", Bindings_Cell(player, a * kFrameSlots + slot));
        // The steps decide the form: 100 gives a signed byte, 1000 a signed 16-bit value, 32768 or
        // more the error branch.
        switch (FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a))) {
            case 1:
                script(res::script::file_bin_write_s8, v);
                break;
            case 2:
                script(res::script::file_bin_write_s16, v);
                break;
            default:
                // No bytes are written for this axis. The true argument makes show_error abort the
                // game, so play does not go on with a record that lacks a value.
                gm::Call(self, self, "show_error",
                         {"file_bin_write_s32 is not implemented.", true});
        }
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (FrameRecord_LocalOnly(self, "pos_async", q)) continue;
        const gm::Value v =
            gm::Get(self, "f_pos_value", Bindings_Cell(player, q * kFrameSlots + slot));
        // Positions have a form for all three widths, so the default here writes four bytes where
        // the axes stop with an error.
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
    gm::Value text, extra;
    const int flags = FrameRecord_Flags(self, player, slot, &text, &extra);
    byte(flags);
    if (flags & 1) script(res::script::file_bin_write_string, text);
    if (flags & 2) {
        const double n = gm::GetReal(self, "f_buffer_size", Bindings_Cell(player, slot));
        script(res::script::file_bin_write_u32, n);
        // The bytes are read from the buffer's own position, which may lie anywhere after earlier
        // use. The network form copies by offset and needs no rewind.
        gm::Script(self, self, res::script::buffer_rewind, {extra});
        for (int k = 0; Real_CompiledLt(k, n); ++k)
            byte(gm::Call(self, self, "buffer_read", {extra, 1}));
    }
    return result;
}

// The file must stand at the first byte of a record. The fields are then taken in the order
// WriteBin put them.
VMValue* ReadBin(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value file = gm::Arg(argc, args, 2);
    auto byte = [&] { return gm::Call(self, self, "file_bin_read_byte", {file}); };
    auto script = [&](int index) { return gm::Script(self, self, index, {file}); };
    FrameRecord_UnpackButtons(self, player, slot, [&] { return byte().Int(); });
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        if (FrameRecord_LocalOnly(self, "axis_async", a)) continue;
        const int cell = Bindings_Cell(player, a * kFrameSlots + slot);
        switch (FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a))) {
            case 1:
                gm::Set(self, "f_axis_value", script(res::script::file_bin_read_s8), cell);
                break;
            case 2:
                gm::Set(self, "f_axis_value", script(res::script::file_bin_read_s16), cell);
                break;
            default:
                // No bytes are taken and f_axis_value keeps what the cell held.
                gm::Call(self, self, "show_error", {"file_bin_read_s32 is not implemented.", true});
        }
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (FrameRecord_LocalOnly(self, "pos_async", q)) continue;
        const int width = FrameRecord_PosWidth(gm::GetReal(self, "pos_size", q));
        gm::Set(self, "f_pos_value",
                width == 1 ? byte()
                           : script(width == 2 ? res::script::file_bin_read_u16
                                               : res::script::file_bin_read_u32),
                Bindings_Cell(player, q * kFrameSlots + slot));
    }
    const int flags = byte().Int();
    // The cell is set in both cases, so a record without text clears what the slot held before.
    gm::Set(self, "f_text", (flags & 1) ? script(res::script::file_bin_read_string) : gm::Value(""),
            Bindings_Cell(player, slot));
    double n = -1, nb = -1;
    if (flags & 2) {
        const double size = script(res::script::file_bin_read_u32).Real();
        // Measured after the size field has been read, so only the bytes behind it count: in a
        // file of 1000 bytes with the position at 990, a size of 10 is accepted and 12 is not.
        const double left = gm::Call(self, self, "file_bin_size", {file}).Real() -
                            gm::Call(self, self, "file_bin_position", {file}).Real();
        // The size comes from the file: one beyond the bytes left in it makes no buffer.
        if (size <= left) {
            n = size;
            nb = gm::Script(self, self, res::script::dp_buffer_create, {n}).Real();
            // Two rewinds with different ends: this one makes the writes begin at the buffer's
            // start, the one after the loop lets the next reader begin there.
            gm::Script(self, self, res::script::buffer_rewind, {nb});
            for (int k = 0; Real_CompiledLt(k, n); ++k)
                gm::Call(self, self, "buffer_write", {nb, 1, byte()});
            gm::Script(self, self, res::script::buffer_rewind, {nb});
        }
    }
    // Runs on every path, with -1 and -1 where no buffer was made, so the slot does not keep an
    // earlier handle.
    FrameRecord_StoreExtra(self, player, slot, nb, n);
    return result;
}

}  // namespace

void Bindings_RegisterReplayRecords(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_write_bin", WriteBin);
    table.AddScript("qvs_Script_dp_input_read_bin", ReadBin);
}
