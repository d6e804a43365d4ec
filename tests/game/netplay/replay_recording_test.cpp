// The recording's writes: after every lockstep frame the file on disk holds what closing and
// reopening it whole would leave, written as the frame's record and the header's fields in
// place, with no temporary file, rename or flush to disk per frame and no more bytes per frame
// as the file grows.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/support/save_files.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"
#include "tests/game/netplay/replay_fixture.h"

namespace game_test {
namespace {

constexpr int kRecordedFrames = 240;
// Fields that differ between two sessions: the minutes of the first and last frames, the seed.
constexpr size_t kStartMinuteAt = 20, kEndMinuteAt = 24, kSeedAt = 28;

std::vector<std::string>* g_played = nullptr;

// The input trace lines the controller prints, echoed to standard output for the parent.
VMValue* EchoTrace(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    if (argc > 0) std::printf("%s\n", gm::Arg(argc, args, 0).Str().c_str());
    return result;
}

class ReplayRecording : public NetplayTest {
protected:
    // Keys held as a player would, by the recording's frame, so the records differ.
    void HoldKeys(int k) {
        if (k % 40 == 5) KeyDown(k % 80 == 5 ? 39 : 37);
        if (k % 40 == 25) KeyUp(k % 80 == 25 ? 39 : 37);
        if (k % 30 == 10) KeyDown(90);
        if (k % 30 == 14) KeyUp(90);
    }
    void TearDown() override {
        SaveFile_AllowInPlace(true);
        NetplayTest::TearDown();
    }
    // The recording's file after each of its frames, the end time and seed blanked, and the bytes
    // the file layer wrote in each; keys held as a player would, so the records differ.
    struct SRun {
        std::vector<std::string> files;
        std::vector<uint64_t> written;
        SSaveFileCounts during;
    };
    SRun Record(bool inPlace) {
        SaveFile_AllowInPlace(inPlace);
        SRun run;
        StartMenu();
        EXPECT_EQ(Run(res::script::dp_replay_save, {"rec"}).Real(), 1);
        Run(res::script::dp_quickplay, {0});
        const SSaveFileCounts before = SaveFile_Counts();
        double recorded = Var("replay_out_frames");
        for (int steps = 0;
             Var("replay_out_frames") < kRecordedFrames && steps < kRecordedFrames * 10; ++steps) {
            HoldKeys(int(Var("replay_out_frames")));
            const uint64_t bytes = SaveFile_Counts().bytesWritten;
            Frames(1);
            if (Var("replay_out_frames") == recorded) continue;
            recorded = Var("replay_out_frames");
            std::string file = ReadSaved("rec.replay.part");
            for (size_t at : {kStartMinuteAt, kEndMinuteAt, kSeedAt})
                if (file.size() >= at + 4) file.replace(at, 4, 4, '\0');
            run.files.push_back(file);
            run.written.push_back(SaveFile_Counts().bytesWritten - bytes);
        }
        const SSaveFileCounts& after = SaveFile_Counts();
        run.during.wholeWrites = after.wholeWrites - before.wholeWrites;
        run.during.fsyncs = after.fsyncs - before.fsyncs;
        run.during.renames = after.renames - before.renames;
        run.during.inPlaceWrites = after.inPlaceWrites - before.inPlaceWrites;
        Stop();
        return run;
    }
};

TEST_F(ReplayRecording, EachFrameIsWrittenInPlaceAsTheWholeFileWouldBe) {
    const SRun whole = Record(false);
    const SRun patched = Record(true);
    ASSERT_EQ(patched.files.size(), size_t(kRecordedFrames));
    ASSERT_EQ(whole.files.size(), patched.files.size());
    for (size_t k = 0; k < patched.files.size(); ++k) {
        ASSERT_EQ(patched.files[k], whole.files[k]) << "after frame " << k + 1;
        ASSERT_EQ(U32At(patched.files[k], 16), uint32_t(k + 1));
    }
    EXPECT_GT(patched.files.back().size(), 1000u) << "the records hold the keys";
    // The first frame's close creates the file whole; every later one patches it, with no
    // temporary file, rename or flush to disk.
    EXPECT_EQ(patched.during.wholeWrites, 1u);
    EXPECT_EQ(patched.during.renames, 1u);
    EXPECT_EQ(patched.during.fsyncs, 1u);
    EXPECT_EQ(patched.during.inPlaceWrites, uint64_t(kRecordedFrames - 1));
    EXPECT_GE(whole.during.renames, uint64_t(kRecordedFrames));
    // A frame writes its record and eight header bytes, however long the file has grown.
    uint64_t early = 0, late = 0;
    for (size_t k = 0; k < 40; ++k) {
        early = std::max(early, patched.written[k]);
        late = std::max(late, patched.written[patched.written.size() - 1 - k]);
    }
    EXPECT_LE(late, 64u);
    EXPECT_LE(late, early + 16);
}

// The recorder of another process: it records until it is killed, telling after each frame
// how many it has recorded and where, with the inputs it traced.
TEST_F(ReplayRecording, DISABLED_RecordsUntilKilled) {
    ReplaceScript("trace", EchoTrace);
    StartMenu();
    gm::Set(Dp(), "debug_inputs", 1);
    ASSERT_EQ(Run(res::script::dp_replay_save, {"killed"}).Real(), 1);
    Run(res::script::dp_quickplay, {0});
    double recorded = 0;
    for (int steps = 0; steps < 20000; ++steps) {
        HoldKeys(int(Var("replay_out_frames")));
        Frames(1);
        if (Var("replay_out_frames") == recorded) continue;
        recorded = Var("replay_out_frames");
        std::printf("RECORDED %d %s\n", int(recorded), SaveArea().c_str());
        std::fflush(stdout);
    }
}

// Killed at a frame of its run, the recording holds every frame it had finished (and at most
// the one it was in); the next start turns it into a crash file that plays the same inputs.
TEST_F(ReplayRecording, AKilledRecorderLeavesEveryFrame) {
    std::random_device device;
    const int killAt = std::uniform_int_distribution<int>(100, 600)(device);
    CPeerProcess recorder(std::map<std::string, std::string>{
        {"TEST", "ReplayRecording.DISABLED_RecordsUntilKilled"}});
    int last = 0;
    std::string area;
    CStallDeadline deadline(60);
    while (last < killAt && deadline.Alive(last) && !recorder.Ended(nullptr)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const std::string& line : recorder.OutputLines()) {
            char where[4096] = {};
            int n = 0;
            if (std::sscanf(line.c_str(), "RECORDED %d %4095s", &n, where) == 2 && n > last)
                last = n, area = where;
        }
    }
    recorder.Wait(0);  // SIGKILL
    ASSERT_GE(last, killAt) << "the recorder stopped early";
    // The frames it told of after the kill are not counted: read its output again.
    for (const std::string& line : recorder.OutputLines()) {
        int n = 0;
        if (std::sscanf(line.c_str(), "RECORDED %d", &n) == 1) last = std::max(last, n);
    }
    const std::vector<std::string> recordedTrace = InputTrace(recorder.OutputLines());
    std::string file;
    {
        std::ifstream in(area + "killed.replay.part", std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code error;
    std::filesystem::remove_all(area, error);
    ASSERT_GT(file.size(), 32u);
    const uint32_t frames = U32At(file, 16);
    EXPECT_GE(frames, uint32_t(last));
    EXPECT_LE(frames, uint32_t(last + 1));

    std::vector<std::string> played;
    ReplaceScript(
        "trace", [](CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
            if (argc > 0) g_played->push_back(gm::Arg(argc, args, 0).Str());
            return result;
        });
    g_played = &played;
    WriteSaved("killed.replay.part", file);
    StartMenu();  // the leftover becomes a crash file
    std::string crash;
    for (const auto& entry : std::filesystem::directory_iterator(SaveArea()))
        if (entry.path().extension() == ".crash") crash = entry.path().filename().string();
    ASSERT_FALSE(crash.empty());
    gm::Set(Dp(), "debug_inputs", 1);
    ASSERT_EQ(Run(res::script::dp_replay_open, {crash}).Real(), 1);
    EXPECT_EQ(Var("replay_in_frames"), frames);
    Run(res::script::dp_hoststart);
    for (int steps = 0; Var("replay_in_pos") < frames && steps < int(frames) * 10; ++steps)
        Frames(1);
    g_played = nullptr;
    // The lines both traced (the recorder's last frame may have reached the file and not its
    // output) cover every frame it told of, and agree.
    const size_t common = std::min(played.size(), recordedTrace.size());
    const auto frameLines =
        std::count_if(played.begin(), played.begin() + long(common),
                      [](const std::string& line) { return line.rfind("frame ", 0) == 0; });
    EXPECT_GE(frameLines, last);
    for (size_t k = 0; k < common; ++k)
        ASSERT_EQ(played[k], recordedTrace[k]) << "line " << k;
}

}  // namespace
}  // namespace game_test
