// The aliens, the magma folk and the tomb lord replayed: the same seed and room give the same
// game, frame by frame.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/bosses/aliens_room.h"

namespace game_test {
namespace {

using namespace res::object;

class AliensReplay : public AliensRoom {
protected:
    // Every enemy's, blob's and pilot's x, y, status and hp after each of `frames` frames.
    std::vector<double> Trace(int frames) {
        // Lasers and explosions break blocks, and a block's hidden treasure is drawn at its
        // making: each run builds its own room after the seed.
        Call("random_set_seed", {8765});
        Cells(16, 240, {"########################################"});
        Cells(16, 224, {"#", "#"});
        Cells(624, 224, {"#", "#"});
        Cells(112, 160, {"#"});
        Create(oUFO, 300, 40);
        Create(oAlien, 60, 224);
        Create(oAlienEject, 200, 200);
        Create(oMagma, 150, 200);
        Create(oTombLord, 420, 208);
        Create(oAlienBoss, 520, 208);
        Create(oBarrierEmitter, 112, 176);
        StandIn(260, 232);
        std::vector<double> trace;
        for (int k = 0; k < frames; ++k) {
            Frames(1);
            for (int object : {oEnemy, oMagma, oAlienEject, oUFOCrash, oBarrier})
                gm::With(object, self_, self_, [&](CObjectInstance* e, CObjectInstance*) {
                    for (const char* name : {"x", "y", "status", "hp"})
                        trace.push_back(GetReal(e, name));
                });
        }
        RemoveAll(oBarrierEmitter);
        RemoveAll(oBrick);  // before the treasure: a broken block may drop some
        for (int object : {oEnemy, oPlayer, oMagma, oMagmaTrail, oAlienEject, oUFOCrash, oLaser,
                           oFly, oPsychicWave, oPsychicCreate, oBarrier, oDetritus, oBurn,
                           oFlameTrail, oSmokePuff, oExplosion, oFlareSpark, oTreasure})
            RemoveAll(object);
        Frames(1);
        return trace;
    }
};

TEST_F(AliensReplay, TwoRunsFromOneSeedAgreeFrameByFrame) {
    const std::vector<double> first = Trace(200);
    const std::vector<double> second = Trace(200);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
