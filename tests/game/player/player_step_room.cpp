// The Step section tests' room and its recorders.
#include "tests/game/player/player_step_room.h"

#include "game/resource_index.h"

namespace game_test {
namespace {

// Kept at file level because the recorders are plain functions with no way to reach the fixture;
// SetUp empties both lists for each test.
std::vector<SHurt> g_hurts;
std::vector<SSoundLife> g_deathSounds;

// Reads the life with one argument to scrPlayerLife and writes it with two. The answer is 1 only
// for the hit that crosses zero: life 2 hurt by 3 answers 1, while a further hit on a life already
// at 0 or below answers 0.
VMValue* RecordHurt(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const gm::Value player = gm::Arg(argc, args, 0);
    const double amount = gm::ArgReal(argc, args, 1);
    g_hurts.push_back({player.Real(), amount});
    const double before = gm::Script(self, self, res::script::scrPlayerLife, {player}).Real();
    gm::Script(self, self, res::script::scrPlayerLife, {player, before - amount});
    return gm::Return(result, before > 0 && before - amount <= 0 ? 1 : 0);
}

VMValue* RecordSoundLife(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                         VMValue** args) {
    // The values fill SSoundLife by position, so their order has to match its fields.
    g_deathSounds.push_back({gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
                             gm::GetReal(self, "xVel"), gm::GetReal(self, "yVel"),
                             gm::GetReal(self, "grav"), gm::GetReal(self, "myGrav"),
                             gm::GetReal(self, "bounced"), gm::GetReal(self, "holdItem")});
    return result;
}

}  // namespace

void PlayerStepRoom::SetUp() {
    g_hurts.clear();
    g_deathSounds.clear();
}

void PlayerStepRoom::RecordHurts() {
    ReplaceScript("scrPlayerHurt", RecordHurt);
}

void PlayerStepRoom::RecordDeathSounds() {
    ReplaceScript("playSoundLife", RecordSoundLife);
}

std::vector<SHurt>& PlayerStepRoom::Hurts() {
    return g_hurts;
}

std::vector<SSoundLife>& PlayerStepRoom::DeathSounds() {
    return g_deathSounds;
}

// Bricks lie 16 apart: Floor(120, 208, 6) covers x 120 to 216.
void PlayerStepRoom::Floor(float left, float top, int count) {
    for (int k = 0; k < count; ++k)
        Create(res::object::oBrick, left + 16 * float(k), top);
}

// For (160, 200) the brick tops are at 208, from x 120 to 216. The floor is laid before the player
// is made, so its first step already finds ground.
CObjectInstance* PlayerStepRoom::StandingPlayer(float x, float y) {
    // The player's box reaches 8 pixels below its origin.
    Floor(x - 40, y + 8, 6);
    CObjectInstance* p = Player(x, y);
    Frames(1);
    return p;
}

// Returns copies, so calls made later do not show up in a list already taken.
std::vector<SStubCall> PlayerStepRoom::CallsOf(const char* script) const {
    std::vector<SStubCall> calls;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) calls.push_back(call);
    return calls;
}

}  // namespace game_test
