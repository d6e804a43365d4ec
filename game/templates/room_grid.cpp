// scrGetRoomX, scrGetRoomY: the column and row of the 4 x 5 grid of 160 x 128 cells that
// holds a room position.
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The offset from the grid's corner is truncated first, then divided toward zero, so a
// position just left of or above the grid still counts as the first cell.
double Cell(double position, double size, double last) {
    const double cell = std::trunc(std::trunc(position - 16) / size);
    return std::fmin(std::fmax(cell, 0), last);
}

VMValue* ScrGetRoomX(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    return gm::Return(result, Cell(gm::ArgReal(argc, args, 0), 160, 3));
}

VMValue* ScrGetRoomY(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    return gm::Return(result, Cell(gm::ArgReal(argc, args, 0), 128, 4));
}

}  // namespace

void Templates_RegisterRoomGrid(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGetRoomX", ScrGetRoomX);
    table.AddScript("qvs_Script_scrGetRoomY", ScrGetRoomY);
}
