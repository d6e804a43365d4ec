// The frame input record in netplay packets: non-local buttons eight to a byte, axes and
// positions in their widths, a flags byte, the optional text and extra data; little-endian.
#include "engine/buffer/buffer.h"
#include "game/bindings/dp_access.h"
#include "game/bindings/frame_records.h"
#include "game/bindings/peer_text.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Moves one player's input for one frame slot between the controller's arrays and a packet buffer.
// Write and Read walk the same sequence: button bytes, axes, positions, a flags byte, then the
// text and extra data that the flags announce. Neither counts nor widths go into the packet, so
// both ends derive them from the controller's definitions and must hold the same ones, or the
// reader takes values from the wrong offsets. The registration at the end makes the pair callable
// from scripts.
int AxisType(CObjectInstance* dp, int a) {
    const int width = FrameRecord_AxisWidth(gm::GetReal(dp, "axis_steps", a));
    return width == 1 ? eBuffer_S8 : (width == 2 ? eBuffer_S16 : eBuffer_S32);
}

// Unsigned types, because a position is counted in steps up from pos_min. The width rule is
// strict: a pos_size of 255 still gives one byte, 256 already two.
int PosType(CObjectInstance* dp, int q) {
    const int width = FrameRecord_PosWidth(gm::GetReal(dp, "pos_size", q));
    return width == 1 ? eBuffer_U8 : (width == 2 ? eBuffer_U16 : eBuffer_U32);
}

VMValue* Write(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value buffer = gm::Arg(argc, args, 2);
    auto put = [&](int type, const gm::Value& v) {
        gm::Call(self, self, "buffer_write", {buffer, type, v});
    };
    FrameRecord_PackButtons(self, player, slot, [&](int byte) { put(eBuffer_U8, byte); });
    // The column joins definition and slot: axis 2 in slot 5 lies in column 2 * 128 + 5 = 261 of
    // the player's row.
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a)
        if (!FrameRecord_LocalOnly(self, "axis_async", a))
            put(AxisType(self, a),
                gm::Get(self, "f_axis_value", Bindings_Cell(player, a * kFrameSlots + slot)));
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q)
        if (!FrameRecord_LocalOnly(self, "pos_async", q))
            put(PosType(self, q),
                gm::Get(self, "f_pos_value", Bindings_Cell(player, q * kFrameSlots + slot)));
    gm::Value text, extra;
    // Fills text and extra along with the flags, so the byte written and the data after it come
    // from the same cells.
    const int flags = FrameRecord_Flags(self, player, slot, &text, &extra);
    put(eBuffer_U8, flags);
    if (flags & 1) put(eBuffer_String, text);
    if (flags & 2) {
        const double n = gm::GetReal(self, "f_buffer_size", Bindings_Cell(player, slot));
        put(eBuffer_U32, n);
        const double p = gm::Call(self, self, "buffer_tell", {buffer}).Real();
        gm::Call(self, self, "buffer_copy", {extra, 0.0, n, buffer, p});
        // buffer_copy works on offsets and does not move the write position, so the seek does:
        // with p = 20 and n = 5 the next write lands at 25 and not on the copied bytes.
        gm::Call(self, self, "buffer_seek", {buffer, kBufferSeekStart, p + n});
    }
    return result;
}

VMValue* Read(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value buffer = gm::Arg(argc, args, 2);
    auto get = [&](int type) { return gm::Call(self, self, "buffer_read", {buffer, type}); };
    FrameRecord_UnpackButtons(self, player, slot, [&] { return get(eBuffer_U8).Int(); });
    // The order and the skip rule must stay those of Write, since nothing in the packet tells one
    // value from the next.
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a)
        if (!FrameRecord_LocalOnly(self, "axis_async", a))
            gm::Set(self, "f_axis_value", get(AxisType(self, a)),
                    Bindings_Cell(player, a * kFrameSlots + slot));
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q)
        if (!FrameRecord_LocalOnly(self, "pos_async", q))
            gm::Set(self, "f_pos_value", get(PosType(self, q)),
                    Bindings_Cell(player, q * kFrameSlots + slot));
    const int flags = get(eBuffer_U8).Int();
    // Peer text passes through the character limit before it is stored. With flag 1 clear the
    // empty text is stored, so a line left in the slot is replaced.
    const gm::Value text =
        (flags & 1) ? PeerText_Bound(get(eBuffer_String), gm::GetReal(self, "chat_charlimit"),
                                     "chat line of a frame")
                    : gm::Value("");
    gm::Set(self, "f_text", text, Bindings_Cell(player, slot));
    // Both stay -1 unless a buffer is made; FrameRecord_Flags takes a handle below 0 as no extra
    // data.
    double n = -1, nb = -1;
    if (flags & 2) {
        const double size = get(eBuffer_U32).Real();
        const double p = gm::Call(self, self, "buffer_tell", {buffer}).Real();
        // The size comes from the peer: one beyond the bytes the packet holds makes no buffer.
        if (size <= gm::Call(self, self, "buffer_get_size", {buffer}).Real() - p) {
            n = size;
            nb = gm::Script(self, self, res::script::dp_buffer_create, {n}).Real();
            gm::Call(self, self, "buffer_copy", {buffer, p, n, nb, 0.0});
            gm::Call(self, self, "buffer_seek", {buffer, kBufferSeekStart, p + n});
            gm::Script(self, self, res::script::buffer_rewind, {nb});
        }
    }
    FrameRecord_StoreExtra(self, player, slot, nb, n);
    return result;
}

}  // namespace

void Bindings_RegisterNetworkRecords(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_write", Write);
    table.AddScript("qvs_Script_dp_input_read", Read);
}
