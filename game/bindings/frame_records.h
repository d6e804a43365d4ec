// The frame input record's layout as both of its forms share it: which definitions take part
// and the width of each value.
#pragma once

class CObjectInstance;
class CGameCodeTable;

// Bytes of a value: an axis by its steps (signed), a position by its size (unsigned).
int FrameRecord_AxisWidth(double steps);
int FrameRecord_PosWidth(double size);

void Bindings_RegisterNetworkRecords(CGameCodeTable& table);
void Bindings_RegisterReplayRecords(CGameCodeTable& table);
void Bindings_RegisterTrace(CGameCodeTable& table);
