// Replaying a run: local play through the real controller from a fixed seed, with the same
// keys at the same lockstep frames, gives the same picture of the world frame by frame, twice
// in this process and once in another; another seed gives another run.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"

namespace game_test {
namespace {

constexpr size_t kFrames = 600;
constexpr int kSeed = 20261216;
constexpr int kEnter = 32, kLeft = 37, kUp = 38, kRight = 39, kJump = 90, kAction = 88;

// The keys of the run: held from the first lockstep frame to the second.
struct SHeld {
    double from, to;
    int key;
};
constexpr SHeld kScript[] = {
    {20, 23, kAction},  {90, 93, kAction}, {152, 158, kUp},   {160, 166, kEnter},
    {260, 320, kRight}, {290, 294, kJump}, {330, 390, kLeft}, {350, 355, kJump},
    {400, 460, kRight}, {470, 476, kJump}, {480, 540, kLeft}, {560, 566, kJump},
};
// In the title room the explorer is set down on the start door, which leads into a level the
// seed generates.
constexpr double kOnTheDoor = 150;

class ReplayDigest : public NetplayTest {
protected:
    void Keys(double frame) {
        // The other doors are kinds of the start door: the one of its own kind.
        CObjectInstance* door = nullptr;
        gm::With(res::object::oXStart, Dp(), Dp(), [&](CObjectInstance* d, CObjectInstance*) {
            if (GetReal(d, "object_index") == res::object::oXStart) door = d;
        });
        CObjectInstance* player = First(res::object::oPlayer);
        if (frame == kOnTheDoor && door && player) {
            Set(player, "x", GetReal(door, "x") + 8);
            Set(player, "y", GetReal(door, "y") + 8);
        }
        for (const SHeld& held : kScript) {
            if (frame == held.from) KeyDown(held.key);
            if (frame == held.to) KeyUp(held.key);
        }
    }

    std::vector<uint64_t> Play(int seed) {
        StartMenu();
        Run(res::script::dp_quickplay, {0});
        // Quick play seeds from the clock; the run is replayed from a seed of its own.
        Call("random_set_seed", {double(seed)});
        std::vector<uint64_t> digests;
        double shown = Var("frame");
        Keys(shown);
        for (int steps = 0; digests.size() < kFrames && steps < int(kFrames) * 8; ++steps) {
            Frames(1);
            if (Var("frame") == shown) continue;
            shown = Var("frame");
            digests.push_back(WorldDigest());
            Keys(shown);
        }
        endRoom_ = Var("room");
        Stop();
        return digests;
    }
    double endRoom_ = -1;
};

// The run of another process: its digests on standard output.
TEST_F(ReplayDigest, DISABLED_PrintsItsRun) {
    for (const uint64_t digest : Play(kSeed))
        std::printf("DIGEST %016llx\n", static_cast<unsigned long long>(digest));
    std::fflush(stdout);
}

TEST_F(ReplayDigest, TheSameSeedAndKeysReplayFrameByFrameHereAndInAnotherProcess) {
    const std::vector<uint64_t> first = Play(kSeed);
    ASSERT_EQ(first.size(), kFrames);
    EXPECT_EQ(endRoom_, res::room::rLevel) << "the run ends in the generated first level";
    EXPECT_EQ(Play(kSeed), first);

    CPeerProcess other(
        std::map<std::string, std::string>{{"TEST", "ReplayDigest.DISABLED_PrintsItsRun"}});
    ASSERT_EQ(other.Wait(600), 0);
    std::vector<uint64_t> there;
    for (const std::string& line : other.OutputLines()) {
        unsigned long long digest = 0;
        if (std::sscanf(line.c_str(), "DIGEST %llx", &digest) == 1) there.push_back(digest);
    }
    EXPECT_EQ(there, first);

    // The digest sees the run: another seed plays another world.
    EXPECT_NE(Play(kSeed + 1), first);
}

}  // namespace
}  // namespace game_test
