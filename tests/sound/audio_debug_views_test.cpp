// The audio debug views through a recording painter: the source view lists playing sources
// only, the sync view shows its group's members, and timing marks are kept only while the
// sync view is on.
#include <thread>

#include "engine/base/debug_flags.h"
#include "engine/base/timer.h"
#include "engine/sound/audio_debug_views.h"
#include "engine/sound/audio_timing_marks.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

struct SPainted {
    std::vector<std::string> texts;
    std::vector<uint32_t> rectColours;
};

SAudioViewPainter Recorder(SPainted& out) {
    SAudioViewPainter p;
    p.textWidth = [](const char* text) { return int(std::strlen(text)) * 8; };
    p.text = [&out](float, float, uint32_t, uint32_t, const char* text) {
        out.texts.emplace_back(text);
    };
    p.rect = [&out](float, float, float, float, uint32_t colour) {
        out.rectColours.push_back(colour);
    };
    p.clientWidth = 1024;
    p.clientHeight = 768;
    return p;
}

class AudioDebugViews : public ::testing::Test {
protected:
    void TearDown() override {
        Audio_SetSyncDebug(-1);
        Debug_Flags() = 0;
    }
    CFileAreas areas_;
};

TEST_F(AudioDebugViews, TheSourceViewListsPlayingSourcesOnly) {
    CAudioGame game(TwoSoundGame());
    const int32_t voice = Audio_PlaySimpleSound(0, 1, true);
    SPainted painted;
    Audio_DrawDebug(Recorder(painted));
    ASSERT_EQ(painted.texts.size(), 6u + 1u);  // six columns and the buffer's number
    EXPECT_EQ(painted.texts[3], "1");          // one buffer queued
    EXPECT_EQ(painted.texts[4], "65536");      // gain 1
    Audio_PauseSound(voice);
    painted = {};
    Audio_DrawDebug(Recorder(painted));
    EXPECT_TRUE(painted.texts.empty());
}

TEST_F(AudioDebugViews, TheSyncViewShowsItsGroupAndMarksOnlyWhileOn) {
    CAudioGame game(TwoSoundGame());
    const int32_t group = Audio_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    Audio_StartSyncGroup(group);
    // The view is off: the group's thread works, but nothing is recorded.
    EXPECT_TRUE(TickUntil([&] { return Audio_SyncGroupGetTrackPos(group) > 0.05; }));
    EXPECT_EQ(TimingMarks_Count(), 0);

    Audio_SetSyncDebug(group);
    EXPECT_EQ(Debug_Flags(), kAudioDebugFlagSync);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SPainted painted;
    Audio_DrawSyncDebug(Recorder(painted), Timer_GetMicroseconds());
    ASSERT_GE(painted.texts.size(), 3u);
    EXPECT_EQ(painted.texts[0], "Audio Sync Debug 0, 1 channels, 0 fails");
    EXPECT_EQ(painted.texts[1], "2 buffers queued");
    EXPECT_EQ(painted.texts[2].rfind("Channel 0 : mus_tone.ogg : ", 0), 0u) << painted.texts[2];
    int sleeps = 0;
    for (uint32_t colour : painted.rectColours)
        sleeps += colour == 0xff7f004fu;
    EXPECT_GE(sleeps, 2);  // the thread's sleeps between passes

    Audio_SetSyncDebug(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(TimingMarks_Count(), 0);
    EXPECT_EQ(Debug_Flags(), 0);
}

TEST(AudioTimingMarks, MarksOlderThanTwoSecondsArePruned) {
    TimingMarks_SetRecording(true);
    TimingMarks_Add(0, 0xff00ff00u, 0, 1000);
    TimingMarks_Add(0, 0xff00ff00u, 2500000, 2600000);
    TimingMarks_Prune(3500000);
    EXPECT_EQ(TimingMarks_Count(), 1);
    TimingMarks_SetRecording(false);
    TimingMarks_Add(0, 0xff00ff00u, 0, 1000);
    EXPECT_EQ(TimingMarks_Count(), 0);
}

}  // namespace
