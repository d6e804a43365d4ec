// Level-grid scripts the shared scripts call, standing in until the level generator package
// replaces them: a room position's column and row of the 4 x 5 grid of 160 x 128 cells.
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

double Cell(double position, double size, double last) {
    return std::fmin(std::fmax(std::floor((position - 16) / size), 0), last);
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

void Levelgen_RegisterStubsShared(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGetRoomX", ScrGetRoomX);
    table.AddScript("qvs_Script_scrGetRoomY", ScrGetRoomY);
}
