// The collision box and the edge tests: the box's edges, the exact pixels each test probes
// (found by moving a 16 x 16 brick around the probe), the getId forms and the tolerance test.
#include <cmath>

#include "engine/object/object_instance.h"
#include "game/character/collision_box.h"
#include "game/resource_index.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

class CollisionEdges : public CharacterRoom {
protected:
    // The answer of the test with a brick at (bx, by), the brick's columns bx..bx+15.
    double WithBrickAt(const char* test, CObjectInstance* self, double d, float bx, float by) {
        Set(brick_, "x", bx);
        Set(brick_, "y", by);
        return CallScript(test, self, {d});
    }
    CObjectInstance* brick_ = nullptr;
};

TEST_F(CollisionEdges, TheBoxIsTheOffsetsAddedToThePosition) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    CallScript("calculateCollisionBounds", player, {});
    EXPECT_EQ(GetReal(player, "lb"), 95);
    EXPECT_EQ(GetReal(player, "tb"), 42);
    EXPECT_EQ(GetReal(player, "rb"), 105);
    EXPECT_EQ(GetReal(player, "bb"), 58);
    // Moving does not refresh the edges; a test does.
    Set(player, "x", 100.5);
    EXPECT_EQ(GetReal(player, "lb"), 95);
    CallScript("isCollisionLeft", player, {1});
    EXPECT_EQ(GetReal(player, "lb"), 95.5);
    EXPECT_EQ(GetReal(player, "rb"), 105.5);
}

// The edge tests take their box from the game's calculateCollisionBounds, whichever function
// it is: one put in its place is called, and the probe lies where its edges say.
TEST_F(CollisionEdges, AnEdgeTestTakesItsBoxFromTheBoundsScriptInItsPlace) {
    StubScript("calculateCollisionBounds");
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    Set(player, "lb", 200);
    Set(player, "tb", 42);
    Set(player, "rb", 210);
    Set(player, "bb", 58);
    Create(res::object::oBrick, 184, 42);  // columns 184..199: left of 200 only
    const size_t before = StubCalls().size();
    EXPECT_EQ(CallScript("isCollisionLeft", player, {1}), 1);
    EXPECT_EQ(CallScript("isCollisionRight", player, {1}), 0);
    EXPECT_EQ(StubCalls().size(), before + 2);
    EXPECT_EQ(GetReal(player, "lb"), 200);  // the stub wrote nothing
}

// An offset of another kind is added as compiled code's + adds it: a string or an array is
// not a number, so the edge is not one either.
TEST_F(CollisionEdges, AnOffsetThatIsNoNumberGivesNoNumber) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    gm::Value row;
    gm::Set(player, "offsetRow", 1, 2);
    row = gm::Get(player, "offsetRow");
    const gm::Value offsets[] = {gm::Value("3"), row};
    for (const gm::Value& offset : offsets) {
        SCOPED_TRACE(offset.Kind());
        gm::Set(player, "collisionBoundsOffsetLeftX", offset);
        gm::Set(player, "collisionBoundsOffsetBottomY", offset);
        CallScript("calculateCollisionBounds", player, {});
        EXPECT_TRUE(std::isnan(GetReal(player, "lb")));
        EXPECT_TRUE(std::isnan(GetReal(player, "bb")));
        EXPECT_EQ(GetReal(player, "tb"), 42);
        EXPECT_EQ(GetReal(player, "rb"), 105);
    }
}

// A probe: the one column (or row) the test reads and the span along it.
struct SProbe {
    const char* test;
    float x;        // the instance's x (y is 50)
    bool boxSet;    // the character box, or offsets never set
    bool vertical;  // a column (x = line) from first to last row, else a row
    int line, first, last;
};

TEST_F(CollisionEdges, EachTestProbesItsOwnColumnOrRow) {
    const SProbe probes[] = {
        {"isCollisionLeft", 100, true, true, 94, 42, 57},
        {"isCollisionRight", 100, true, true, 105, 42, 57},
        {"isCollisionTop", 100, true, false, 41, 95, 104},
        {"isCollisionBottom", 100, true, false, 58, 95, 104},
        {"getIdCollisionLeft", 100, true, true, 94, 47, 57},
        {"getIdCollisionRight", 100, true, true, 105, 47, 57},
        {"isCollisionLeft", 100.5f, true, true, 94, 42, 57},
        {"isCollisionRight", 100.5f, true, true, 106, 42, 57},
        {"isCollisionTop", 100.5f, true, false, 41, 96, 104},
        {"isCollisionBottom", 100.5f, true, false, 58, 96, 104},
        {"isCollisionLeft", 100, false, true, 99, 49, 50},
        {"isCollisionRight", 100, false, true, 100, 49, 50},
        {"isCollisionTop", 100, false, false, 49, 99, 100},
        {"isCollisionBottom", 100, false, false, 50, 99, 100},
    };
    StartRoom();
    CObjectInstance* self = Create(res::object::oPlayer1, 100, 50);
    brick_ = Create(res::object::oBrick, 0, 0);
    for (const SProbe& p : probes) {
        SCOPED_TRACE(std::string(p.test) + " at x " + std::to_string(p.x) +
                     (p.boxSet ? "" : ", box never set"));
        if (p.boxSet)
            CallScript("setCollisionBounds", self, {-5, -8, 5, 8});
        else
            for (const char* offset :
                 {"collisionBoundsOffsetLeftX", "collisionBoundsOffsetTopY",
                  "collisionBoundsOffsetRightX", "collisionBoundsOffsetBottomY"})
                Set(self, offset, 0);
        Set(self, "x", p.x);
        Set(self, "y", 50);
        // Brick placements (column or row of its near edge, span start) and whether they hit:
        // its last or first column on the line hits, one further misses; likewise at both
        // ends of the span.
        const bool getId = std::string(p.test).rfind("getId", 0) == 0;
        auto hit = [&](int across, int along) {
            const float bx = float(p.vertical ? across : along);
            const float by = float(p.vertical ? along : across);
            const double answer = WithBrickAt(p.test, self, 1, bx, by);
            if (getId) return answer != -4;
            return answer == 1;
        };
        EXPECT_TRUE(hit(p.line - 15, p.first));
        EXPECT_FALSE(hit(p.line - 16, p.first));
        EXPECT_TRUE(hit(p.line, p.first));
        EXPECT_FALSE(hit(p.line + 1, p.first));
        EXPECT_TRUE(hit(p.line, p.first - 15));
        EXPECT_FALSE(hit(p.line, p.first - 16));
        EXPECT_TRUE(hit(p.line, p.last));
        EXPECT_FALSE(hit(p.line, p.last + 1));
    }
}

// The tests made together at one place answer as the scripts do and leave the box as they
// would; a side whose script was put in another's place is asked through it. A unit test of the
// shared box against the edge scripts: the brick and the instance are placed by hand, a pixel
// apart, where each probe's answer turns, which play would not reach case by case. In a room of
// a few instances every probe walks the solids; in a room of many the probes share the
// collision index's candidates.
TEST_F(CollisionEdges, TestsSharingABoxAnswerAndWriteAsTheScriptsDo) {
    StartRoom();
    CObjectInstance* self = Create(res::object::oPlayer1, 100, 50);
    CallScript("setCollisionBounds", self, {-5, -8, 5, 8});
    brick_ = Create(res::object::oBrick, 0, 0);
    const char* scripts[] = {"isCollisionLeft", "isCollisionRight", "isCollisionTop",
                             "isCollisionBottom"};
    using enum ECollisionSide;
    const ECollisionSide sides[] = {kLeft, kRight, kTop, kBottom};
    // Bricks beside each side, a pixel or two off, and one clear of the box.
    const float bricks[][2] = {{79, 42}, {78, 42},  {105, 50}, {106, 50}, {95, 26},
                               {95, 25}, {100, 58}, {100, 60}, {300, 300}};
    for (bool crowded : {false, true}) {
        // A floor of bricks well below the probes.
        for (int k = 0; crowded && k < 60; ++k)
            Create(res::object::oBrick, float(k * 16), 400);
        for (float x : {100.0f, 100.5f}) {
            for (const auto& brick : bricks) {
                SCOPED_TRACE(std::string(crowded ? "crowded, " : "") + std::to_string(x) +
                             ", brick at " + std::to_string(brick[0]) + " " +
                             std::to_string(brick[1]));
                Set(brick_, "x", brick[0]);
                Set(brick_, "y", brick[1]);
                for (double d : {0.0, 1.0, 2.0}) {
                    Set(self, "x", x);
                    double scripted[4];
                    for (int k = 0; k < 4; ++k)
                        scripted[k] = CallScript(scripts[k], self, {d});
                    // The box written elsewhere first, so the shared tests must write it again.
                    Set(self, "x", 0);
                    CallScript("calculateCollisionBounds", self, {});
                    Set(self, "x", x);
                    CSolidEdges edges(self, self);
                    for (int k = 0; k < 4; ++k)
                        EXPECT_EQ(edges.Touches(sides[k], d) ? 1 : 0, scripted[k])
                            << scripts[k] << d;
                    EXPECT_EQ(GetReal(self, "lb"), x - 5);
                    EXPECT_EQ(GetReal(self, "rb"), x + 5);
                }
            }
        }
    }
    // A box made once holds where the instance stood at its first test.
    Set(self, "x", 100);
    CSolidEdges edges(self, self);
    edges.Unasked(kTop);
    Set(self, "x", 120);
    edges.Touches(kLeft);
    EXPECT_EQ(GetReal(self, "lb"), 95);
}

TEST_F(CollisionEdges, TestsSharingABoxAskAScriptPutInAnEdgeTestsPlace) {
    ReplaceScript("isCollisionRight", [](CObjectInstance*, CObjectInstance*, VMValue* result, int,
                                         VMValue**) { return gm::Return(result, 1); });
    StartRoom();
    CObjectInstance* self = Create(res::object::oPlayer1, 100, 50);
    CSolidEdges edges(self, self);
    EXPECT_TRUE(edges.Touches(ECollisionSide::kRight));
    EXPECT_FALSE(edges.Touches(ECollisionSide::kLeft));
}

TEST_F(CollisionEdges, ASolidBesideOnlyTheTopFiveRowsIsNotReportedById) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    CObjectInstance* solid = Create(res::object::oBrick, 79, 31);
    EXPECT_EQ(CallScript("isCollisionLeft", player, {1}), 1);
    EXPECT_EQ(CallScript("getIdCollisionLeft", player, {1}), -4);
    Set(solid, "y", 32);
    EXPECT_EQ(CallScript("getIdCollisionLeft", player, {1}), GetReal(solid, "id"));
    // Two solids on the column: the one that joined the family first.
    Create(res::object::oBrick, 79, 42);
    EXPECT_EQ(CallScript("getIdCollisionLeft", player, {1}), GetReal(solid, "id"));
}

TEST_F(CollisionEdges, EachTestLooksForItsOwnFamily) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    // A push block is a moveable solid and a solid; a plain brick only a solid.
    CObjectInstance* block = Create(res::object::oPushBlock, 105, 42);
    EXPECT_EQ(CallScript("isCollisionRight", player, {1}), 1);
    EXPECT_EQ(CallScript("isCollisionMoveableSolidRight", player, {1}), 1);
    Set(block, "x", 300);
    Create(res::object::oBrick, 105, 42);
    EXPECT_EQ(CallScript("isCollisionRight", player, {1}), 1);
    EXPECT_EQ(CallScript("isCollisionMoveableSolidRight", player, {1}), 0);
    // A solid never finds itself.
    Set(block, "x", 0);
    Set(block, "y", 0);
    CallScript("setCollisionBounds", block, {0, 0, 16, 16});
    EXPECT_EQ(CallScript("isCollisionLeft", block, {0}), 0);
    EXPECT_EQ(CallScript("isCollisionLeft", block, {-1}), 0);
}

TEST_F(CollisionEdges, ApproximatelyZeroIsTheOpenIntervalAroundZero) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    const std::pair<double, double> cases[] = {{0, 1},   {0.05, 1}, {-0.09, 1},
                                               {0.1, 0}, {-0.1, 0}, {0.5, 0}};
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(CallScript("approximatelyZero", player, {v}), expected) << v;
}

}  // namespace
}  // namespace game_test
