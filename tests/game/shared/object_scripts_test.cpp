// Objects by typed names, the family classification and morphing one instance into another
// object.
#include <set>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

// Scripts that take an object by name or number are run with typed arguments, and their answers
// are compared with the resource constants. The tests go from finding an object, through asking
// which family it belongs to, to replacing a live instance by one of another object. Morphing
// needs a player who may be holding the old instance, so that test puts in its own findPlayer,
// which reads a pointer shared at file scope.
class ObjectScripts : public SharedScriptsTest {};

TEST_F(ObjectScripts, NamesResolveByAliasObjectNameOrBuiltName) {
    StartRoom();
    // Values of either type go in and come out: a name that resolves becomes an object number,
    // while anything else, a number or the empty text included, comes back unchanged. Case can
    // matter: "damsel" resolves but "DAMSEL" does not.
    const std::pair<gm::Value, gm::Value> cases[] = {
        {"BAT", oBat},
        {"bat", oBat},
        {"damsel", oDamsel},
        {"oDamsel", oDamsel},
        {"DAMSEL", "DAMSEL"},
        {14, 14},
        {"", ""},
        {"altar", oSacAltarLeft},
        {"zzz", "zzz"},
    };
    for (const auto& [name, found] : cases) {
        const gm::Value v = Run("object_find", self_, {name});
        EXPECT_TRUE(VMValue_Equal(v.Raw(), found.Raw())) << name.Str() << " gave " << v.Str();
    }
    // The tag is the object's name without its leading "o". Text passes through, and dp has no
    // such letter to lose.
    EXPECT_STREQ(Run("object_get_tag", self_, {oBat}).Text(), "Bat");
    EXPECT_STREQ(Run("object_get_tag", self_, {"anything"}).Text(), "anything");
    EXPECT_STREQ(Run("object_get_tag", self_, {res::object::dp}).Text(), "dp");
}

TEST_F(ObjectScripts, BarListsPickOnePartWithOneDraw) {
    StartRoom();
    // Collects the picks of 40 seeds; both parts must turn up and nothing else.
    std::set<double> picked;
    for (int seed = 0; seed < 40; ++seed) {
        Call("random_set_seed", {double(seed)});
        picked.insert(Run("object_find", self_, {"bat|snake"}).Real());
        // The next random number shows where the generator stands. Seeding again and drawing once
        // by hand must lead to the same number, so the script used up exactly one draw.
        const double next = CallReal("random", {1});
        Call("random_set_seed", {double(seed)});
        Call("irandom_range", {0, 1});
        ASSERT_EQ(CallReal("random", {1}), next) << "object_find drew more than one pick";
    }
    EXPECT_EQ(picked, (std::set<double>{oBat, oSnake}));

    // Returns the number of parts and leaves them in splitTable, already resolved where possible;
    // "zzz" stays text.
    EXPECT_EQ(Run("object_find2", self_, {"bat|ufo|zzz", 0}).Real(), 3);
    EXPECT_EQ(gm::GlobalReal("splitTable", 0), oBat);
    EXPECT_EQ(gm::GlobalReal("splitTable", 1), oUFO);
    EXPECT_STREQ(gm::Global("splitTable", 2).Text(), "zzz");
    EXPECT_EQ(Run("object_find2", self_, {"bat||ufo", 1}).Real(), 2);
}

TEST_F(ObjectScripts, FamiliesFollowTheObjectTree) {
    StartRoom();
    struct Case {
        const char* script;
        double object, answer;
    };
    // The number 9999 is far beyond the objects used here and must give 0 from every script, not
    // an error.
    const Case cases[] = {
        {"object_is_block", oSolid, 0},       {"object_is_block", oTrapBlock, 1},
        {"object_is_block", oMovingSolid, 1}, {"object_is_block", oThwompTrap, 0},
        {"object_has_velocity", oBullet, 1},  {"object_has_velocity", oRock, 1},
        {"object_has_velocity", oSolid, 0},   {"object_has_health", oDamsel, 1},
        {"object_has_health", oBat, 1},       {"object_has_health", oRock, 0},
        {"object_is_holdable", oPlayer1, 1},  {"object_is_holdable", oSolid, 0},
        {"object_is_block", 9999, 0},         {"object_has_velocity", 9999, 0},
        {"object_has_health", 9999, 0},       {"object_is_holdable", 9999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.script, self_, {c.object}).Real(), c.answer) << c.script << " " << c.object;
    // The instance asked about is the caller itself. The altar is refused, a loose rock accepted
    // and the same rock refused once it is held.
    CObjectInstance* altar = Create(oSacAltarRight, 0, 0);
    CObjectInstance* rock = Create(oRock, 0, 0);
    Set(rock, "held", 0);
    EXPECT_EQ(Run("instance_swappable", altar, {}).Real(), 0);
    EXPECT_EQ(Run("instance_swappable", rock, {}).Real(), 1);
    Set(rock, "held", 1);
    EXPECT_EQ(Run("instance_swappable", rock, {}).Real(), 0);
}

// findPlayer as the player package gives it: mode 1 is the first player.
CObjectInstance* g_player = nullptr;
// Answers 0, meaning no instance, for other modes and while g_player is null.
VMValue* FirstPlayer(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const bool first = argc > 0 && VMValue_AsNumber(args[0], 0) == 1;
    return gm::Return(result, first && g_player ? gm::Id(g_player) : 0);
}

// The new object's sprite is 32 x 32 with origin (0, 0); the old one shows 16 x 16 at (8, 8).
TEST_F(ObjectScripts, MorphingCentresTheSpriteAndKeepsTheHolderAndPrice) {
    ReplaceScript("findPlayer", FirstPlayer);
    // Gives the idol the large sprite, so that old and new sizes differ and the shift can be
    // measured.
    StartRoom(320, 240, [](SPackGame& game) {
        game.objects[size_t(oGoldIdol)].sprite = res::sprite::sAlienBoss;
    });
    g_player = Create(oPlayer1, 100, 100);
    CObjectInstance* rock = Create(oRock, 50, 60);
    const double rockId = gm::Id(rock);
    Set(rock, "sprite_index", res::sprite::sStandLeft);
    Set(rock, "held", 1);
    Set(rock, "forSale", 1);
    Set(rock, "cost", 250);
    Set(rock, "xVel", 3);
    Set(g_player, "holdItem", rockId);

    // Nothing happens when the object is already the wanted one, or when it is given as text; both
    // calls return the old id.
    EXPECT_EQ(Run("instance_morph", self_, {rockId, oRock}).Real(), rockId);
    EXPECT_EQ(Run("instance_morph", self_, {rockId, "oGoldIdol"}).Real(), rockId);
    EXPECT_EQ(InstanceCount(oGoldIdol), 0);

    const double madeId = Run("instance_morph", self_, {rockId, oGoldIdol}).Real();
    CObjectInstance* made = gm::Instance(int32_t(madeId));
    ASSERT_NE(made, nullptr);
    // The old sprite's centre lies on (50, 60). The new one's lies 16 px right of and below its
    // origin, so the instance goes to (34, 44) to keep the centre in place.
    EXPECT_EQ(GetReal(made, "x"), 50 - 16);
    EXPECT_EQ(GetReal(made, "y"), 60 - 16);
    EXPECT_EQ(GetReal(g_player, "holdItem"), madeId);
    EXPECT_EQ(GetReal(made, "held"), 1);
    // The old rock must let go, as the player's holdItem now names the new instance. It is read
    // before the next frame, which removes the rock.
    EXPECT_EQ(GetReal(rock, "held"), 0);
    EXPECT_EQ(GetReal(made, "forSale"), 1);
    EXPECT_EQ(GetReal(made, "cost"), 250);
    EXPECT_EQ(GetReal(made, "xVel"), 3);
    Frames(1);
    EXPECT_EQ(InstanceCount(oRock), 0);

    // A creature is never for sale once it is an item.
    CObjectInstance* bat = Create(oBat, 10, 10);
    Set(bat, "forSale", 1);
    Set(bat, "cost", 99);
    CObjectInstance* item = gm::Instance(Run("instance_morph", self_, {gm::Id(bat), oRock}).Int());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GetReal(item, "forSale"), 0);
    EXPECT_EQ(GetReal(item, "cost"), 0);

    // The shift is the old centre's offset from the origin less the new one's: (8 - 8) - (16 - 0)
    // = -16. Without sprites it is 0.
    EXPECT_EQ(
        Run("sprite_delta_x", self_, {res::sprite::sStandLeft, res::sprite::sAlienBoss}).Real(),
        -16);
    EXPECT_EQ(Run("sprite_delta_y", self_, {-1, -1}).Real(), 0);
    // Drops the pointer so that no later findPlayer call reaches an instance of a finished room.
    g_player = nullptr;
}

}  // namespace
}  // namespace game_test
