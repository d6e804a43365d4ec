// Per-frame sampling: a local player's scheme evaluated into the frame state of one frame
// slot (button words, quantised axes and positions), or the neutral state written instead.
#include <algorithm>

#include "game/bindings/dp_access.h"
#include "game/bindings/input_language.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr int kSlots = 128;

int Column(int item, int slot) {
    return item * kSlots + slot;
}

double Quantised(CObjectInstance* dp, int player, int k) {
    const double min = gm::GetReal(dp, "pos_min", k);
    return Real_RoundHalfEven((gm::GetReal(dp, "p_pos_async", Bindings_Cell(player, k)) - min) *
                              gm::GetReal(dp, "pos_steps", k));
}

// A button cell read where it lies, where reading it would change and report nothing: the
// variable's slot marked, its array its own, the cell inside it. Null where it is to be read.
const VMValue* CellInPlace(CObjectInstance* dp, int32_t cell) {
    const VMValue* slot = gm::Peek(dp, "button");
    return slot && slot->spare == kSlotMarked ? Array_OwnedElement(*slot, cell) : nullptr;
}

VMValue* Poll(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    const int scheme = gm::Arg(argc, args, 2).Int();
    const double buttons = gm::GetReal(self, "buttons");
    // Once a whole read of a lone term has left every variable of the evaluation state
    // (input_value at 0, which mouse terms read), a button of a lone term is read without
    // writing that state, and the last one so read is read again whole before any other read
    // and at the end: every read of a step finds the devices as the one before, so the state
    // left is the one whole reads of every button leave.
    const VMValue* unpublished = nullptr;
    bool stateLeft = false;
    const auto publish = [&] {
        if (unpublished) Bindings_InputButton(self, gm::Value::Copy(unpublished));
        unpublished = nullptr;
    };
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(self, "button_cells")); ++i) {
        uint32_t word = 0;
        const int base = i * 32;
        const double n = std::min(buttons - base, 32.0);
        for (int j = 0; Real_CompiledLt(j, n); ++j) {
            const int32_t cell = Bindings_Cell(scheme, base + j);
            // A cell read in place stays there while the poll lasts: nothing in it writes the
            // array.
            const VMValue* inPlace = stateLeft ? CellInPlace(self, cell) : nullptr;
            double held = 0;
            if (inPlace && Bindings_LoneButton(self, *inPlace, &held)) {
                unpublished = inPlace;
            } else {
                publish();
                const gm::Value expression = gm::Get(self, "button", cell);
                held = Bindings_InputButton(self, expression);
                stateLeft = Bindings_IsLoneTerm(expression);
            }
            if (Value_TruthCompiled(held)) word |= 1u << j;
        }
        gm::Set(self, "f_buttons_down", double(word), Bindings_Cell(player, Column(i, slot)));
    }
    publish();
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a) {
        const double v = Bindings_InputAxis(self, gm::Get(self, "axis", Bindings_Cell(scheme, a)));
        gm::Set(self, "f_axis_value", Real_RoundHalfEven(v * gm::GetReal(self, "axis_steps", a)),
                Bindings_Cell(player, Column(a, slot)));
    }
    for (int k = 0; Real_CompiledLt(k, gm::GetReal(self, "posc")); ++k) {
        const double v =
            Bindings_InputPos(self, gm::Get(self, "pos", Bindings_Cell(scheme, k)),
                              gm::GetReal(self, "p_pos_async", Bindings_Cell(player, k)),
                              gm::GetReal(self, "pos_min", k), gm::GetReal(self, "pos_max", k));
        gm::Set(self, "p_pos_async", v, Bindings_Cell(player, k));
        gm::Set(self, "f_pos_value", Quantised(self, player, k),
                Bindings_Cell(player, Column(k, slot)));
    }
    return result;
}

// Nothing is evaluated: buttons up, axes centred, positions where the player holds them.
VMValue* Clear(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int player = gm::Arg(argc, args, 0).Int(), slot = gm::Arg(argc, args, 1).Int();
    for (int i = 0; Real_CompiledLt(i, gm::GetReal(self, "button_cells")); ++i)
        gm::Set(self, "f_buttons_down", 0.0, Bindings_Cell(player, Column(i, slot)));
    for (int a = 0; Real_CompiledLt(a, gm::GetReal(self, "axes")); ++a)
        gm::Set(self, "f_axis_value", 0.0, Bindings_Cell(player, Column(a, slot)));
    for (int k = 0; Real_CompiledLt(k, gm::GetReal(self, "posc")); ++k)
        gm::Set(self, "f_pos_value", Quantised(self, player, k),
                Bindings_Cell(player, Column(k, slot)));
    gm::Set(self, "f_text", "", Bindings_Cell(player, slot));
    return result;
}

}  // namespace

void Bindings_RegisterSampling(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_input_poll", Poll);
    table.AddScript("qvs_Script_dp_input_clear", Clear);
}
