// The player fights by keys alone in the game as it ships: the whip's strike kills what stands
// within its reach in front and its wind-up a creature close behind, an item behind is left, a
// jump lands on a snake's head, and a thrown rock and a bomb kill. The foes come from the chat's
// spawn command, which places them dx to the right of and dy above the player (cheats are on in a
// one-player game).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/game/play_driver.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

namespace obj = res::object;

class FightOnFoot : public PlayDriver {
protected:
    // The newest instance of the object once the chat has made it, or -1.
    double Spawn(const char* name, int object, int dx, int dy) {
        const int before = InstanceCount(object);
        Say(std::string("/spawn ") + name + " " + std::to_string(dx) + " " + std::to_string(dy));
        if (!Until([&] { return InstanceCount(object) > before; }, 30)) return -1;
        double newest = -1;
        for (int k = 0; k < InstanceCount(object); ++k) {
            const VMValue found = Call("instance_find", {double(object), double(k)});
            newest = std::max(newest, found.real);
        }
        return newest;
    }
    bool Exists(double id) { return CallReal("instance_exists", {id}) > 0.5; }
    CObjectInstance* Of(double id) { return gm::Instance(int32_t(id)); }
    double Life() { return gm::GlobalReal("plife", 1); }
    // The title room's floor, the player standing on it facing the key's way.
    void StandInTheTitle(int face) {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        Tap(face);
        ASSERT_TRUE(UntilStill());
    }
};

struct SWhipCase {
    const char* label;  // the test's name
    const char* what;
    const char* name;  // for the spawn command
    int object;
    bool facingLeft;
    int dx, dy;  // from the player, as the spawn command takes them
    bool destroyed;
};

std::ostream& operator<<(std::ostream& out, const SWhipCase& c) {
    return out << c.what;
}

class WhipOnFoot : public FightOnFoot, public ::testing::WithParamInterface<SWhipCase> {};

// A creature's picture starts at its position, a jar's is centred on it: each is placed with
// its middle 16 pixels from the player's, where the strike lands, or farther.
const SWhipCase kWhipCases[] = {
    {"SnakeAheadOnTheLeft", "a snake ahead on the left", "snake", obj::oSnake, true, -24, 8, true},
    {"SnakeAheadOnTheRight", "a snake ahead on the right", "snake", obj::oSnake, false, 8, 8, true},
    {"BatAhead", "a bat ahead", "bat", obj::oBat, true, -24, 8, true},
    {"SpiderAhead", "a spider ahead", "spider", obj::oSpider, false, 8, 8, true},
    {"JarAhead", "a jar ahead", "jar", obj::oJar, true, -16, 0, true},
    // Only the strike breaks an item, and it lands in front.
    {"JarBehind", "a jar behind", "jar", obj::oJar, false, -16, 0, false},
    // The wind-up behind the player hurts a creature as the strike does.
    {"SnakeCloseBehind", "a snake close behind", "snake", obj::oSnake, true, 8, 8, true},
    {"SnakeThreeBlocksAhead", "a snake three blocks ahead", "snake", obj::oSnake, true, -56, 8,
     false},
};

TEST_P(WhipOnFoot, TheSwingHitsWhatIsWithinItsReach) {
    const SWhipCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StandInTheTitle(c.facingLeft ? kLeft : kRight));
    const double foe = Spawn(c.name, c.object, c.dx, c.dy);
    ASSERT_GT(foe, 0);
    const double x = Read(Of(foe), "x");
    Tap(kAction);
    // The swing lasts its pose's frames at one a step; the strike comes from frame 5.
    const bool gone = Until([&] { return !Exists(foe); }, 20);
    EXPECT_EQ(gone, c.destroyed) << c.what << " spawned at x " << x << ", player at " << PlayerX();
    EXPECT_NE(Player(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Whip, WhipOnFoot, ::testing::ValuesIn(kWhipCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FightOnFoot, AJumpOnASnakesHeadKillsIt) {
    ASSERT_NO_FATAL_FAILURE(StandInTheTitle(kLeft));
    const double snake = Spawn("snake", obj::oSnake, -56, 8);
    ASSERT_GT(snake, 0);
    const double life = Life();
    // Run at it and jump when its middle is two blocks ahead: the fall lands on its head.
    Hold(kLeft);
    ASSERT_TRUE(Until([&] { return Read(Of(snake), "x") + 8 > PlayerX() - 30; }, 60));
    // A short jump: the key held four frames.
    Hold(kJump);
    int frames = 0;
    double above = 0;  // how far the player's middle was above the snake's top, last seen
    const bool gone = Until(
        [&] {
            if (++frames == 4) Release(kJump);
            if (!Exists(snake)) return true;
            above = Read(Of(snake), "y") - PlayerY();
            return false;
        },
        60);
    Release(kLeft);
    EXPECT_TRUE(gone);
    EXPECT_GT(above, 0) << "the player came down from above";
    EXPECT_EQ(Life(), life) << "a stomp costs no heart";
}

TEST_F(FightOnFoot, AThrownRockKillsASnake) {
    ASSERT_NO_FATAL_FAILURE(StandInTheTitle(kLeft));
    const double rock = Spawn("rock", obj::oRock, 0, 0);
    ASSERT_GT(rock, 0);
    Wait(10);  // it falls to the player's feet
    Hold(kDown);
    Tap(kAction);
    Release(kDown);
    ASSERT_TRUE(Until([&] { return Read(Player(), "holdItem") == rock; }, 10));
    const double snake = Spawn("snake", obj::oSnake, -72, 8);
    ASSERT_GT(snake, 0);
    Tap(kAction);
    EXPECT_TRUE(Until([&] { return !Exists(snake); }, 40));
}

TEST_F(FightOnFoot, ABombKillsASnakeBesideIt) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    // Bombs are thrown only in a level; the tutorial's player starts with none, so takes a bag.
    ASSERT_TRUE(EnterDoorAt(344, res::room::rTutorial));
    ASSERT_TRUE(Until([&] { return Player() && Read(Player(), "active") > 0.5; }, 300));
    ASSERT_TRUE(UntilStill());
    const double bag = Spawn("bombbag", obj::oBombBag, 0, 0);
    ASSERT_TRUE(Until([&] { return !Exists(bag); }, 30)) << "the bag was picked up";
    const double life = Life();
    Tap(kRight);
    Tap(kBomb);
    ASSERT_TRUE(Until([&] { return InstanceCount(obj::oBomb) > 0; }, 5));
    CObjectInstance* bomb = First(obj::oBomb);
    // A snake set down beside the bomb once it has come to rest, its feet on the bomb's floor.
    double bx = 0, by = 0;
    int still = 0;
    ASSERT_TRUE(Until(
        [&] {
            const double nx = Read(bomb, "x"), ny = Read(bomb, "y");
            still = nx == bx && ny == by ? still + 1 : 0;
            bx = nx;
            by = ny;
            return still >= 5;
        },
        90));
    ASSERT_GT(std::abs(bx - PlayerX()), 64) << "the bomb lies out of the player's way";
    const double snake =
        Spawn("snake", obj::oSnake, int(bx - PlayerX()) - 8, int(PlayerY() - (by - 12)));
    ASSERT_GT(snake, 0);
    ASSERT_EQ(InstanceCount(obj::oBomb), 1) << "the bomb went off before the snake came";
    EXPECT_TRUE(Until([&] { return !Exists(snake); }, 150));
    EXPECT_EQ(Life(), life);
}

// Pictures of one swing at a snake, a frame a step, for a person to look at: whip-NN.png under
// build/<preset>/rooms/, and where the player stands in them in whip.txt beside them.
TEST_F(FightOnFoot, DISABLED_PicturesOfTheWhipsSwing) {
    ASSERT_NO_FATAL_FAILURE(StandInTheTitle(kLeft));
    // Far enough not to touch the player before the strike, which blinks him.
    ASSERT_GT(Spawn("snake", obj::oSnake, -30, 8), 0);
    std::ofstream where(std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms" / "whip.txt");
    Hold(kAction);
    for (int frame = 0; frame < 12; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "whip-%02d", frame);
        ASSERT_TRUE(Screenshot(name));
        where << name << " " << PlayerX() - ViewX() << " " << PlayerY() - ViewY() << " "
              << Read(Player(), "image_index") << "\n";
        Step();
        if (frame == 0) Release(kAction);
    }
}

// The same for a bomb's blast in the tutorial cave: blast-NN.png each step of the flash, and
// which frame of it shows, in blast.txt.
TEST_F(FightOnFoot, DISABLED_PicturesOfABombsBlast) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(344, res::room::rTutorial));
    ASSERT_TRUE(Until([&] { return Player() && Read(Player(), "active") > 0.5; }, 300));
    ASSERT_TRUE(UntilStill());
    const double bag = Spawn("bombbag", obj::oBombBag, 0, 0);
    ASSERT_TRUE(Until([&] { return !Exists(bag); }, 30));
    Tap(kRight);
    Tap(kBomb);
    ASSERT_TRUE(Until([&] { return InstanceCount(obj::oExplosion) > 0; }, 200));
    const std::filesystem::path rooms = std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms";
    std::filesystem::create_directories(rooms);
    std::ofstream where(rooms / "blast.txt");
    for (int frame = 0; frame < 13 && InstanceCount(obj::oExplosion) > 0; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "blast-%02d", frame);
        ASSERT_TRUE(Screenshot(name));
        where << name << " " << ReadOn(obj::oExplosion, "image_index") << "\n";
        Step();
    }
}

// The same for the walk into the title's start door: door-NN.png every sixth step and door.txt.
TEST_F(FightOnFoot, DISABLED_PicturesOfTheWalkIntoADoor) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(WalkTo(392));
    std::ofstream where(std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms" / "door.txt");
    Tap(kEnter);
    for (int frame = 0; frame < 16 && Room() == res::room::rTitle; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "door-%02d", frame);
        ASSERT_TRUE(Screenshot(name));
        where << name << " " << PlayerX() - ViewX() << " " << PlayerY() - ViewY() << " "
              << Read(Player(), "image_index") << "\n";
        Wait(6);
    }
}

}  // namespace
}  // namespace game_test
