// What a player carried out of the last level comes back in its hands when oLevel starts the
// next one, chosen by the player's own number.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

class LevelPickup : public RunStateRoom {
protected:
    // rLevel with the real players, oGame and oLevel, as the level rooms place them.
    void EnterLevel(bool twoPlayers) {
        StubScript("scrHoldItem");
        StartRun([](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index == res::room::rLevel)
                    r.instances = {{16, 16, res::object::oPlayer1, 300000},
                                   {0, 0, res::object::oGame, 300001},
                                   {0, 0, res::object::oLevel, 300002}};
        });
        gm::SetGlobal("pickupItem", "Bow", 0);
        gm::SetGlobal("pickupItem", "Rope", 1);
        gm::SetGlobal("dp_single", twoPlayers ? 0 : 1);
        GoTo(res::room::rLevel);
    }
    // The item each player was handed, by its dp_index.
    std::vector<std::pair<int, std::string>> Handed() {
        std::vector<std::pair<int, std::string>> handed;
        for (const SStubCall& call : StubCalls())
            if (call.script == "scrHoldItem")
                handed.emplace_back(gm::Get(call.self, "dp_index").Int(), call.texts.at(0));
        return handed;
    }
};

TEST_F(LevelPickup, TheSinglePlayerHoldsWhatItCarriedOut) {
    EnterLevel(false);
    ASSERT_NE(First(res::object::oPlayer1), nullptr);
    EXPECT_EQ(Handed(), (std::vector<std::pair<int, std::string>>{{0, "Bow"}}));
}

TEST_F(LevelPickup, EachOfTwoPlayersGetsItsOwnItem) {
    EnterLevel(true);
    ASSERT_EQ(InstanceCount(res::object::oPlayer), 2);
    auto handed = Handed();
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (std::vector<std::pair<int, std::string>>{{0, "Bow"}, {1, "Rope"}}));
}

}  // namespace
}  // namespace game_test
