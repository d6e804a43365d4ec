// A process that ends by exit() while its sound threads stream (a lost display, a device that
// cannot be made): the static destructors stop and join each thread before freeing what it
// reads, so the end has no use after free and no crash.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/sound/ogg_streams.h"
#include "tests/sound/audio_fixture.h"
#include "tests/sound/self_process.h"

using namespace audio_test;

namespace {

constexpr const char* kExitChildVariable = "DELVANIX_SOUND_EXIT_CHILD";

// Runs in the child only: an Ogg voice and a sync group streaming, then exit() at once.
TEST(SoundThreadsExitChild, ExitsWhileStreaming) {
    if (!std::getenv(kExitChildVariable)) GTEST_SKIP() << "runs inside SoundThreadsExit only";
    CFileAreas areas;
    CAudioGame game(TwoSoundGame());
    ASSERT_GE(Audio_PlaySimpleSound(1, 1, true), 400001);
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    Audio_StartSyncGroup(group);
    ASSERT_TRUE(TickUntil([&] {
        SOggChannelView channel;
        return OggAudio_FindChannel(0, &channel) && channel.state != 0 &&
               Audio_SyncGroupGetTrackPos(group) > 0.05;
    }));
    std::exit(0);
}

TEST(SoundThreadsExit, ExitWhileSoundsStreamEndsCleanly) {
    const std::string errors =
        ::testing::TempDir() + "delvanix_sound_exit_" + std::to_string(getpid()) + ".txt";
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The engine is not shut down before exit(): what it holds is not a leak here.
    const std::string asanOptions =
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    for (int run = 0; run < 3; ++run) {
        const int status =
            RunThisProgramsTest("SoundThreadsExitChild.ExitsWhileStreaming",
                                {std::string(kExitChildVariable) + "=1", asanOptions}, errors);
        std::ifstream in(errors);
        const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "run " << run << ", status " << status << "\n"
            << log;
        EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    }
    std::remove(errors.c_str());
}

}  // namespace
