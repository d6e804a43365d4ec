// Things at rest keep their edge probes' answers from one step to the next while the solids
// near them stay as they were. Each case changes the solids through the game's own steps, a blast
// breaking the floor or a push block dropping beside the thing, and the thing must notice.
#include <vector>

#include "game/character/kept_answers.h"
#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

struct SThing {
    int object;
    const char* type;
};
constexpr SThing kThings[] = {{oGoldChunk, "Gold Chunk"}, {oRock, "Rock"}, {oJar, "Jar"}};

class RestingProbes : public EffectsRoom {
protected:
    // Each thing dropped onto a floor of its own, 160 px apart, at y 112 and left lying there,
    // in a room of a level's size (the blast's debris leave the room's collision index as it is).
    std::vector<CObjectInstance*> Resting() {
        const char* kRow = "########################################";
        Cells(0, 400, {kRow, kRow, kRow, kRow});
        std::vector<CObjectInstance*> things;
        for (const SThing& t : kThings) {
            const float left = 32 + 160 * float(things.size());
            Cells(left, 112, {"#####"});
            things.push_back(Thing(t.object, left + 36, 96, t.type));
        }
        Frames(40);
        return things;
    }
};

TEST_F(RestingProbes, AThingAtRestFallsOnceABlastBreaksTheFloorUnderIt) {
    const std::vector<CObjectInstance*> things = Resting();
    std::vector<double> rested;
    for (size_t k = 0; k < things.size(); ++k) {
        rested.push_back(GetReal(things[k], "y"));
        // Its reach ends below the thing and takes the floor's middle.
        Create(oExplosion, GetReal(things[k], "x"), 150);
    }
    Frames(20);
    for (size_t k = 0; k < things.size(); ++k)
        EXPECT_GE(GetReal(things[k], "y"), rested[k] + 16)
            << kThings[k].type << " fell through the gap";
}

// One blast, under the middle thing, while a push block falls at the room's far end step after
// step: the thing over the blast falls, and the others, near nothing that changed, lie still.
TEST_F(RestingProbes, AThingAtRestFallsWhenABlastFarFromOtherChangesBreaksItsFloor) {
    const std::vector<CObjectInstance*> things = Resting();
    Create(oGame, 0, 0);
    CObjectInstance* block = Create(oPushBlock, 600, 32);
    std::vector<double> rested;
    for (CObjectInstance* thing : things)
        rested.push_back(GetReal(thing, "y"));
    Frames(4);
    const double blockY = GetReal(block, "y");
    Create(oExplosion, GetReal(things[1], "x"), 150);
    Frames(8);
    EXPECT_GT(GetReal(block, "y"), blockY) << "the block fell meanwhile";
    Frames(52);
    EXPECT_GE(GetReal(things[1], "y"), rested[1] + 16) << kThings[1].type << " fell";
    for (size_t k : {size_t{0}, size_t{2}})
        EXPECT_EQ(GetReal(things[k], "y"), rested[k]) << kThings[k].type << " stayed";
}

// The drop is the world step's (oGame's), as in a level. A treasure notes the wall; an item
// steps a pixel away from it.
TEST_F(RestingProbes, AThingAtRestFindsAPushBlockDroppedBesideIt) {
    const std::vector<CObjectInstance*> things = Resting();
    Create(oGame, 0, 0);
    std::vector<double> xs;
    for (size_t k = 0; k < things.size(); ++k) {
        ASSERT_EQ(GetReal(things[k], "colRight"), 0) << kThings[k].type;
        xs.push_back(GetReal(things[k], "x"));
        Create(oPushBlock, GetReal(things[k], "rb"), 32);  // lands against the right side
    }
    Frames(40);
    EXPECT_EQ(GetReal(things[0], "colRight"), 1) << kThings[0].type;
    for (size_t k = 1; k < things.size(); ++k)
        EXPECT_EQ(GetReal(things[k], "x"), xs[k] - 1) << kThings[k].type;
}

// A unit test of the kept answers themselves, put in by hand: a query finds only its own
// answer, under the version it was kept in, for the instance that kept it.
TEST_F(RestingProbes, AKeptAnswerServesOnlyItsOwnQueryOfItsOwnInstanceUnderItsVersion) {
    const std::vector<CObjectInstance*> things = Resting();
    const SKeptQuery kept{SKeptQuery::kPoint, oSolid, 100, 104.5, 0, 0};
    CKeptAnswers(things[0]).Keep(kept, true);
    bool found = false;
    EXPECT_TRUE(CKeptAnswers(things[0]).Find(kept, &found));
    EXPECT_TRUE(found);
    struct SCase {
        const char* name;
        SKeptQuery query;
    };
    for (const SCase& c : {SCase{"another object", {SKeptQuery::kPoint, oLava, 100, 104.5, 0, 0}},
                           {"another kind", {SKeptQuery::kRectangle, oSolid, 100, 104.5, 0, 0}},
                           {"another place", {SKeptQuery::kPoint, oSolid, 100, 104, 0, 0}}})
        EXPECT_FALSE(CKeptAnswers(things[0]).Find(c.query, &found)) << c.name;
    EXPECT_FALSE(CKeptAnswers(things[1]).Find(kept, &found)) << "another instance";
    Create(oBrick, 400, 300);  // a solid made anywhere
    EXPECT_FALSE(CKeptAnswers(things[0]).Find(kept, &found)) << "another version";
}

// By hand as well: a solid moved far from a kept query leaves its answer standing, one moved
// onto the query's point drops it.
TEST_F(RestingProbes, AKeptAnswerDropsOnlyWhenASolidMovesNearItsQuery) {
    const std::vector<CObjectInstance*> things = Resting();
    CObjectInstance* far = Create(oBrick, 600, 300);
    CObjectInstance* near = Create(oBrick, 96, 300);
    const SKeptQuery kept{SKeptQuery::kPoint, oSolid, 100, 104.5, 0, 0};
    CKeptAnswers(things[0]).Keep(kept, false);
    bool found = true;
    far->SetPosition(616, 300);
    EXPECT_TRUE(CKeptAnswers(things[0]).Find(kept, &found)) << "a solid moved far off";
    EXPECT_FALSE(found);
    near->SetPosition(96, 96);
    EXPECT_FALSE(CKeptAnswers(things[0]).Find(kept, &found)) << "a solid moved onto the point";
}

}  // namespace
}  // namespace game_test
