// oPiranha, oDeadFish and oJaws: the bites on a prey, the order of the prey search, the fish
// bone on land, and the giant fish's suffocation, body picture and turn.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/script/script_table.h"
#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The sprite, frame and place of each draw_sprite call while a recorder stands in for it.
std::vector<std::vector<double>> g_drawn;

CODE_BUILTIN(RecordDrawSprite) {
    std::vector<double> call;
    for (int k = 0; k < argc; ++k)
        call.push_back(VMValue_AsNumber(&args[k], 0));
    g_drawn.push_back(call);
}

class Fish : public BeastsRoom {
protected:
    // The prey stand as placed: a caveman's own walk would change the status the fish sets.
    void SetUp() override {
        editGame = [](SPackGame& game) {
            for (SPackObject& object : game.objects)
                if (object.index == oCaveman) object.events.clear();
        };
        BeastsRoom::SetUp();
    }
    // A pool of water cells, `rows` deep and `columns` wide, from (left, top).
    void Pool(float left, float top, int columns, int rows) {
        const std::string row(static_cast<size_t>(columns), 'W');
        for (int r = 0; r < rows; ++r)
            Cells(left, top + 16.0f * static_cast<float>(r), {row.c_str()});
    }
    // The draw_sprite calls of the instance's Draw event.
    std::vector<std::vector<double>> Drawn(CObjectInstance* instance) {
        int id = 0;
        while (std::strcmp(BuiltinFunctions[id].name, "draw_sprite") != 0)
            ++id;
        const TBuiltinFunction real = BuiltinFunctions[id].function;
        BuiltinFunctions[id].function = RecordDrawSprite;
        g_drawn.clear();
        Perform(instance, 8, 0);
        BuiltinFunctions[id].function = real;
        return g_drawn;
    }
    CObjectInstance* Swimmer(int object, float x, float y, double hp) {
        CObjectInstance* swimmer = Create(object, x, y);
        Set(swimmer, "hp", hp);
        Set(swimmer, "swimming", 1);
        return swimmer;
    }
};

TEST_F(Fish, APreyWithinFourPixelsIsAlertedEveryStepButBittenOnceInTenSteps) {
    Pool(64, 64, 8, 6);
    CObjectInstance* piranha = CreateIn(oPiranha, 120, 120, 3);
    CObjectInstance* prey = Swimmer(oCaveman, 116, 116, 10);
    std::vector<int> bites;
    for (int step = 1; step <= 25; ++step) {
        Set(prey, "status", 0);
        const double hp = GetReal(prey, "hp");
        Frames(1);
        EXPECT_EQ(GetReal(prey, "status"), 2) << step;
        if (GetReal(prey, "hp") < hp) bites.push_back(step);
    }
    EXPECT_EQ(bites, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(GetReal(piranha, "status"), 3);
}

TEST_F(Fish, ALivingCavemanAnywhereHidesEveryNearerShopkeeperHawkmanAndYeti) {
    Pool(64, 64, 8, 6);
    CObjectInstance* caveman = Create(oCaveman, 500, 300);  // far off, on land
    Set(caveman, "hp", 1);
    CObjectInstance* keeper = Swimmer(oShopkeeper, 100, 80, 5);
    Swimmer(oHawkman, 96, 96, 5);
    Swimmer(oYeti, 112, 96, 5);
    for (const auto& [cavemanHp, hunted, status] :
         {std::tuple<double, CObjectInstance*, double>{1, caveman, 0}, {0, keeper, 3}}) {
        Set(caveman, "hp", cavemanHp);
        CObjectInstance* piranha = Create(oPiranha, 120, 120);
        Frames(1);
        EXPECT_EQ(GetReal(piranha, "obj"), gm::Id(hunted)) << cavemanHp;
        EXPECT_EQ(GetReal(piranha, "status"), status) << cavemanHp;
        Remove({piranha});
    }
}

TEST_F(Fish, OnLandAPiranhaOrDeadFishBecomesAFishBone) {
    for (const int object : {oPiranha, oDeadFish}) {
        Create(object, 120, 120);
        Frames(1);
        EXPECT_EQ(InstanceCount(object), 0);
        EXPECT_EQ(InstanceCount(oFishBone), 1);
        RemoveAll(oFishBone);
    }
    EXPECT_EQ(Tally("piranhas") + Tally("deadfish") + Tally("kills"), 0);
}

TEST_F(Fish, AGiantFishAtFullHealthDiesFortyStepsAfterItsHeadLeavesTheWaterButOnlyInView) {
    gm::SetGlobal("freezeRegion", 1);
    Cells(64, 144, {"########"});
    CObjectInstance* away = Create(oJaws, 200, 420);  // far below both views
    CObjectInstance* fish = Create(oJaws, 100, 112);
    Frames(39);
    EXPECT_EQ(GetReal(fish, "hp"), 1);
    EXPECT_EQ(GetReal(away, "hp"), 40);
    Frames(1);
    EXPECT_EQ(InstanceCount(oJaws), 1);
    EXPECT_EQ(InstanceCount(oCrate), 4);
    EXPECT_EQ(InstanceCount(oBone), 4);
    EXPECT_EQ(Tally("megamouths"), 1);
}

TEST_F(Fish, TheGiantFishsBodyPictureChangesAtTwentyAndTenHitPoints) {
    using namespace res::sprite;
    CObjectInstance* fish = Create(oJaws, 100, 100);
    for (const auto& [hp, body] : {std::pair<double, double>{40, sJawsBody1L},
                                   {20, sJawsBody1L},
                                   {19, sJawsBody2L},
                                   {10, sJawsBody2L},
                                   {9, sJawsBody3L}}) {
        Set(fish, "hp", hp);
        EXPECT_EQ(Drawn(fish), (std::vector<std::vector<double>>{{sJawsLeft, -1, 100, 100},
                                                                 {body, 0, 116, 100}}))
            << hp;
    }
    Set(fish, "sprite_index", sJawsRight);
    EXPECT_EQ(Drawn(fish).back(), (std::vector<double>{sJawsBody3R, 0, 52, 100}));
    Set(fish, "sprite_index", sJawsTurnL);  // the turning fish is one picture
    EXPECT_EQ(Drawn(fish).size(), 1u);
}

// A unit test of the giant fish's Step: the players are stand-ins whose swim the test moves by
// hand, one pixel-step a frame, since the player's own swimming is not what is tested here.
TEST_F(Fish, AGiantFishChargesTheNearestSwimmerAndTurnsWhenItPassesBehindTheHead) {
    using namespace res::sprite;
    Pool(32, 64, 16, 6);
    CObjectInstance* fish = Create(oJaws, 160, 96);
    CObjectInstance* onLand = StandIn(150, 40);  // the nearest player, but not swimming
    CObjectInstance* near = StandIn(96, 120, 1);
    CObjectInstance* far = StandIn(280, 140, 2);
    for (CObjectInstance* swimmer : {near, far})
        Set(swimmer, "swimming", 1);
    Frames(1);  // one patrol step left, then the charge begins
    EXPECT_EQ(GetReal(fish, "status"), 1);
    EXPECT_EQ(GetReal(fish, "x"), 158);
    EXPECT_EQ(GetReal(fish, "y"), 97);  // nothing held it up in its patrol step
    // Each charge step aims from the head's centre at 8 px above the target's origin and
    // swims 3 px that way (in whole pixels, the mover's rhythm keeping the fractions), however
    // the target moves away under it.
    const double startX = GetReal(fish, "x"), startY = GetReal(fish, "y");
    double wantX = 0, wantY = 0;
    for (int step = 0; step < 8; ++step) {
        const double x = GetReal(fish, "x"), y = GetReal(fish, "y");
        const double aim = gm::Call(fish, fish, "point_direction",
                                    {x + 8, y + 16, GetReal(near, "x"), GetReal(near, "y") - 8})
                               .Real();
        Frames(1);
        ASSERT_EQ(GetReal(fish, "status"), 1) << step;
        EXPECT_NEAR(GetReal(fish, "dir"), aim, 1e-9) << step;
        const double rad = aim * 3.14159265358979323846 / 180;
        wantX += 3 * std::cos(rad);
        wantY -= 3 * std::sin(rad);
        Set(near, "x", GetReal(near, "x") + 2);  // the swimmer makes for the fish's tail
    }
    EXPECT_NEAR(GetReal(fish, "x") - startX, wantX, 1);
    EXPECT_NEAR(GetReal(fish, "y") - startY, wantY, 1);
    EXPECT_EQ(GetReal(onLand, "y"), 40);
    // The swimmer slips past the head: in that step the fish turns right where it is.
    int steps = 0;
    while (GetReal(fish, "status") == 1 && steps < 40) {
        Set(near, "x", GetReal(near, "x") + 2);
        Frames(1);
        ++steps;
    }
    ASSERT_EQ(GetReal(fish, "status"), 3);
    EXPECT_GE(GetReal(near, "x"), GetReal(fish, "x") + 8);
    EXPECT_EQ(GetReal(fish, "turn"), 1);
    EXPECT_EQ(GetReal(fish, "dir"), 0);
    EXPECT_EQ(GetReal(fish, "sprite_index"), sJawsTurnR);
    // The turn plays 12 steps without moving; its end puts the head 48 px on and rests it.
    const double x = GetReal(fish, "x"), y = GetReal(fish, "y");
    Frames(11);
    EXPECT_EQ(GetReal(fish, "status"), 3);
    EXPECT_EQ(GetReal(fish, "x"), x);
    EXPECT_EQ(GetReal(fish, "y"), y);
    Frames(1);
    EXPECT_EQ(GetReal(fish, "status"), 2);
    EXPECT_EQ(GetReal(fish, "sprite_index"), sJawsRight);
    EXPECT_EQ(GetReal(fish, "x"), x + 48);
}

TEST_F(Fish, AFinishedRightTurnMovesTheFishFortyEightAndRestsFortyOneSteps) {
    Pool(32, 64, 12, 6);
    CObjectInstance* fish = CreateIn(oJaws, 100, 96, 3);
    Set(fish, "sprite_index", res::sprite::sJawsTurnR);
    Perform(fish, 7, 7);
    EXPECT_EQ(GetReal(fish, "x"), 148);
    EXPECT_EQ(GetReal(fish, "sprite_index"), res::sprite::sJawsRight);
    Frames(40);
    EXPECT_EQ(GetReal(fish, "status"), 2);
    EXPECT_EQ(GetReal(fish, "y"), 96);  // no sinking while it rests
    Frames(1);
    EXPECT_EQ(GetReal(fish, "status"), 0);
}

}  // namespace
}  // namespace game_test
