// The hazard, death and End Step tests' room.
#include "tests/game/player/death_step_room.h"

#include "game/resource_index.h"

namespace game_test {

// The stubs go in before the room starts, so whatever runs during the start already meets them.
// The globals follow, so these values are the last ones written.
void DeathStepRoom::StartStep() {
    for (const char* script : {"characterStepEvent", "moveTo", "scrPlayerDeathCam",
                               "scrUpdateHighscores", "stopAllMusic", "scrHoldItem"})
        StubScript(script);
    StartRoom();
    for (int k = 0; k < 12; ++k)
        gm::SetGlobal("miscDeaths", 0, k);
    gm::SetGlobal("enemyDeaths", 0, 23);
    for (int s = 0; s < 3; ++s) {
        gm::SetGlobal("hasCape", 0, s);
        gm::SetGlobal("hasJetpack", 0, s);
    }
    for (const char* name : {"hasAnkh", "favor", "mini1", "mini2", "mini3", "gameStart", "shake",
                             "graphicsHigh", "isTunnelMan", "totalChests"})
        gm::SetGlobal(name, 0);
    gm::SetGlobal("drawHUD", 1);
    // Two different numbers let a test tell by value which sound was asked for.
    gm::SetGlobal("sndTeleport", 120);
    gm::SetGlobal("sndSmallExplode", 121);
}

CObjectInstance* DeathStepRoom::Thing(int object, float x, float y) {
    CObjectInstance* thing = Create(object, x, y);
    EXPECT_NE(thing, nullptr);
    if (thing) gm::Set(thing, "image_speed", 0);
    return thing;
}

// Counts over the whole recording, so a test that repeats an action has to compare with an earlier
// count.
int DeathStepRoom::Calls(const std::string& script) const {
    int n = 0;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) ++n;
    return n;
}

}  // namespace game_test
