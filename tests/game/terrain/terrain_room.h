// The terrain tests' room: the stand-in dp and oGlobals in a room of the test's own, or in a
// real room emptied for the test, one 320 x 240 view; the run globals the terrain reads; the
// scripts the terrain calls recorded, and rand answered by the test when it asks.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {

class TerrainRoom : public GameHarness {
protected:
    // Starts in a new room of that size, or in the real room given, emptied of its instances
    // and creation code and sized so. playSoundAt, scrPlayerDropItem, scrGenerateItem and
    // scrShopkeeperAnger are recorded, and rand too (drawing as the game does unless told).
    void StartRoom(int room = -1, int width = 320, int height = 240);
    // rand answers these in turn, then what the answer function gives, else the game's draw.
    void Draws(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    std::function<double(double low, double high)> randAnswer;

    void Destroy(CObjectInstance* instance);
    bool Exists(CObjectInstance* instance);
    // The instances of the object and its descendants.
    std::vector<CObjectInstance*> All(int object);
    // The calls a recording stub saw, in order.
    std::vector<SStubCall> CallsOf(const char* script) const;
    // A 16 x 16 tile at (x, y); whether a tile of that depth covers the point.
    void AddTile(double x, double y, double depth);
    bool TileAt(double depth, double x, double y);
    std::string Text(CObjectInstance* instance, const char* name);

private:
    std::deque<double> draws_;
};

}  // namespace game_test
