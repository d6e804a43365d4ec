// The level generator tests' room, grid access, listings and the stand-in template.
#include "tests/game/levelgen/level_room.h"

#include <algorithm>

#include "engine/code/vm_array.h"
#include "game/shared/runtime.h"

namespace game_test {
namespace {

using namespace res::object;

double Cell(CObjectInstance* marker, const char* axis) {
    return gm::GetReal(marker, axis);
}

// A floor along the bottom row of the cell, the entrance above it in the start cell and the
// exit in the end cell, and a pool of water with a surface in every side room.
VMValue* StandInTemplate(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // The running instance's position is the cell's top left corner, and everything laid below is
    // an offset from it.
    const double x = Cell(self, "x"), y = Cell(self, "y");
    const int column = int(gm::Script(self, self, res::script::scrGetRoomX, {x}).Real());
    const int row = int(gm::Script(self, self, res::script::scrGetRoomY, {y}).Real());
    const double code = gm::GlobalReal("roomPath", column * ARRAY_ROW_STRIDE + row);
    // Any levelType other than 1, 2 or 3 falls through to brick, 0 included.
    const int floor = Real_ToInt32(gm::GlobalReal("levelType")) == 2   ? oIce
                      : Real_ToInt32(gm::GlobalReal("levelType")) == 3 ? oTemple
                      : Real_ToInt32(gm::GlobalReal("levelType")) == 1 ? oLush
                                                                       : oBrick;
    // Ten blocks, at x + 0 to x + 144, fill a cell 160 wide. With code 2 the blocks at 64 and 80
    // are skipped, which leaves a gap of 32.
    for (double i = 0; i < 160; i += 16) {
        if (code == 2 && i >= 64 && i < 96) continue;  // a hole to drop through
        gm::Call(self, self, "instance_create", {x + i, y + 112, floor});
    }
    // Only two blocks come of this, at 32 and 80, since 128 already ends the loop.
    for (double i = 32; i < 128; i += 48)
        gm::Call(self, self, "instance_create", {x + i, y + 64, oBlock});
    if (column == int(gm::GlobalReal("startRoomX")) && row == int(gm::GlobalReal("startRoomY")))
        gm::Call(self, self, "instance_create", {x + 16, y + 96, oEntrance});
    if (column == int(gm::GlobalReal("endRoomX")) && row == int(gm::GlobalReal("endRoomY"))) {
        // instance_create answers an id as a number, so the instance is looked up before its
        // fields can be set.
        const double exit =
            gm::Call(self, self, "instance_create", {x + 128, y + 96, oExit}).Real();
        gm::Set(gm::Instance(Real_ToInt32(exit)), "type", "Exit");
    }
    if (code == 0)
        for (double i = 48; i < 112; i += 16) {
            const double w =
                gm::Call(self, self, "instance_create", {x + i, y + 96, oWater}).Real();
            CObjectInstance* water = gm::Instance(Real_ToInt32(w));
            gm::Set(water, "type", "Water");
            gm::Set(water, "sprite_index", res::sprite::sWater);
        }
    return result;
}

}  // namespace

void LevelRoom::Empty(int room) {
    StartIn(room, std::vector<SPackInstance>{{0, 0, oGame, 300000}});
    ASSERT_NE(Game(), nullptr);
    ClearPath();
}

// Lay every block before running the script under test: each call moves the mark, and draws made
// earlier drop out of RandCalls and CallsSinceLaid.
CObjectInstance* LevelRoom::Lay(int object, double x, double y) {
    CObjectInstance* laid = Create(object, float(x), float(y));
    // What the laid block's own Create draws is not the generator's.
    drawMark_ = StubCalls().size();
    return laid;
}

void LevelRoom::Row(int object, double x0, double x1, double y) {
    for (double x = x0; x <= x1; x += 16)
        Lay(object, x, y);
}

void LevelRoom::SetPath(int column, int row, double code) {
    gm::SetGlobal("roomPath", code, column * ARRAY_ROW_STRIDE + row);
}

double LevelRoom::Path(int column, int row) {
    return gm::GlobalReal("roomPath", column * ARRAY_ROW_STRIDE + row);
}

// Clears five rows, not four, because a lake level also writes row 4.
void LevelRoom::ClearPath() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            SetPath(i, j, 0);
}

std::vector<CObjectInstance*> LevelRoom::All(int object) {
    std::vector<CObjectInstance*> out;
    const int count = InstanceCount(object);
    for (int k = 0; k < count; ++k)
        out.push_back(
            gm::Instance(int32_t(CallReal("instance_find", {double(object), double(k)}))));
    return out;
}

// Compares positions exactly, so an instance half a pixel off does not count.
bool LevelRoom::AnyAt(int object, double x, double y) {
    for (CObjectInstance* i : All(object))
        if (GetReal(i, "x") == x && GetReal(i, "y") == y) return true;
    return false;
}

std::vector<std::string> LevelRoom::Listing() {
    std::vector<std::string> out;
    // -3 is GameMaker's keyword for all objects.
    for (CObjectInstance* i : All(-3))
        out.push_back(std::to_string(int(GetReal(i, "object_index"))) + " " +
                      std::to_string(GetReal(i, "x")) + " " + std::to_string(GetReal(i, "y")) +
                      " " + std::to_string(int(GetReal(i, "sprite_index"))));
    return out;
}

void LevelRoom::RandLow() {
    StubScript("rand", [](const SStubCall& c) { return c.arguments.at(0); });
}

void LevelRoom::RandHigh() {
    StubScript("rand", [](const SStubCall& c) { return c.arguments.at(1); });
}

std::vector<SStubCall> LevelRoom::CallsSinceLaid() const {
    // The clamp keeps the start within the list if it is now shorter than the mark; the result is
    // then empty.
    return {StubCalls().begin() + std::ptrdiff_t(std::min(drawMark_, StubCalls().size())),
            StubCalls().end()};
}

int LevelRoom::RandCalls(CObjectInstance* self) {
    const auto from = StubCalls().begin() + std::ptrdiff_t(std::min(drawMark_, StubCalls().size()));
    return int(std::count_if(from, StubCalls().end(), [&](const SStubCall& c) {
        return c.script == "rand" && (!self || c.self == self);
    }));
}

void LevelRoom::Generate(int level, double seed,
                         const std::vector<std::pair<const char*, double>>& flags, int room) {
    StartRun();
    SetGlobal("currLevel", level);
    for (const auto& [name, value] : flags)
        SetGlobal(name, value);
    // Seeded after the run's start and the flags, so that random draws made there cannot shift the
    // level.
    Seed(seed);
    SetGlobal("gameStart", 1);
    GoTo(room);
}

// One function can serve all seven scripts because it picks its floor block from levelType itself.
void LevelRoom::StandInTemplates() {
    for (const char* name : {"scrRoomGen", "scrRoomGen2", "scrRoomGenMarket", "scrRoomGen3",
                             "scrRoomGenYeti", "scrRoomGen4", "scrRoomGen5"})
        ReplaceScript(name, StandInTemplate);
}

}  // namespace game_test
