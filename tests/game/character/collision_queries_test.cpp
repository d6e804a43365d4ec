// The character, area and pushing queries: characters found beside the caller through the
// controller's collisionTempId, rectangles, ladders, and who may push or land.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

class CollisionQueries : public CharacterRoom {};

TEST_F(CollisionQueries, RectanglesOverlapOnlyWhenTheyShareArea) {
    StartRoom();
    CObjectInstance* self = Create(res::object::oBrick, 0, 0);
    struct {
        std::vector<double> b;
        double expected;
    } cases[] = {
        {{10, 0, 20, 10}, 0},  // shares the edge x = 10 only
        {{9, 0, 19, 10}, 1},  {{0, 0, 10, 10}, 1},
        {{0, 10, 10, 20}, 0}, {{5, 5, 5, 20}, 0},  // width 0
        {{20, 0, 10, 10}, 0},                      // right edge left of the left edge
    };
    for (const auto& c : cases) {
        std::vector<double> args = {0, 0, 10, 10};
        args.insert(args.end(), c.b.begin(), c.b.end());
        EXPECT_EQ(CallScript("isCollisionRectangle", self, args), c.expected)
            << c.b[0] << "," << c.b[1] << "," << c.b[2] << "," << c.b[3];
    }
    // A refused rectangle leaves the sizes of the first stage.
    EXPECT_EQ(GetReal(self, "w2"), -10);
    EXPECT_EQ(GetReal(self, "h2"), 10);
}

TEST_F(CollisionQueries, WithoutCharactersEveryCharacterTestFindsNothing) {
    StartRoom();
    CObjectInstance* self = Create(res::object::oBrick, 100, 100);
    for (const char* test : {"isCollisionCharacterLeft", "isCollisionCharacterRight",
                             "isCollisionCharacterBottom", "isCollisionCharacterTop"})
        EXPECT_EQ(CallScript(test, self, {1, 0}), 0) << test;
    EXPECT_EQ(CallScript("isCollisionCharacter", self), 0);
    // The id forms answer 0, not noone, when no character is visited.
    EXPECT_EQ(CallScript("getIdCollisionCharacter", self), 0);
    EXPECT_EQ(CallScript("getIdCollisionCharacterTop", self, {1}), 0);
}

TEST_F(CollisionQueries, ACharacterIsFoundOnTheSideItTouches) {
    StartRoom();
    // Player box columns 95-104, rows 42-57; the brick just right of it, over its rows.
    CObjectInstance* player = Player(100, 50);
    CObjectInstance* brick = Create(res::object::oBrick, 105, 42);
    const double id = GetReal(brick, "id");
    EXPECT_EQ(CallScript("isCollisionCharacterLeft", brick, {1, 0}), 1);
    EXPECT_EQ(GetReal(Controller(), "collisionTempId"), id);
    EXPECT_EQ(GetReal(brick, "w"), res::object::oCharacter);
    EXPECT_EQ(CallScript("isCollisionCharacterRight", brick, {1, 0}), 0);
    EXPECT_EQ(CallScript("isCollisionCharacterLeft", brick, {1, GetReal(player, "id")}), 1);
    EXPECT_EQ(CallScript("isCollisionCharacterLeft", brick, {1, -4}), 1);  // noone: characters
    // With two arguments the top test takes its object as given: noone visits nothing.
    Set(brick, "x", 95);
    Set(brick, "y", 58);
    EXPECT_EQ(CallScript("isCollisionCharacterTop", brick, {1}), 1);
    EXPECT_EQ(CallScript("isCollisionCharacterTop", brick, {1, -4}), 0);
    EXPECT_EQ(CallScript("getIdCollisionCharacterTop", brick, {1}), id);
    // A character never finds itself.
    EXPECT_EQ(CallScript("isCollisionCharacterBottom", player, {1, 0}), 0);
    EXPECT_EQ(CallScript("getIdCollisionCharacter", player), -4);
}

TEST_F(CollisionQueries, WithoutAControllerTheCharacterEdgeTestsAnswerZero) {
    StartRoom(false);
    Player(100, 50);
    CObjectInstance* brick = Create(res::object::oBrick, 105, 42);
    for (const char* test : {"isCollisionCharacterLeft", "isCollisionCharacterRight",
                             "isCollisionCharacterBottom", "isCollisionCharacterTop"})
        EXPECT_EQ(CallScript(test, brick, {1, 0}), 0) << test;
}

TEST_F(CollisionQueries, AreaTestsCoverTheBoxAndLaddersOnlyItsInnerPart) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    EXPECT_EQ(CallScript("isCollisionSolid", player), 0);
    CObjectInstance* brick = Create(res::object::oBrick, 104, 57);  // the box's last pixel
    EXPECT_EQ(CallScript("isCollisionSolid", player), 1);
    Set(brick, "x", 105);
    EXPECT_EQ(CallScript("isCollisionSolid", player), 0);
    // The ladder sprite's box spans columns 1-14 of its 16: at x 82 it reaches column 96, in
    // the outer part; at x 83 column 97, the inner part's first.
    CObjectInstance* ladder = Create(res::object::oLadderOrange, 82, 40);
    EXPECT_EQ(CallScript("isCollisionLadder", player), 0);
    Set(ladder, "x", 83);
    EXPECT_EQ(CallScript("isCollisionLadder", player), 1);
    Set(ladder, "x", 300);
    // A ladder top is a platform and counts as a ladder too.
    Create(res::object::oLadderTop, 92, 40);
    EXPECT_EQ(CallScript("isCollisionPlatform", player), 1);
    EXPECT_EQ(CallScript("isCollisionLadder", player), 1);
}

TEST_F(CollisionQueries, OnlyDescendantsOfTheCharacterMayPushAndLand) {
    StartRoom();
    CObjectInstance* player = Player(100, 50);
    CObjectInstance* base = Create(res::object::oCharacter, 200, 50);
    CObjectInstance* enemy = Create(res::object::oEnemy, 300, 50);
    for (const char* test : {"canPushMoveableSolids", "canLandOnPlatforms"}) {
        EXPECT_EQ(CallScript(test, player), 1) << test;
        EXPECT_EQ(CallScript(test, base), 0) << test;
        EXPECT_EQ(CallScript(test, enemy), 0) << test;
    }
}

}  // namespace
}  // namespace game_test
