// The netplay buffer scripts the frame records use: rewinding, a hexadecimal dump, and the
// controller's pool of reusable grow buffers.
#include <algorithm>

#include "engine/buffer/buffer.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

VMValue* BufferRewind(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    gm::Call(self, other, "buffer_seek", {gm::Arg(argc, args, 0), kBufferSeekStart, 0});
    return result;
}

// Two upper-case digits and a space per byte; the position is put back.
VMValue* BufferHex(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const gm::Value buffer = gm::Arg(argc, args, 0);
    const gm::Value at = gm::Call(self, other, "buffer_tell", {buffer});
    const int count = gm::Arg(argc, args, 1).Int();
    std::string dump;
    for (int k = 0; k < count; ++k) {
        const int v = gm::Call(self, other, "buffer_read", {buffer, eBuffer_U8}).Int();
        for (int d : {(v >> 4) & 15, v & 15})
            dump += char(d < 10 ? 48 + d : 55 + d);
        dump += ' ';
    }
    gm::Call(self, other, "buffer_seek", {buffer, kBufferSeekStart, at});
    return gm::Return(result, dump);
}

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
        if (Real_CompiledGt(length, 0)) {
            gm::Set(dp, "buffer_cache_length", length - 1);
            buffer = gm::GetReal(dp, "buffer_cache_node", Real_ToInt32(length - 1));
            if (Real_CompiledLt(gm::Call(dp, dp, "buffer_get_size", {buffer}).Real(), size))
                gm::Call(dp, dp, "buffer_resize", {buffer, size});
        } else {
            buffer = NewBuffer(size);
        }
        gm::Call(dp, dp, "buffer_seek", {buffer, kBufferSeekStart, 0});
        return false;  // the one controller
    });
    if (!found) buffer = NewBuffer(size);
    return gm::Return(result, buffer);
}

VMValue* DpBufferFree(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    const double length = gm::GetReal(self, "buffer_cache_length");
    gm::Set(self, "buffer_cache_node", gm::Arg(argc, args, 0), Real_ToInt32(length));
    gm::Set(self, "buffer_cache_length", length + 1);
    return result;
}

}  // namespace

void Netplay_RegisterBuffers(CGameCodeTable& table) {
    table.AddScript("qvs_Script_buffer_rewind", BufferRewind);
    table.AddScript("qvs_Script_buffer_hex", BufferHex);
    table.AddScript("qvs_Script_dp_buffer_create", DpBufferCreate);
    table.AddScript("qvs_Script_dp_buffer_free", DpBufferFree);
}
