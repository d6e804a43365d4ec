// The tests and steps the area passes of the entity placement share: the start room, open
// space below, seam columns, the entrance's distance, altars, shops, side traps, spear traps.
#pragma once

#include "game/levelgen/levelgen.h"

namespace lg {

// The cell above the block lies in the entrance's room cell.
bool StartRoom(Inst* block);
// Two free cells below, clear of the room's last rows; the mines also want no creature there.
bool OpenBelow(Inst* block, bool noEnemy);
// The first and last tile columns on either side of the inner cell borders.
bool SeamColumn(double x);
double EntranceDistance(Inst* block);
bool FarFromEntrance(Inst* block);
bool IsAltar(Inst* block);
bool InShop(Inst* block);
double RoomX(Inst* block, double x);
double RoomY(Inst* block, double y);
// An arrow trap in place of a block with a wall on one side and two open cells on the other.
void SideTrap(Inst* block);
// A spear trap's two parts in place of the block and the cell above; the block leaves clean.
void SpearTrap(Inst* block);
void Treasure(Inst* block, Inst* game);

void LushSteps(Inst* game);
void IceSteps(Inst* game);
void TempleSteps(Inst* game);

}  // namespace lg
