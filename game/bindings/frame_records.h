// The frame input record's layout as both of its forms share it: which definitions take part
// and the width of each value.
#pragma once

#include <functional>

#include "game/shared/runtime.h"

class CGameCodeTable;

inline constexpr int kFrameSlots = 128;

// A local-only definition (flag above 0.5) stays out of the record. The flags' array is named
// at the caller's site, which resolves it once.
bool FrameRecord_LocalOnly(CObjectInstance* dp, gm::Name flags, int k);
// The non-local buttons of the slot, eight to a byte from the lowest bit: n buttons give
// ceil(n / 8) bytes, on both sides.
void FrameRecord_PackButtons(CObjectInstance* dp, int player, int slot,
                             const std::function<void(int byte)>& put);
// Clears the slot's button words, then sets the bits from the bytes taken as needed.
void FrameRecord_UnpackButtons(CObjectInstance* dp, int player, int slot,
                               const std::function<int()>& take);
// The flags byte: 1 a text follows, 2 extra data follows; text and buffer as the slot holds
// them.
int FrameRecord_Flags(CObjectInstance* dp, int player, int slot, gm::Value* text, gm::Value* extra);
// Stores the extra data the reader made (-1 and -1 for none).
void FrameRecord_StoreExtra(CObjectInstance* dp, int player, int slot, double buffer, double size);

// Bytes of a value: an axis by its steps (signed), a position by its size (unsigned).
int FrameRecord_AxisWidth(double steps);
int FrameRecord_PosWidth(double size);

void Bindings_RegisterNetworkRecords(CGameCodeTable& table);
void Bindings_RegisterReplayRecords(CGameCodeTable& table);
void Bindings_RegisterTrace(CGameCodeTable& table);
