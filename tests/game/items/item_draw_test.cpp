// scrDrawItem: an item's first frame from its kind name, matched exactly.
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using namespace res::sprite;

// Runs scrDrawItem and compares the complete argument lists of the draw_sprite calls it makes.
// Recording begins after the room has started, and Drawn empties the record before each run, so a
// result holds the calls of one kind and an empty result means nothing was drawn.
class ItemDraw : public SharedScriptsTest {
protected:
    void SetUp() override {
        StartRoom();
        Record({"draw_sprite"});
    }
    std::vector<std::vector<double>> Drawn(gm::Value kind) {
        Recorded().clear();
        Run("scrDrawItem", self_, {kind, 30, 40});
        std::vector<std::vector<double>> calls;
        for (const SBuiltinCall& call : Recorded())
            calls.push_back(call.args);
        return calls;
    }
};

TEST_F(ItemDraw, AKindOfTheTableDrawsItsPicturesFirstFrame) {
    // The expected call is the sprite, frame 0, then the 30, 40 that Drawn passes in.
    const std::pair<const char*, int> kinds[] = {{"Rock", sRock},
                                                 {"Machete", sMacheteRight},
                                                 {"Web Cannon", sWebCannonR},
                                                 {"Parachute", sParaPickup},
                                                 {"Gloves", sGlove},
                                                 {"Cape", sCape}};
    for (const auto& [kind, sprite] : kinds)
        EXPECT_EQ(Drawn(kind), (std::vector<std::vector<double>>{{double(sprite), 0, 30, 40}}))
            << kind;
}

TEST_F(ItemDraw, OtherNamesAndOtherKindsDrawNothing) {
    for (const char* kind : {"", "rock", "Rock ", "Gold Idol", "Damsel", "Bomb", "Rope"})
        EXPECT_TRUE(Drawn(kind).empty()) << '"' << kind << '"';
    // A number equal to Rock's sprite index is not taken for a kind.
    EXPECT_TRUE(Drawn(double(sRock)).empty());
}

}  // namespace
}  // namespace game_test
