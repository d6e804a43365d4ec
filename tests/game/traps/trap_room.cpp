// The traps' test room, answered draws, cells and world step.
#include "tests/game/traps/trap_room.h"

#include <cmath>

#include "game/resource_index.h"

namespace game_test {

namespace {

// Sets up the game that the trap tests run in and supplies their building and stepping helpers.
// StartRoom edits the object table and replaces rand before the base room starts, then fills in
// the sound globals. The function here takes the place of the arrow's user event and only leaves a
// mark on the arrow, so a test can tell that the event ran.
void ArrowUserEvent(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "oriented", 1);
}

}  // namespace

void TrapRoom::StartRoom() {
    const int user = AddEvent("test_oArrow_Other_10", ArrowUserEvent);
    // Copied first because the next assignment overwrites the member. Calling the old edit through
    // the member would make the new one call itself. A fixture's own edit, set before StartRoom,
    // therefore still runs, after the arrow's event is added.
    const std::function<void(SPackGame&)> more = editFeatures;
    editFeatures = [user, more](SPackGame& game) {
        game.objects[size_t(res::object::oArrow)].events.push_back({7, 10, user});
        if (more) more(game);
    };
    StubScript("rand", [this](const SStubCall& call) {
        // A queued answer is returned as given, without regard to the range asked for.
        if (!draws_.empty()) {
            const double draw = draws_.front();
            draws_.pop_front();
            return draw;
        }
        const double low = call.arguments.at(0), high = call.arguments.at(1);
        // Both ends can come up: for 0 and 8, random(9) stays below 9 and floor gives 0 to 8.
        return std::floor(gm::Call(nullptr, nullptr, "random", {high - low + 1}).Real()) + low;
    });
    FeaturesRoom::StartRoom();
    gm::SetGlobal("sndThump", kSndThump);
    gm::SetGlobal("sndArrowTrap", kSndArrowTrap);
    gm::SetGlobal("sndCrunch", kSndCrunch);
    gm::SetGlobal("sndBoing", kSndBoing);
    gm::SetGlobal("dp_single", 1);
}

void TrapRoom::Cells(float left, float top, std::initializer_list<const char*> rows) {
    float y = top;
    for (const char* row : rows) {
        float x = left;
        for (const char* cell = row; *cell; ++cell, x += 16)
            if (*cell == '#') Create(res::object::oBrick, x, y);
        y += 16;
    }
}

void TrapRoom::WorldFrames(int count) {
    for (int k = 0; k < count; ++k) {
        Frames(1);
        CallScript("gameStepEvent", self_);
    }
}

void TrapRoom::ClearAway(std::initializer_list<int> objects) {
    // Kept so that a test's own setting survives the clearing.
    const double clean = GetGlobalReal("cleanSolids");
    SetGlobal("cleanSolids", 1);
    for (int object : objects)
        Each(object, [&](CObjectInstance* gone) { Destroy(gone); });
    SetGlobal("cleanSolids", clean);
    Frames(1);
}

std::vector<SStubCall> TrapRoom::CallsOf(const char* script) const {
    std::vector<SStubCall> calls;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) calls.push_back(call);
    return calls;
}

}  // namespace game_test
