// The Step section tests' room.
#include "tests/game/player/player_step_room.h"

#include "game/resource_index.h"

namespace game_test {

void PlayerStepRoom::Floor(float left, float top, int count) {
    for (int k = 0; k < count; ++k)
        Create(res::object::oBrick, left + 16 * float(k), top);
}

CObjectInstance* PlayerStepRoom::StandingPlayer(float x, float y) {
    // The player's box reaches 8 pixels below its origin.
    Floor(x - 40, y + 8, 6);
    CObjectInstance* p = Player(x, y);
    Frames(1);
    return p;
}

std::vector<SStubCall> PlayerStepRoom::CallsOf(const char* script) const {
    std::vector<SStubCall> calls;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) calls.push_back(call);
    return calls;
}

}  // namespace game_test
