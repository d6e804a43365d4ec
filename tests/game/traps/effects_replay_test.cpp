// Determinism: the same scene of blasts, debris and shots played twice from the same seed
// gives the same state, frame by frame.
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

class EffectsReplay : public EffectsRoom {
protected:
    EffectsReplay() { controller = EController::kStandIn; }
    // A blast among a creature, bombs, rocks and a brick, with web shots, flies and a laser.
    std::vector<double> Play() {
        VMValue seed = Call("random_set_seed", {12345});
        VMValue_Free(&seed);
        Cells(64, 160, {"##########"});
        Creature(oEnemy, 100, 110, "Snake", 100);
        Thing(oBomb, 120, 120, "Bomb");
        Thing(oRock, 90, 125, "Rock");
        Create(oExplosion, 110, 125);
        for (int k = 0; k < 4; ++k) {
            Create(oBlood, 150 + 4 * k, 100);
            Create(oFlame, 180 + 4 * k, 100);
            Create(oWebBall, 220, 80 + 4 * k);
        }
        Create(oFly, 60, 120);
        Create(oLaser, 100, 20);
        std::vector<double> digest;
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            double sum = InstanceCount(kTargetAll);
            gm::With(kTargetAll, self_, self_, [&](CObjectInstance* s, CObjectInstance*) {
                sum = sum * 1.000003 + gm::GetReal(s, "x") * 3 + gm::GetReal(s, "y") * 7 +
                      gm::GetReal(s, "object_index");
            });
            digest.push_back(sum);
        }
        return digest;
    }
    // Removes all but the room's own instances, and what their removal leaves behind.
    void Clear() {
        for (int round = 0; round < 5 && InstanceCount(kTargetAll) > 3; ++round) {
            gm::With(kTargetAll, self_, self_, [this](CObjectInstance* s, CObjectInstance* o) {
                const int object = gm::Get(s, "object_index").Int();
                if (object != res::object::dp && object != oGlobals && s != self_)
                    gm::Call(s, o, "instance_destroy");
            });
            Frames(1);
        }
    }
};

TEST_F(EffectsReplay, TheSameSceneFromTheSameSeedPlaysTheSameFrames) {
    const std::vector<double> first = Play();
    Clear();
    ASSERT_EQ(InstanceCount(kTargetAll), 3);
    const std::vector<double> second = Play();
    ASSERT_EQ(first.size(), second.size());
    for (size_t k = 0; k < first.size(); ++k)
        EXPECT_EQ(first[k], second[k]) << "frame " << k + 1;
}

}  // namespace
}  // namespace game_test
