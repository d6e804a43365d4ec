// A real bat against the player the game itself starts: in a generated first level, a bat
// woken above the standing player takes one heart a touch, and the player's spell of
// protection passes before the next.
#include "tests/game/play_driver.h"

namespace game_test {
namespace {

class PlayerDamageInPlay : public PlayDriver {
protected:
    double Life() { return gm::GlobalReal("plife", 1); }
};

TEST_F(PlayerDamageInPlay, ABatsTouchesTakeOneHeartPerInvincibleSpell) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    // A bat hung two blocks above the player (cheats are on in a one-player game).
    const auto hangBat = [&] {
        const int bats = InstanceCount(res::object::oBat);
        Say("/spawn bat 0 32");
        return Until([&] { return InstanceCount(res::object::oBat) > bats; }, 30);
    };
    // Each bat's touch watched: one heart, and only once the last touch's spell has run out.
    // Other hurts the Parts give (a knocked-out player's bounce, a fall) are not the bat's.
    int hits = 0;
    const auto batTouching = [&] {
        CObjectInstance* p = Player();
        return p && gm::Call(p, p, "distance_to_object", {res::object::oBat}).Real() <= 1;
    };
    const auto watch = [&](int frames) {
        double life = Life();
        for (int frame = 0; frame < frames && Player() && life > 0 && hits < 3; ++frame) {
            const double spell = Read(Player(), "invincible");
            Step();
            const double now = Life();
            if (now != life && batTouching()) {
                EXPECT_EQ(life - now, 1) << "frame " << frame;
                // The spell's last step is counted down in the step that lets the next touch in.
                EXPECT_LE(spell, 1) << "a touch while the last one's spell runs, frame " << frame;
                if (Player()) EXPECT_GT(Read(Player(), "invincible"), 0) << "frame " << frame;
                ++hits;
            }
            life = now;
        }
    };
    // Some levels' starts keep the bat off (rock two blocks up kills it, a ledge between
    // holds it): those are jumped again.
    for (int level = 0; level < 6 && hits < 2; ++level) {
        hits = 0;
        Say("/level 1");
        ASSERT_TRUE(Until([&] { return InstanceCount(res::object::oRoom) > 0 && Player(); }, 300));
        ASSERT_TRUE(Until([&] { return Read(Player(), "invincible") == 0; }, 120));
        if (Life() < 2 || !hangBat()) continue;
        watch(400);
    }
    EXPECT_GE(hits, 2) << "a bat reached the player twice";
}

}  // namespace
}  // namespace game_test
