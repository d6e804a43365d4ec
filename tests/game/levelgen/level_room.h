// The level generator tests' start: a level room holding an idle oGame that the scripts run
// as, blocks and doors laid by the test, the grid written and read by cell, and whole levels
// generated from a seed with a stand-in template that lays a floor, the doors and some water.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {

// A generated level of one area or feature, for suites that run one test per area.
struct SLevelArea {
    const char* name;
    int level;
    int room;
    std::vector<std::pair<const char*, double>> flags;  // what forces the area's feature
    const char* made;                                   // the global saying it was made
    double seed;
};

inline void PrintTo(const SLevelArea& c, std::ostream* out) {
    *out << c.name;
}

class LevelRoom : public RunStateRoom {
protected:
    // The room with only an idle oGame (no level is generated) and the run's globals.
    void Empty(int room = res::room::rLevel);
    CObjectInstance* Game() { return First(res::object::oGame); }
    CObjectInstance* Lay(int object, double x, double y);
    // A row of blocks from x0 to x1 inclusive.
    void Row(int object, double x0, double x1, double y);
    void Seed(double seed) { Call("random_set_seed", {seed}); }
    void SetPath(int column, int row, double code);
    double Path(int column, int row);
    void ClearPath();
    std::vector<CObjectInstance*> All(int object);
    bool AnyAt(int object, double x, double y);
    // Every instance of the room as "object x y sprite", in instance order.
    std::vector<std::string> Listing();
    // Every rand draw answers its low bound (each 1 in N holds) or its high bound (none
    // holds but 1 in 1); must come before the start.
    void RandLow();
    void RandHigh();
    // The draws of `rand` since the last block was laid, by `self` when given.
    int RandCalls(CObjectInstance* self = nullptr);
    // The stub calls since the last block was laid.
    std::vector<SStubCall> CallsSinceLaid() const;
    // Generates a level: a fresh run, the flags, the seed, then the level room entered with
    // gameStart set.
    void Generate(int level, double seed, const std::vector<std::pair<const char*, double>>& flags,
                  int room = res::room::rLevel);
    // The stand-in template in place of every area's room generator; must come before the
    // start.
    void StandInTemplates();

private:
    size_t drawMark_ = 0;  // the stub calls made by the time the last block was laid
};

}  // namespace game_test
