// Audio recording: the device list as last refreshed, recorders on a fake capture device,
// the hand-over of more than a tenth of a second at a time, and the ring the capture never
// writes past.
#include "engine/sound/audio_recording.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "tests/sound/audio_async_fixture.h"

using namespace audio_test;

namespace {

// Stands in for a capture device: tests set waiting and failOpen, the callbacks from FakeBackend
// act on them, and ring, opened and largestCapture report back what the recorder code asked for.
// There is one instance for both listed devices, so two open recorders draw on the same waiting
// count.
struct SFakeCapture {
    int waiting = 0;
    int opened = 0;
    int ring = 0;
    int largestCapture = 0;
    bool failOpen = false;
};

// The backend lambdas capture nothing, so they reach the shared state through this static. It
// outlives each test, which is why SetUp resets it.
SFakeCapture& Fake() {
    static SFakeCapture fake;
    return fake;
}

SCaptureBackend FakeBackend() {
    SCaptureBackend b;
    b.list = [] { return std::vector<std::string>{"Mic A", "Mic B"}; };
    // A refused open leaves opened alone, so the count covers successful opens only. The handle is
    // just a non-null pointer; the other callbacks ignore it.
    b.open = [](const char*, int, int ring) -> void* {
        if (Fake().failOpen) return nullptr;
        Fake().ring = ring;
        ++Fake().opened;
        return &Fake();
    };
    b.start = [](void*) {};
    b.stop = [](void*) {};
    b.close = [](void*) { --Fake().opened; };
    b.available = [](void*) { return Fake().waiting; };
    // Writes two bytes per sample, so the caller's block must hold samples * 2 bytes. The
    // subtraction is capped so that waiting stops at 0 when more is asked for than is there.
    b.capture = [](void*, void* out, int samples) {
        Fake().largestCapture = std::max(Fake().largestCapture, samples);
        std::memset(out, 0x11, size_t(samples) * 2);
        Fake().waiting -= std::min(Fake().waiting, samples);
    };
    return b;
}

class AudioRecording : public AudioAsyncTest {
protected:
    void SetUp() override {
        AudioAsyncTest::SetUp();
        Fake() = {};
        previous_ = Audio_SetCaptureBackend(FakeBackend());
        game_ = std::make_unique<CAudioGame>(TwoSoundGame());
    }
    // The game goes first, while the fake backend is still installed, so any capture call made
    // during its teardown still lands on the fake.
    void TearDown() override {
        game_.reset();
        Audio_SetCaptureBackend(previous_);
        Buffer_FreeAll();
        AudioAsyncTest::TearDown();
    }
    SCaptureBackend previous_;
    std::unique_ptr<CAudioGame> game_;
};

TEST_F(AudioRecording, DevicesAreThoseOfTheLastRefresh) {
    // The backend already lists two microphones, but nothing has asked for the count yet, so
    // device 0 is still unknown here. Audio_GetRecorderCount below is what refreshes the list.
    EXPECT_EQ(Audio_GetRecorderInfo(0), -1);
    EXPECT_NE(areas_.Log().find("audio_get_recorder_info: device 0 no longer attached\n"),
              std::string::npos);
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_NE(areas_.Log().find("audio_start_recording: device 0 not available\n"),
              std::string::npos);
    ASSERT_EQ(Audio_GetRecorderCount(), 2);
    const int info = Audio_GetRecorderInfo(1);
    EXPECT_EQ(MapText(info), "channels=0 data_format=4 index=1 name=\"Mic B\" sample_rate=16000");
    DS_DestroyMap(info);
    EXPECT_EQ(Audio_GetRecorderInfo(3), -1);
    EXPECT_NE(areas_.Log().find("audio_get_recorder_info: device 3 not available\n"),
              std::string::npos);
    EXPECT_EQ(Audio_StartRecording(-1), -1);
    EXPECT_NE(areas_.Log().find("audio_start_recording: device -1 out of range\n"),
              std::string::npos);
    Fake().failOpen = true;
    EXPECT_EQ(Audio_StartRecording(1), -1);
    EXPECT_NE(
        areas_.Log().find("audio_start_recording : Unable to open recording device 'Mic B'\n"),
        std::string::npos);
}

TEST_F(AudioRecording, CapturedSamplesArriveOnlyPastATenthOfASecondAndNeverPastTheRing) {
    Audio_GetRecorderCount();
    ASSERT_EQ(Audio_StartRecording(0), 0);
    // The ring is counted in samples: 32000 is two seconds at the 16000 Hz rate the device info
    // reports.
    EXPECT_EQ(Fake().ring, 32000);
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_NE(areas_.Log().find("audio_start_recording: device 0 already recording\n"),
              std::string::npos);
    EXPECT_EQ(Audio_StartRecording(1), 1);

    // A tenth of a second at 16000 Hz is 1600 samples, so 1000 stays in the device and 2000 is
    // handed over.
    Fake().waiting = 1000;  // below 0.1 s: kept for later
    Audio_Tick();
    EXPECT_TRUE(Deliver().empty());
    // With recorder 1 stopped, recorder 0 alone reads the shared waiting count, so the single
    // event below must be its own.
    EXPECT_EQ(Audio_StopRecording(1), 0);
    Fake().waiting = 2000;
    Audio_Tick();
    std::vector<SDelivered> seen = Deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].subtype, 73);
    EXPECT_EQ(seen[0].fields.at("channel_index"), "0");
    // 2000 samples of two bytes each.
    EXPECT_EQ(seen[0].fields.at("data_len"), "4000");
    EXPECT_EQ(Buffer_Get(std::stoi(seen[0].fields.at("buffer_id"))), nullptr);  // the event's own

    // A device claiming more than its ring hands over one ring's worth, no more.
    Fake().waiting = 100000;
    Audio_Tick();
    EXPECT_EQ(Fake().largestCapture, 32000);
    // The fake still reports 100000 - 32000 = 68000 samples waiting, yet one tick makes one event
    // and leaves the rest.
    ASSERT_EQ(Async_PendingCount(), 1);
    seen = Deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields.at("data_len"), "64000");

    EXPECT_EQ(Audio_StopRecording(0), 0);
    EXPECT_EQ(Audio_StopRecording(0), -1);
    EXPECT_NE(areas_.Log().find("audio_stop_recording : recorder 0 is not currently recording\n"),
              std::string::npos);
    // Both successful opens were matched by a close.
    EXPECT_EQ(Fake().opened, 0);
}

// Uses no fixture, so the fake backend is not installed and the default one is asked.
TEST(AudioRecordingDevices, TheNullDeviceListsNoRecorder) {
    CFileAreas areas;
    CAudioGame game(TwoSoundGame());
    EXPECT_EQ(Audio_GetRecorderCount(), 0);
    EXPECT_EQ(Audio_StartRecording(0), -1);
}

}  // namespace
