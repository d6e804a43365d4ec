// The later creatures' tests' room: fixed chance rolls, recorded hand-offs, stand-in weapons.
#include "tests/game/creatures/beasts_room.h"

#include <cmath>

#include "game/resource_index.h"

namespace game_test {

void BeastsRoom::SetUp() {
    draws_.clear();
    drawer_ = nullptr;
    StubScript("rand", [this](const SStubCall& call) {
        // With a drawer set, a roll by any other instance falls through to the real draw and
        // leaves the queue untouched.
        if (!draws_.empty() && (!drawer_ || call.self == drawer_)) {
            const double draw = draws_.front();
            draws_.pop_front();
            return draw;
        }
        // Both ends are included: for 1 to 6, random(6) gives 0 up to just under 6, and floor plus
        // low makes that 1 to 6.
        const double low = call.arguments.at(0), high = call.arguments.at(1);
        return std::floor(gm::Call(nullptr, nullptr, "random", {high - low + 1}).Real()) + low;
    });
    StubScript("scrDropItem");
    StubScript("scrPlayerDropItem");
    // The base starts the room, so the stubs are set before it and the globals after it.
    CreaturesRoom::SetUp();
    const char* const sounds[] = {"sndCavemanDie", "sndThrow", "sndMonkey", "sndSmallExplode",
                                  "sndYetiYell"};
    // Values 321 to 325 stay clear of the base room's 301 to 309, so a recorded sound names one
    // global.
    for (int k = 0; k < 5; ++k)
        gm::SetGlobal(sounds[k], 321 + k);
    for (const char* tally : {"vampires", "monkeys", "totalMonkeyKills", "mantraps", "piranhas",
                              "deadfish", "megamouths", "yetis", "yetikings", "money"})
        gm::SetGlobal(tally, 0);
    gm::SetGlobal("drawHUD", 1);
}

CObjectInstance* BeastsRoom::Weapon(float x, float y, const char* type, double damage,
                                    double puncture) {
    CObjectInstance* weapon = Create(res::object::oFrill, x, y);
    // The type is text, so it goes through gm::Set and not the numeric helper.
    gm::Set(weapon, "type", type);
    Set(weapon, "damage", damage);
    Set(weapon, "puncture", puncture);
    Set(weapon, "owner", 1);
    return weapon;
}

void BeastsRoom::Falling(CObjectInstance* player, double fallTimer) {
    Set(player, "state", 16);
    Set(player, "fallTimer", fallTimer);
    Set(player, "yVel", 5);
}

}  // namespace game_test
