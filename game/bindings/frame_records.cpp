// What both forms of the frame input record share: the local-only rule, the packing of the
// button bits, the flags byte and the extra data's cells.
#include "game/bindings/frame_records.h"

#include "game/bindings/dp_access.h"
#include "game/shared/runtime.h"

namespace {

// Holds the rules on which the network and replay forms must agree, so that writer and reader
// reach the same bytes from the controller's definitions. Buttons pass through put and take
// callbacks, which keep the bit packing apart from where the bytes go. The player is the row of a
// cell, item and slot together its column. A button word holds 32 buttons: button 40 in slot 3 is
// bit 8 of word 1, column 131.
int Column(int item, int slot) {
    return item * kFrameSlots + slot;
}

}  // namespace

bool FrameRecord_LocalOnly(CObjectInstance* dp, gm::Name flags, int k) {
    return Real_CompiledGt(gm::GetReal(dp, flags, k), 0.5);
}

void FrameRecord_PackButtons(CObjectInstance* dp, int player, int slot,
                             const std::function<void(int byte)>& put) {
    // bit counts the buttons packed, not b, so a skipped button leaves no gap: with button 1
    // local-only, button 2 goes into bit 1.
    int acc = 0, bit = 0;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(dp, "buttons")); ++b) {
        if (FrameRecord_LocalOnly(dp, "button_async", b)) continue;
        if (bit >= 8) {
            put(acc);
            acc = bit = 0;
        }
        const double word =
            gm::GetReal(dp, "f_buttons_down", Bindings_Cell(player, Column(b / 32, slot)));
        // A word with bit 31 set is above the int32 range, hence the way through int64.
        if ((uint32_t(Real_ToInt64(word)) >> (b % 32)) & 1u) acc |= 1 << bit;
        ++bit;
    }
    // The last byte only when a button went into it, so the reader consumes every byte.
    if (bit > 0) put(acc);
}

void FrameRecord_UnpackButtons(CObjectInstance* dp, int player, int slot,
                               const std::function<int()>& take) {
    // The loop below only adds bits, so old ones must go first. Local-only buttons therefore read
    // as up.
    for (int w = 0; Real_CompiledLt(w, gm::GetReal(dp, "button_cells")); ++w)
        gm::Set(dp, "f_buttons_down", 0.0, Bindings_Cell(player, Column(w, slot)));
    // Starting at 8 makes the first non-local button take a byte; with no such button none is
    // taken, as none was written.
    int acc = 0, bit = 8;
    for (int b = 0; Real_CompiledLt(b, gm::GetReal(dp, "buttons")); ++b) {
        if (FrameRecord_LocalOnly(dp, "button_async", b)) continue;
        if (bit >= 8) {
            acc = take();
            bit = 0;
        }
        if ((acc >> bit) & 1) {
            const int cell = Bindings_Cell(player, Column(b / 32, slot));
            const uint32_t word = uint32_t(Real_ToInt64(gm::GetReal(dp, "f_buttons_down", cell)));
            gm::Set(dp, "f_buttons_down", double(word | (1u << (b % 32))), cell);
        }
        ++bit;
    }
}

int FrameRecord_Flags(CObjectInstance* dp, int player, int slot, gm::Value* text,
                      gm::Value* extra) {
    *text = gm::Get(dp, "f_text", Bindings_Cell(player, slot));
    *extra = gm::Get(dp, "f_buffer", Bindings_Cell(player, slot));
    const bool hasText = text->IsString() && *text->Text();
    // An empty text counts as none. Text and buffer together give 3.
    return (hasText ? 1 : 0) + (Real_CompiledGe(extra->Real(), 0) ? 2 : 0);
}

void FrameRecord_StoreExtra(CObjectInstance* dp, int player, int slot, double buffer, double size) {
    gm::Set(dp, "f_buffer", buffer, Bindings_Cell(player, slot));
    gm::Set(dp, "f_buffer_size", size, Bindings_Cell(player, slot));
}

// Values run to both signs, so 127 steps fit a signed byte and 128 need two.
int FrameRecord_AxisWidth(double steps) {
    return Real_CompiledLt(steps, 128) ? 1 : (Real_CompiledLt(steps, 32768) ? 2 : 4);
}

int FrameRecord_PosWidth(double size) {
    return Real_CompiledLt(size, 256) ? 1 : (Real_CompiledLt(size, 65536) ? 2 : 4);
}
