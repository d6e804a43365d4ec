// The player's melee attack (wind-up and strike objects by weapon and facing, the whips'
// clean-up) and opening containers with up and attack.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

using namespace res::object;
namespace spr = res::sprite;

class PlayerCombat : public PlayerRoom {
protected:
    void Start() {
        for (const char* script :
             {"scrUseWhip", "scrChestOpen", "scrCrateOpen", "scrPlayerDropItem"})
            StubScript(script, [this](const SStubCall& call) {
                return call.script == "scrChestOpen" ? chestOpens_ : 0.0;
            });
        StartRoom();
        gm::SetGlobal("isTunnelMan", 0);
        gm::SetGlobal("totalChests", 0);
    }
    // What scrUseWhip was asked for since the last look: object, sprite and sound per call.
    std::vector<std::vector<double>> Uses() {
        std::vector<std::vector<double>> uses;
        for (size_t k = seen_; k < StubCalls().size(); ++k)
            if (StubCalls()[k].script == "scrUseWhip") {
                const std::vector<double>& a = StubCalls()[k].arguments;
                uses.push_back({a.at(0), a.at(1), a.at(2), a.at(3)});
            }
        seen_ = StubCalls().size();
        return uses;
    }
    void Attack(CObjectInstance* p, double frame) {
        gm::Set(p, "sprite_index", gm::GetReal(p, "sprAttack"));
        gm::Set(p, "image_index", frame);
        Run("scrPlayerCombat", p);
    }
    CObjectInstance* Holding(CObjectInstance* p, const char* type) {
        CObjectInstance* item = Create(oFrill, 0, 0);
        gm::Set(item, "type", type);
        gm::Set(p, "holdItem", gm::Id(item));
        return item;
    }
    std::vector<std::string> Called() const {
        std::vector<std::string> names;
        for (const SStubCall& call : StubCalls())
            names.push_back(call.script);
        return names;
    }

    double chestOpens_ = 1;
    size_t seen_ = 0;
};

TEST_F(PlayerCombat, TheWindUpAndStrikeFollowTheWeaponAndTheStartingFacing) {
    Start();
    CObjectInstance* p = Player(100, 100);
    gm::Set(p, "whipping", 1);
    gm::Set(p, "facing", gm::GetReal(p, "RIGHT"));
    Attack(p, 0);
    EXPECT_EQ(Uses(), (std::vector<std::vector<double>>{{1, oWhipPre, spr::sWhipPreR, 0}}));
    // Turning once past frame 1 keeps the strike to the right; frames 2 to 4 make nothing.
    gm::Set(p, "facing", gm::GetReal(p, "LEFT"));
    Attack(p, 3);
    EXPECT_TRUE(Uses().empty());
    Attack(p, 5);
    EXPECT_EQ(Uses(), (std::vector<std::vector<double>>{{1, oWhip, spr::sWhipRight, 1}}));

    Holding(p, "Machete");
    Attack(p, 0.5);  // turns left now
    Attack(p, 4.5);
    EXPECT_EQ(Uses(), (std::vector<std::vector<double>>{{-1, oMachetePre, spr::sMachetePreL, 0},
                                                        {-1, oSlash, spr::sSlashLeft, 1}}));
    Holding(p, "Pistol");
    Attack(p, 0);
    Attack(p, 5);
    EXPECT_TRUE(Uses().empty());

    gm::Set(p, "holdItem", 0);
    gm::SetGlobal("isTunnelMan", 1);
    Attack(p, 0);
    EXPECT_EQ(Uses(), (std::vector<std::vector<double>>{{-1, oMattockPre, spr::sMattockPreL, 0}}));
    // A wind-up of that kind already owned is not made again.
    gm::Set(Create(oMattockPre, 100, 100), "owner", 1);
    Attack(p, 1);
    EXPECT_TRUE(Uses().empty());
}

TEST_F(PlayerCombat, WithoutAnAttackThePlayersOwnWhipsGo) {
    Start();
    CObjectInstance* p = Player(100, 100);
    gm::Set(p, "whipping", 0);
    // The strikes and wind-ups of the other weapons descend from the whip's, so they go too.
    for (int object : {oWhip, oWhipPre, oSlash, oMachetePre})
        gm::Set(Create(object, 100, 100), "owner", 1);
    gm::Set(Create(oWhip, 100, 100), "owner", 2);
    Run("scrPlayerCombat", p);
    EXPECT_EQ(InstanceCount(oWhip), 1);
    EXPECT_EQ(InstanceCount(oWhipPre), 0);
    EXPECT_EQ(InstanceCount(oSlash), 0);
    EXPECT_EQ(gm::GetReal(First(oWhip), "owner"), 2);
}

TEST_F(PlayerCombat, UpAndAttackOpensAChestOrTheCrateInTheHands) {
    Start();
    GoTo(res::room::rLevel);
    CObjectInstance* p = Player(100, 100);
    CObjectInstance* chest = Create(oChest, 100, 100);
    CObjectInstance* crate = Create(oCrate, 100, 100);
    gm::Set(p, "kUp", 1);
    gm::Set(p, "kAttackPressed", 1);
    // An open chest is still counted and leaves the press to the crate, held in the hands.
    chestOpens_ = 0;
    gm::Set(p, "holdItem", gm::Id(crate));
    Run("scrPlayerContainers", p);
    EXPECT_EQ(gm::GlobalReal("totalChests"), 1);
    EXPECT_EQ(gm::GetReal(p, "kAttackPressed"), 0);
    const std::vector<std::string> order = Called();
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
              (std::vector<std::string>{"scrChestOpen", "scrPlayerDropItem", "scrCrateOpen"}));
    EXPECT_EQ(StubCalls().back().arguments.at(0), gm::Id(crate));

    // A chest that opens takes the press: the crate stays shut.
    chestOpens_ = 1;
    gm::Set(p, "kAttackPressed", 1);
    const size_t calls = StubCalls().size();
    Run("scrPlayerContainers", p);
    EXPECT_EQ(StubCalls().size(), calls + 1);
    EXPECT_EQ(StubCalls().back().arguments.at(0), gm::Id(chest));
    EXPECT_EQ(gm::GetReal(p, "kAttackPressed"), 0);

    gm::Set(p, "kUp", 0.9);  // an operand of `and`: truncated, not enough
    gm::Set(p, "kAttackPressed", 1);
    Run("scrPlayerContainers", p);
    EXPECT_EQ(StubCalls().size(), calls + 1);
    EXPECT_EQ(gm::GlobalReal("totalChests"), 2);
}

}  // namespace
}  // namespace game_test
