// The gold lumps: three chunks from a small one, a nugget and two or three chunks from a big
// one, thrown from near the centre whatever the clean flags say, drawn in their order.
#include <cmath>

#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;

class GoldLumps : public TerrainRoom {
protected:
    void SetUp() override { StartRoom(); }
    void ExpectThrown(int object) {
        for (CObjectInstance* piece : All(object)) {
            EXPECT_LE(std::fabs(GetReal(piece, "x") - 104), 2);
            EXPECT_LE(std::fabs(GetReal(piece, "y") - 104), 2);
            EXPECT_GE(GetReal(piece, "xVel"), -3);
            EXPECT_LE(GetReal(piece, "xVel"), 3);
            EXPECT_GE(GetReal(piece, "yVel"), 3);
            EXPECT_LE(GetReal(piece, "yVel"), 6);
        }
    }
    void Clear() {
        for (CObjectInstance* piece : All(oTreasure))
            Destroy(piece);
        Frames(1);
    }
};

TEST_F(GoldLumps, ASmallLumpAlwaysGivesThreeChunks) {
    for (double clearing : {0, 1, 0, 1}) {
        SetGlobal("cleanSolids", clearing);
        CObjectInstance* lump = Create(oGold, 96, 96);
        Set(lump, "cleanDeath", clearing);
        Destroy(lump);
        EXPECT_EQ(InstanceCount(oGoldChunk), 3);
        EXPECT_EQ(InstanceCount(oGoldNugget), 0);
        ExpectThrown(oGoldChunk);
        Clear();
    }
}

TEST_F(GoldLumps, ABigLumpGivesANuggetThenTwoOrThreeChunks) {
    SetGlobal("cleanSolids", 1);
    for (int round = 0; round < 6; ++round) {
        Destroy(Create(oGoldBig, 96, 96));
        EXPECT_EQ(InstanceCount(oGoldNugget), 1);
        EXPECT_GE(InstanceCount(oGoldChunk), 2);
        EXPECT_LE(InstanceCount(oGoldChunk), 3);
        ExpectThrown(oGoldNugget);
        ExpectThrown(oGoldChunk);
        Clear();
    }
}

// The bound of the chunk count is drawn again before every comparison.
TEST_F(GoldLumps, TheBigLumpsBoundIsDrawnAnewEachTime) {
    const struct {
        std::vector<double> bounds;
        int chunks;
    } cases[] = {{{2, 2}, 2}, {{3, 3, 3, 3}, 3}, {{3, 3, 2}, 2}, {{2, 3, 3, 3}, 3}};
    for (const auto& c : cases) {
        std::vector<double> bounds = c.bounds;
        randAnswer = [&bounds](double low, double high) {
            if (low == 2 && high == 3) {
                const double bound = bounds.empty() ? 2 : bounds.front();
                if (!bounds.empty()) bounds.erase(bounds.begin());
                return bound;
            }
            return low;
        };
        Destroy(Create(oGoldBig, 96, 96));
        EXPECT_EQ(InstanceCount(oGoldChunk), c.chunks);
        EXPECT_TRUE(bounds.empty());
        Clear();
    }
}

// y's two numbers first, the added before the subtracted, then x's, then the two speeds.
TEST_F(GoldLumps, APiecesDrawsComeInTheirOrder) {
    CObjectInstance* lump = Create(oGold, 96, 96);
    Draws({2, 0, 1, 2, 3, 1, 5});
    randAnswer = [](double low, double) { return low; };
    Destroy(lump);
    ASSERT_EQ(InstanceCount(oGoldChunk), 3);
    CObjectInstance* first = nullptr;
    for (CObjectInstance* chunk : All(oGoldChunk))
        if (!first || chunk->id < first->id) first = chunk;
    EXPECT_EQ(GetReal(first, "y"), 96 + 8 + 2 - 0);
    EXPECT_EQ(GetReal(first, "x"), 96 + 8 + 1 - 2);
    EXPECT_EQ(GetReal(first, "xVel"), 3 - 1);
    EXPECT_EQ(GetReal(first, "yVel"), 5);
}

}  // namespace
}  // namespace game_test
