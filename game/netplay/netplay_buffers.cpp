// The netplay buffer scripts: rewinding, a hexadecimal dump, integer widths, sending a packet
// to one socket or to every client, the controller's pool of reusable grow buffers and the
// game's per-frame custom data queue.
#include <algorithm>

#include "engine/buffer/buffer.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* BufferRewind(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    // Only the position moves; the bytes stay, and the next write goes over them from the start.
    gm::Call(self, other, "buffer_seek", {gm::Arg(argc, args, 0), kBufferSeekStart, 0});
    return result;
}

// Two upper-case digits and a space per byte; the position is put back.
VMValue* BufferHex(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const gm::Value buffer = gm::Arg(argc, args, 0);
    // The dump begins at the current position, not at the start of the buffer, so a caller that
    // wants the whole packet must rewind first.
    const gm::Value at = gm::Call(self, other, "buffer_tell", {buffer});
    const int count = gm::Arg(argc, args, 1).Int();
    std::string dump;
    for (int k = 0; k < count; ++k) {
        const int v = gm::Call(self, other, "buffer_read", {buffer, eBuffer_U8}).Int();
        // 48 is the code of '0', and 55 + 10 is 65, the code of 'A'. The byte 175 splits into 10
        // and 15 and becomes "AF".
        for (int d : {(v >> 4) & 15, v & 15})
            dump += char(d < 10 ? 48 + d : 55 + d);
        dump += ' ';
    }
    gm::Call(self, other, "buffer_seek", {buffer, kBufferSeekStart, at});
    return gm::Return(result, dump);
}

// Small requests are rounded up to 1024 bytes, so a pooled buffer suits most later uses without a
// resize. The grow kind lets writes run past that size, and an alignment of 1 adds no padding
// between fields.
double NewBuffer(double size) {
    return gm::Call(nullptr, nullptr, "buffer_create",
                    {std::max(size, 1024.0), double(eBufferKind_Grow), 1})
        .Real();
}

// The most recently pooled buffer, grown to the size when smaller, else a new one.
VMValue* DpBufferCreate(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                        VMValue** args) {
    const double size = gm::ArgReal(argc, args, 0);
    bool found = false;
    double buffer = -1;
    gm::With(res::object::dp, nullptr, nullptr, [&](CObjectInstance* dp, CObjectInstance*) {
        found = true;
        const double length = gm::GetReal(dp, "buffer_cache_length");
        // The pool is a stack: with a length of 3, entry 2 is taken and the length becomes 2. The
        // old handle stays in its cell but no longer counts, and the next free overwrites it.
        if (Real_CompiledGt(length, 0)) {
            gm::Set(dp, "buffer_cache_length", length - 1);
            buffer = gm::GetReal(dp, "buffer_cache_node", Real_ToInt32(length - 1));
            // A pooled buffer is only ever enlarged here; a larger one keeps its size.
            if (Real_CompiledLt(gm::Call(dp, dp, "buffer_get_size", {buffer}).Real(), size))
                gm::Call(dp, dp, "buffer_resize", {buffer, size});
        } else {
            buffer = NewBuffer(size);
        }
        // A pooled buffer still has the position its last user left, so it is rewound. Its old
        // bytes are not cleared.
        gm::Call(dp, dp, "buffer_seek", {buffer, kBufferSeekStart, 0});
        return false;  // the one controller
    });
    // Without a controller there is no pool to look in, yet the caller still gets a usable buffer.
    if (!found) buffer = NewBuffer(size);
    return gm::Return(result, buffer);
}

VMValue* DpBufferFree(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    // The buffer is not destroyed but pushed on the pool of the calling instance, which must
    // therefore be the controller. With a length of 2 it goes to entry 2 and the length becomes 3.
    // A handle must be given back once only, since two entries would hand the same buffer to two
    // users.
    const double length = gm::GetReal(self, "buffer_cache_length");
    gm::Set(self, "buffer_cache_node", gm::Arg(argc, args, 0), Real_ToInt32(length));
    gm::Set(self, "buffer_cache_length", length + 1);
    return result;
}

// The width of the smallest signed integer of 1, 2 or 4 bytes that holds the value.
VMValue* BufferIsize(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    // The limits are those of two's complement: 127 and -128 take one byte, 128 and -129 take two,
    // and 32768 takes four. Nothing wider is offered, so the value has to fit 32 bits.
    const double v = gm::ArgReal(argc, args, 0);
    const double width = v >= 0 ? (v < 128     ? 1
                                   : v < 32768 ? 2
                                               : 4)
                                : (v >= -128     ? 1
                                   : v >= -32768 ? 2
                                                 : 4);
    return gm::Return(result, width);
}

// The buffer's bytes up to its position as one packet; traced when debug_packets is set.
VMValue* BufferSend(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const gm::Value buffer = gm::Arg(argc, args, 0), socket = gm::Arg(argc, args, 1);
    // The position serves as the packet's length, so the buffer must have been written from its
    // start and left at the end of the last field.
    const gm::Value size = gm::Call(self, other, "buffer_tell", {buffer});
    CObjectInstance* dp = Bindings_Dp();
    if (!dp || !np::F(dp, "debug_packets")) {
        gm::Call(self, other, "network_send_packet", {socket, buffer, size});
        return result;
    }
    // The dump reads from the current position, so it needs a rewind; otherwise it would start
    // past the packet's last byte.
    gm::Call(self, other, "buffer_seek", {buffer, kBufferSeekStart, 0});
    const gm::Value dump = gm::Script(self, other, res::script::buffer_hex, {buffer, size});
    // The dump leaves the position at the start. Moving it back to the end matters to
    // DpPacketSend, which passes the same buffer on for the next connection and has its length
    // measured again.
    gm::Call(self, other, "buffer_seek", {buffer, kBufferSeekStart, size});
    // The builtin answers the number of bytes sent, or a negative number on failure, which picks
    // the wording of the trace.
    const double sent = gm::Call(self, other, "network_send_packet", {socket, buffer, size}).Real();
    gm::Script(self, other, res::script::trace,
               {gm::Plus(sent > 0 ? "Sent " : "Failed to send ", dump)});
    return result;
}

VMValue* DpPacketSend(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const gm::Value buffer = gm::Arg(argc, args, 0);
    // The connection count is read again on each pass, so the loop follows a change made while
    // sending. A failed send does not stop the others, and the answer is 0 either way.
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(self, "s_connections")); ++i)
        gm::Script(self, other, res::script::buffer_send, {buffer, np::At(self, "s_consocket", i)});
    return gm::Return(result, 0);
}

// Queues a copy of the first bytes of the buffer for a local player's next free frame.
VMValue* DpBufferSend(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    if (!dp) return result;
    const double p = gm::ArgReal(argc, args, 0);
    // The range is tested first, so p_active is never read with a slot that this session does not
    // have.
    if (!np::SlotInRange(dp, p) || !np::Flag(np::AtR(dp, "p_active", Real_ToInt32(p)))) {
        np::Fatal(dp, "Can't send messages on behalf of inactive players.");
        return result;
    }
    const int slot = Real_ToInt32(p);
    if (!np::Flag(np::AtR(dp, "p_local", slot))) {
        np::Fatal(dp, "Can't send messages on behalf of remote players.");
        return result;
    }
    const gm::Value source = gm::Arg(argc, args, 1);
    // Without a third argument the length is what has been written so far, taken from the source's
    // position.
    const double n =
        argc > 2 ? gm::ArgReal(argc, args, 2) : gm::Call(dp, dp, "buffer_tell", {source}).Real();
    // The bytes go into a buffer from the pool, so the caller may reuse or free its own buffer as
    // soon as this returns.
    const gm::Value copy = np::Run(dp, res::script::dp_buffer_create, {n});
    gm::Call(dp, dp, "buffer_copy", {source, 0, n, copy, 0});
    // Each slot has its own row in the queue: when slot 1 already holds 2 blocks, the new one goes
    // to row 1, column 2, and the length becomes 3. The handle and its size share the same cell
    // position and must stay paired.
    const int k = Real_ToInt32(np::AtR(dp, "buffer_queue_length", slot));
    np::Put(dp, "buffer_queue_length", k + 1, slot);
    np::Put2(dp, "buffer_queue_node", copy, slot, k);
    np::Put2(dp, "buffer_queue_size", n, slot, k);
    return result;
}

// The block of the running frame (or its size) for the player; -1 out of range.
template <bool kSize>
VMValue* DpBufferOf(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    if (!dp) return result;
    const double p = gm::ArgReal(argc, args, 0);
    // The -1 sets a bad slot apart from a valid slot whose cell was never written, which reads as
    // 0.
    if (!np::SlotInRange(dp, p)) return gm::Return(result, -1);
    return gm::Return(result, np::At(dp, kSize ? "p_buffer_size" : "p_buffer", Real_ToInt32(p)));
}

}  // namespace

// Some of these handlers call each other by script number, as BufferSend does for the dump and
// DpPacketSend for each send, so their entries have to stay registered together.
void Netplay_RegisterBuffers(CGameCodeTable& table) {
    table.AddScript("qvs_Script_buffer_rewind", BufferRewind);
    table.AddScript("qvs_Script_buffer_hex", BufferHex);
    table.AddScript("qvs_Script_dp_buffer_create", DpBufferCreate);
    table.AddScript("qvs_Script_dp_buffer_free", DpBufferFree);
    table.AddScript("qvs_Script_buffer_isize", BufferIsize);
    table.AddScript("qvs_Script_buffer_send", BufferSend);
    table.AddScript("qvs_Script_dp_packet_send", DpPacketSend);
    table.AddScript("qvs_Script_dp_buffer_send", DpBufferSend);
    table.AddScript("qvs_Script_dp_buffer_get", DpBufferOf<false>);
    table.AddScript("qvs_Script_dp_buffer_size", DpBufferOf<true>);
}
