// The boss tests' room: sounds, recorded scripts, the head and loose blocks.
#include "tests/game/bosses/bosses_room.h"

#include "game/resource_index.h"

namespace game_test {

// Puts stubs in place of the scripts that boss code calls, before the base set-up runs, then
// numbers the sounds and zeroes the kill counts that the tests read back. The two helpers build on
// that room by running an object's Create and then overwriting chosen fields.
void BossesRoom::SetUp() {
    StubScript("scrCreateBlood");
    StubScript("scrPlayerHarm", [](const SStubCall&) { return 1.0; });
    StubScript("scrPlayerDropItem");
    StubScript("scrDropItem");
    StubScript("playMusic");
    StubScript("SS_IsSoundPlaying", [](const SStubCall&) { return 0.0; });
    StubScript("scrShake");
    CreaturesRoom::SetUp();
    const char* const sounds[] = {"sndAlert", "sndCavemanDie", "sndThump", "sndBigJump",
                                  "sndSlam",  "sndPsychic",    "sndFlame", "musBoss"};
    // The numbers run from 401 for sndAlert to 408 for musBoss, and tests compare against them, so
    // a reordered list breaks their expectations.
    for (int k = 0; k < 8; ++k)
        gm::SetGlobal(sounds[k], 401 + k);
    gm::SetGlobal("enemyKills", 0, 18);
    gm::SetGlobal("enemyKills", 0, 21);
    gm::SetGlobal("cavemen", 0);
    gm::SetGlobal("hawkmen", 0);
}

CObjectInstance* BossesRoom::Head(float x, float y, double status) {
    CObjectInstance* head = Create(res::object::oRorir, x, y);
    Set(head, "status", status);
    Set(head, "myGrav", 0);
    return head;
}

CObjectInstance* BossesRoom::Block(float x, float y, double scale) {
    CObjectInstance* block = Create(res::object::oBrick, x, y);
    Set(block, "image_xscale", scale);
    Set(block, "image_yscale", scale);
    return block;
}

}  // namespace game_test
