// Bone heaps and the used parachute: falling to rest, the skeleton heap waking for a player
// level with it, and breaking under a player who lands on it. The game's player falls onto a
// heap by itself; the stand-in player, placed in a state, is for the heap's own events alone.
#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr double kJumping = 15, kFalling = 16;

class Bones : public FeaturesRoom {
protected:
    // The stand-in player as a live one on land, in the given state.
    CObjectInstance* PlayerIn(float x, float y, double state) {
        CObjectInstance* player = Player(x, y);
        Set(player, "state", state);
        Set(player, "dead", 0);
        Set(player, "swimming", 0);
        return player;
    }
    // A skeleton heap at (100, 100) resting on a block.
    CObjectInstance* Heap() {
        Create(oBrick, 100, 116);
        return Create(oFakeBones, 100, 100);
    }
    // The game's own player made above the heap's middle and left to fall, until the heap is
    // gone or 60 frames have passed; it must have been falling, by itself, as it came down.
    CObjectInstance* RealPlayerFallingOnto(int32_t heap) {
        CObjectInstance* player = PlayerRoom::Player(108, 40);
        double state = -1;
        for (int k = 0; k < 60 && Exists(heap); ++k) {
            state = GetReal(player, "state");
            Frames(1);
        }
        EXPECT_EQ(state, kFalling);
        return player;
    }
    std::vector<double> HitSounds() {
        std::vector<double> sounds;
        for (const SStubCall& call : StubCalls())
            if (call.script == "playSoundAt") sounds = call.arguments;
        return sounds;
    }
};

// The heap's middle is (108, 108); the player wakes it less than 64 px to a side and less
// than 8 px above or below.
TEST_F(Bones, AHeapWakesForAPlayerLevelWithItAndRisesAsASkeleton) {
    struct {
        float dx, dy;
        bool wakes;
    } const cases[] = {{63, 0, true},  {-63, 0, true},  {64, 0, false}, {-64, 0, false},
                       {0, 7, true},   {0, -7, true},   {0, 8, false},  {0, -8, false},
                       {40, 8, false}, {63.5f, 0, true}};
    StartRoom();
    for (const auto& c : cases) {
        const int32_t heap = gm::Id(Heap());
        CObjectInstance* player = PlayerIn(108 + c.dx, 108 + c.dy, 0);
        Frames(1);
        const bool woke =
            !Exists(heap) || Sprite(gm::Instance(heap)) == res::sprite::sSkeletonCreateL;
        EXPECT_EQ(woke, c.wakes) << c.dx << ", " << c.dy;
        Destroy(player);
        Frames(2);
        // A risen heap is gone, a skeleton in its place; a sleeping one lies on.
        EXPECT_EQ(Exists(heap), !c.wakes) << c.dx << ", " << c.dy;
        EXPECT_EQ(InstanceCount(oSkeleton), c.wakes ? 1 : 0);
        Each(oSkeleton, [&](CObjectInstance* skeleton) {
            EXPECT_EQ(GetReal(skeleton, "x"), 100);
            EXPECT_EQ(GetReal(skeleton, "y"), 100);
            Destroy(skeleton);
        });
        if (Exists(heap)) Destroy(gm::Instance(heap));
        Frames(1);
    }
}

// A real player dropped over a heap falls onto it by its own motion.
TEST_F(Bones, AFallingPlayerLandingOnAHeapBouncesAndBreaksIt) {
    StartRoom();
    SetGlobal("sndHit", 42);
    int32_t heap = gm::Id(Heap());
    CObjectInstance* player = RealPlayerFallingOnto(heap);
    ASSERT_FALSE(Exists(heap));
    EXPECT_LT(GetReal(player, "yVel"), -6);
    EXPECT_EQ(GetReal(player, "fallTimer"), 0);
    const std::vector<double> sound = HitSounds();
    ASSERT_EQ(sound.size(), 3u);
    EXPECT_EQ(sound[0], 42);
    EXPECT_LT(sound[2], 108);  // from above the middle
    EXPECT_EQ(InstanceCount(oBone), 3);
    ASSERT_EQ(InstanceCount(oSkull), 1);
    Each(oBone, [&](CObjectInstance* bone) {
        EXPECT_EQ(GetReal(bone, "x"), 108);
        EXPECT_EQ(GetReal(bone, "y"), 108);
    });
    CObjectInstance* skull = First(oSkull);
    EXPECT_EQ(GetReal(skull, "xstart"), 108);
    EXPECT_EQ(GetReal(skull, "ystart"), 108);
    EXPECT_GE(GetReal(skull, "yVel"), -3);
    EXPECT_LE(GetReal(skull, "yVel"), -1);
    EXPECT_GE(GetReal(skull, "xVel"), -3);
    EXPECT_LE(GetReal(skull, "xVel"), 3);
    // Outside a real level the kind's count stays; the totals rise anyway.
    EXPECT_EQ(GetGlobalReal("skeletons"), 1);
    EXPECT_EQ(GetGlobalReal("kills"), 1);
    EXPECT_EQ(gm::GlobalReal("enemyKills", 5), 0);

    GoTo(res::room::rLevel);
    heap = gm::Id(Heap());
    RealPlayerFallingOnto(heap);
    EXPECT_FALSE(Exists(heap));
    EXPECT_EQ(gm::GlobalReal("enemyKills", 5), 1);
    EXPECT_EQ(GetGlobalReal("skeletons"), 2);
}

// The heap's landing event alone, with the stand-in placed in its state: a jumping player
// above the middle breaks it as a falling one does.
TEST_F(Bones, AJumpingPlayerAboveTheMiddleBreaksAHeapToo) {
    StartRoom();
    const int32_t heap = gm::Id(Heap());
    PlayerIn(108, 100, kJumping);
    Frames(1);
    EXPECT_FALSE(Exists(heap));
    EXPECT_EQ(InstanceCount(oBone), 3);
}

TEST_F(Bones, OnlyAJumpingOrFallingLivePlayerAboveTheMiddleBreaksAHeap) {
    struct {
        const char* what;
        double state, y, dead, swimming;
    } const cases[] = {{"walking", 0, 100, 0, 0},
                       {"swimming", kFalling, 100, 0, 1},
                       {"dead", kFalling, 100, 1, 0},
                       {"at the middle", kFalling, 108, 0, 0}};
    StartRoom();
    for (const auto& c : cases) {
        const int32_t heap = gm::Id(Heap());
        CObjectInstance* player = PlayerIn(108, float(c.y), c.state);
        Set(player, "dead", c.dead);
        Set(player, "swimming", c.swimming);
        Set(player, "yVel", 5);
        Frames(1);
        EXPECT_EQ(InstanceCount(oBone), 0) << c.what;
        EXPECT_EQ(GetReal(player, "yVel"), 5) << c.what;
        EXPECT_EQ(GetGlobalReal("kills"), 0) << c.what;
        Destroy(player);
        if (Exists(heap)) Destroy(gm::Instance(heap));
        Each(oSkeleton, [&](CObjectInstance* s) { Destroy(s); });
        Frames(1);
    }
}

TEST_F(Bones, DroppedBonesComeToRestOnTheLedgeBelow) {
    StartRoom();
    Create(oBrick, 48, 64);
    Create(oBrick, 128, 64);
    CObjectInstance* bones = Create(oBones, 48, 0);
    CObjectInstance* chute = Create(oParaUsed, 128, 0);
    EXPECT_DOUBLE_EQ(GetReal(bones, "yAcc"), 0.2);
    Frames(60);
    // The bottom row lies on the block's top; the parachute stops where the fall found it.
    EXPECT_GE(GetReal(bones, "y"), 48);
    EXPECT_LT(GetReal(bones, "y"), 49);
    EXPECT_EQ(GetReal(bones, "yVel"), 0);
    EXPECT_GE(GetReal(chute, "y"), 48);
    EXPECT_LT(GetReal(chute, "y"), 64);
    EXPECT_EQ(GetReal(chute, "yVel"), 0);
}

TEST_F(Bones, AHeapOutOfSightNeitherFallsNorWakes) {
    StartRoom();
    ViewAt(400, 300);
    CObjectInstance* heap = Create(oFakeBones, 100, 50);
    PlayerIn(108, 58, 0);
    Frames(5);
    EXPECT_EQ(GetReal(heap, "y"), 50);
    EXPECT_EQ(Sprite(heap), res::sprite::sFakeBonesLeft);
    ViewAt(0, 0);
    Frames(1);
    EXPECT_EQ(Sprite(heap), res::sprite::sSkeletonCreateL);
}

}  // namespace
}  // namespace game_test
