// The frame input record in netplay packets: non-local buttons eight to a byte, axes and
// positions in their widths, a flags byte, the optional text and extra data; little-endian.
#include "engine/buffer/buffer.h"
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

double ButtonWord(CObjectInstance* dp, int player, int b, int slot) {
    return gm::GetReal(dp, "f_buttons_down", Bindings_Cell(player, (b / 32) * kSlots + slot));
}

VMValue* Write(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value buffer = gm::Arg(argc, args, 2);
    auto put = [&](int type, const gm::Value& v) {
        gm::Call(self, self, "buffer_write", {buffer, type, v});
    };
    int acc = 0, bit = 0;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(self, "buttons")); ++b) {
        if (Async(self, "button_async", b)) continue;
        if (bit >= 8) {
            put(eBuffer_U8, acc);
            acc = bit = 0;
        }
        if ((uint32_t(Real_ToInt64(ButtonWord(self, player, b, slot))) >> (b % 32)) & 1u)
            acc |= 1 << bit;
        ++bit;
    }
    // The last byte only when a button went into it: n buttons take ceil(n / 8) bytes, as the
    // reader takes them.
    if (bit > 0) put(eBuffer_U8, acc);
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        if (Async(self, "axis_async", a)) continue;
        const int width = FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a));
        put(width == 1 ? eBuffer_S8 : (width == 2 ? eBuffer_S16 : eBuffer_S32),
            gm::Get(self, "f_axis_value", Bindings_Cell(player, a * kSlots + slot)));
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (Async(self, "pos_async", q)) continue;
        const int width = FrameRecord_PosWidth(gm::GetReal(self, "pos_size", q));
        put(width == 1 ? eBuffer_U8 : (width == 2 ? eBuffer_U16 : eBuffer_U32),
            gm::Get(self, "f_pos_value", Bindings_Cell(player, q * kSlots + slot)));
    }
    const gm::Value text = gm::Get(self, "f_text", Bindings_Cell(player, slot));
    const gm::Value extra = gm::Get(self, "f_buffer", Bindings_Cell(player, slot));
    const bool hasText = text.IsString() && *text.Text();
    const bool hasExtra = Real_CompiledGe(extra.Real(), 0);
    put(eBuffer_U8, (hasText ? 1 : 0) + (hasExtra ? 2 : 0));
    if (hasText) put(eBuffer_String, text);
    if (hasExtra) {
        const double n = gm::GetReal(self, "f_buffer_size", Bindings_Cell(player, slot));
        put(eBuffer_U32, n);
        const double p = gm::Call(self, self, "buffer_tell", {buffer}).Real();
        gm::Call(self, self, "buffer_copy", {extra, 0.0, n, buffer, p});
        gm::Call(self, self, "buffer_seek", {buffer, kBufferSeekStart, p + n});
    }
    return result;
}

VMValue* Read(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const gm::Value buffer = gm::Arg(argc, args, 2);
    auto get = [&](int type) { return gm::Call(self, self, "buffer_read", {buffer, type}); };
    for (int w = 0; Real_CompiledLt(w, gm::GetReal(self, "button_cells")); ++w)
        gm::Set(self, "f_buttons_down", 0.0, Bindings_Cell(player, w * kSlots + slot));
    int acc = 0, bit = 8;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(self, "buttons")); ++b) {
        if (Async(self, "button_async", b)) continue;
        if (bit >= 8) {
            acc = get(eBuffer_U8).Int();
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
        const int width = FrameRecord_AxisWidth(gm::GetReal(self, "axis_steps", a));
        gm::Set(self, "f_axis_value",
                get(width == 1 ? eBuffer_S8 : (width == 2 ? eBuffer_S16 : eBuffer_S32)),
                Bindings_Cell(player, a * kSlots + slot));
    }
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q) {
        if (Async(self, "pos_async", q)) continue;
        const int width = FrameRecord_PosWidth(gm::GetReal(self, "pos_size", q));
        gm::Set(self, "f_pos_value",
                get(width == 1 ? eBuffer_U8 : (width == 2 ? eBuffer_U16 : eBuffer_U32)),
                Bindings_Cell(player, q * kSlots + slot));
    }
    const int flags = get(eBuffer_U8).Int();
    gm::Set(self, "f_text", (flags & 1) ? get(eBuffer_String) : gm::Value(""),
            Bindings_Cell(player, slot));
    double n = -1, nb = -1;
    if (flags & 2) {
        const double size = get(eBuffer_U32).Real();
        const double p = gm::Call(self, self, "buffer_tell", {buffer}).Real();
        // The size comes from the peer: one past the bytes the packet holds makes no buffer.
        if (size <= gm::Call(self, self, "buffer_get_size", {buffer}).Real() - p) {
            n = size;
            nb = gm::Script(self, self, res::script::dp_buffer_create, {n}).Real();
            gm::Call(self, self, "buffer_copy", {buffer, p, n, nb, 0.0});
            gm::Call(self, self, "buffer_seek", {buffer, kBufferSeekStart, p + n});
            gm::Script(self, self, res::script::buffer_rewind, {nb});
        }
    }
    gm::Set(self, "f_buffer", nb, Bindings_Cell(player, slot));
    gm::Set(self, "f_buffer_size", n, Bindings_Cell(player, slot));
    return result;
}

}  // namespace

int FrameRecord_AxisWidth(double steps) {
    return Real_CompiledLt(steps, 128) ? 1 : (Real_CompiledLt(steps, 32768) ? 2 : 4);
}

int FrameRecord_PosWidth(double size) {
    return Real_CompiledLt(size, 256) ? 1 : (Real_CompiledLt(size, 65536) ? 2 : 4);
}

void Bindings_RegisterNetworkRecords(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_write", Write);
    table.AddScript("qvs_Script_dp_input_read", Read);
}
