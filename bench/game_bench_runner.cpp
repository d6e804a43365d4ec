// Runs of generated levels for the game benchmarks.
#include "bench/game_bench_runner.h"

#include "engine/run/game_loop.h"
#include "game/resource_index.h"

namespace bench_game {

void CGameRun::Pace(bool on) {
    g_GameLoop.frameSleep = on;
}

void CGameRun::NewRun(double seed) {
    CallScript("scrClearGlobals", Dp());
    Call("random_set_seed", {seed});
}

int CGameRun::EnterLevel(int level) {
    SetGlobal("currLevel", level);
    SetGlobal("lake", 0);
    // A player slower than 20 s on the last level may meet a dark level.
    SetGlobal("noDarkLevel", level <= 1 ? 1 : 0);
    int room = res::room::rLevel;
    if (level >= 5 && level <= 8 && GetGlobalReal("genBlackMarket") == 0) {
        if (CallScript("rand", Dp(), {1, GetGlobalReal("probLake")}) == 1) {
            SetGlobal("lake", 1);
            room = res::room::rLevel3;
        }
    } else if (level >= 9 && level <= 12) {
        room = res::room::rLevel2;
    } else if (level == 16) {
        room = res::room::rRorir;
    }
    SetGlobal("gameStart", 1);
    GoTo(room);
    return room;
}

}  // namespace bench_game
