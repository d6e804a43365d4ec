// The input trace line of one player in one frame slot: the slot in hexadecimal, the player,
// every button word, axis and position, the text and the extra data's bytes.
#include "game/bindings/dp_access.h"
#include "game/bindings/frame_records.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Builds one line of text from a player's recorded input and passes it to the game's trace script.
// Trace takes the player and the slot, then walks the controller's record arrays in a fixed order,
// finding each entry through Bindings_Cell. It only reads the records, and leaves out text and
// extra data when there are none.
constexpr char kDigits[] = "0123456789ABCDEF";

// Takes digits from the low end and puts each in front, so the width is fixed: 5 in two digits
// gives "05", and 0x123 in two gives "23", its higher digits dropped.
std::string Hex(uint64_t v, int digits) {
    std::string s;
    for (int k = 0; k < digits; ++k, v /= 16)
        s.insert(s.begin(), kDigits[v % 16]);
    return s;
}

VMValue* Trace(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const gm::Value playerValue = gm::Arg(argc, args, 0);
    const int player = playerValue.Int(), slot = gm::Arg(argc, args, 1).Int();
    // Only the printed slot is cut to its low byte, so slot 300 shows as 2C; the lookups below use
    // the full number.
    std::string line = "f" + Hex(uint64_t(slot) & 0xFF, 2) + " P" + playerValue.Str();
    for (int w = 0; Real_CompiledLt(w, gm::GetReal(self, "button_cells")); ++w) {
        // Each word owns a run of kFrameSlots cells, so word 2 of slot 5 is cell 2 * kFrameSlots +
        // 5. Axes and positions are laid out alike.
        const double word =
            gm::GetReal(self, "f_buttons_down", Bindings_Cell(player, w * kFrameSlots + slot));
        line += " b" + Hex(uint64_t(Real_ToInt64(word)), 8);
    }
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a)
        line += " a" + gm::Value(a).Str() + "=" +
                gm::Get(self, "f_axis_value", Bindings_Cell(player, a * kFrameSlots + slot)).Str();
    for (int q = 0; Real_CompiledLt(q, gm::GetReal(self, "posc")); ++q)
        line += " p" + gm::Value(q).Str() + "=" +
                gm::Get(self, "f_pos_value", Bindings_Cell(player, q * kFrameSlots + slot)).Str();
    const gm::Value text = gm::Get(self, "f_text", Bindings_Cell(player, slot));
    // The type is checked before the characters are touched; an empty text adds nothing, not even
    // quotes.
    if (text.IsString() && *text.Text()) line += " \"" + std::string(text.Text()) + "\"";
    const gm::Value extra = gm::Get(self, "f_buffer", Bindings_Cell(player, slot));
    // Handle 0 counts as a buffer; a negative one means no extra data.
    if (Real_CompiledGe(extra.Real(), 0)) {
        const gm::Value size = gm::Get(self, "f_buffer_size", Bindings_Cell(player, slot));
        line += "[" + size.Str() + "][" +
                gm::Script(self, self, res::script::buffer_hex, {extra, size}).Str() + "]";
    }
    gm::Script(self, self, res::script::trace, {line});
    return result;
}

}  // namespace

void Bindings_RegisterTrace(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_trace", Trace);
}
