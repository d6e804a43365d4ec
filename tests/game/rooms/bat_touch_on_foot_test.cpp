// A real bat against the player the game itself starts: in a generated first level, a bat
// woken above the standing player takes one heart a touch, and the player's spell of
// protection passes before the next.
#include <vector>

#include "tests/game/play_driver.h"

namespace game_test {
namespace {

class PlayerDamageInPlay : public PlayDriver {
protected:
    double Life() { return gm::GlobalReal("plife", 1); }
};

TEST_F(PlayerDamageInPlay, ABatsTouchesTakeOneHeartPerInvincibleSpell) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    Tap(kReturn);
    Type("/level 1");
    Tap(kReturn);
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300));
    ASSERT_TRUE(Until([&] { return Read(Player(), "invincible") == 0; }, 120));
    // A bat hung two blocks above the player (cheats are on in a one-player game).
    const int bats = InstanceCount(res::object::oBat);
    Tap(kReturn);
    Type("/spawn bat 0 32");
    Tap(kReturn);
    ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oBat) > bats; }, 30));
    double life = Life();
    ASSERT_EQ(life, 4);
    ASSERT_EQ(Read(Player(), "invincible"), 0);
    std::vector<int> hits;
    for (int frame = 0; frame < 300 && Player() && life > 0; ++frame) {
        Step();
        const double now = Life();
        if (now != life) {
            EXPECT_EQ(life - now, 1) << "frame " << frame;
            hits.push_back(frame);
        }
        life = now;
    }
    ASSERT_GE(hits.size(), 2u) << "the bat reached the player";
    for (size_t k = 1; k < hits.size(); ++k)
        EXPECT_GE(hits[k] - hits[k - 1], 30) << "hits " << k - 1 << " and " << k;
}

}  // namespace
}  // namespace game_test
