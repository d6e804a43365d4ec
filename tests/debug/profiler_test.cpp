// The profiler on a fake clock: the dump file in the save area with its totals and one merged
// line per builtin, the dump interval, the node limit, and nothing measured when off.
#include "engine/debug/profiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/buffer/buffer.h"
#include "engine/code/code_function.h"
#include "tests/support/file_area_fixture.h"

namespace {

int64_t g_now = 0;

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Profiler::SetClock([] { return g_now; });
        g_now = 1000;
        Code_Function_FreeAll();
        Code_Function_Register("draw_sprite", nullptr, 4);
        Code_Function_Register("instance_create", nullptr, 3);
    }
    void TearDown() override {
        Profiler::Free();
        Profiler::SetClock(nullptr);
        Code_Function_FreeAll();
    }
    // One frame of 10 ms: the step calls draw_sprite under two different sections. Markers
    // open only in a measured frame, as at every instrumented site.
    static void Frame() {
        Profiler::BeginFrame();
        Profiler::BeginStep();
        for (int section : {4, 12}) {
            const SProfileScope outer(kProfileSection, section);
            const SProfileScope inner(kProfileBuiltin, 0);
            g_now += 2000;
        }
        g_now += 1000;
        Profiler::EndStep();
        g_now += 5000;
        Profiler::EndFrame();
    }
    template <class T>
    static std::string Line(const char* format, const char* label, T value) {
        char line[128];
        std::snprintf(line, sizeof line, format, label, value);
        return std::string(line) + "\n";
    }
    static std::string Read(const std::string& path) { return CFileAreas::Read(path); }
    CFileAreas areas_;
};

TEST_F(ProfilerTest, DumpsIntoTheSaveAreaEveryIntervalWithMergedBuiltinLines) {
    Profiler::Init("prof.txt", 5);
    const std::string file = areas_.Save("prof.txt");
    EXPECT_EQ(Profiler::DumpFileName(), file);
    for (int i = 0; i < 400; ++i)
        Frame();  // 4 s of frames: no dump yet
    EXPECT_FALSE(std::filesystem::exists(file));
    for (int i = 0; i < 200; ++i)
        Frame();
    const std::string first = Read(file);
    EXPECT_NE(first.find("Frame Count:"), std::string::npos) << first;
    // 10 ms frames; the step is 5 ms; the builtin is called twice a frame under two nodes.
    EXPECT_NE(first.find(Line("%-30s %.2f", "Average frame time(ms):", 10.0)), std::string::npos);
    EXPECT_NE(first.find(Line("%-30s %.2f", "Average step time(ms):", 5.0)), std::string::npos);
    const size_t line = first.find("draw_sprite ");
    ASSERT_NE(line, std::string::npos) << first;
    EXPECT_EQ(first.find("draw_sprite ", line + 1), std::string::npos) << first;
    EXPECT_NE(first.find("4.000        2.000        2.000", line), std::string::npos) << first;
    EXPECT_NE(first.find("[DoAStep]"), std::string::npos);
    EXPECT_NE(first.find("[HandleStep]"), std::string::npos);
    EXPECT_EQ(first.find("instance_create"), std::string::npos);
    // The final dump shows the totals of the whole run.
    Frame();
    Profiler::FinalDump();
    EXPECT_NE(Read(file).find(Line("%-30s %d", "Frame Count:", Profiler::FrameCount())),
              std::string::npos);
}

TEST_F(ProfilerTest, WithoutADumpNothingIsMeasuredAndZeroDumpsOnlyAtTheEnd) {
    Frame();
    EXPECT_FALSE(g_ProfilerActive);
    EXPECT_EQ(Profiler::FrameCount(), 0);
    Profiler::Init("end.txt", 0);
    for (int i = 0; i < 1000; ++i)
        Frame();
    EXPECT_FALSE(std::filesystem::exists(areas_.Save("end.txt")));
    Profiler::FinalDump();
    EXPECT_TRUE(std::filesystem::exists(areas_.Save("end.txt")));
}

// A debugger's status replies ask for counting on or off and take the samples; its leaving
// switches counting off. The dump's counting goes on through all of it.
TEST_F(ProfilerTest, ADebuggerSessionLeavesTheDumpsCountingOn) {
    Profiler::Init("session.txt", 0);
    for (int i = 0; i < 10; ++i)
        Frame();
    CBuffer reply(0, eBufferKind_Grow, 1);
    Profiler::SetEnabled(false);
    Profiler::WriteSamples(&reply);
    for (int i = 0; i < 10; ++i)
        Frame();
    Profiler::SetEnabled(false);
    Frame();
    EXPECT_EQ(Profiler::FrameCount(), 21);
    Profiler::FinalDump();
    EXPECT_NE(Read(areas_.Save("session.txt")).find(Line("%-30s %d", "Frame Count:", 21)),
              std::string::npos);
}

TEST_F(ProfilerTest, TheTreeStopsAtItsNodeLimitWithOneConsoleLine) {
    Profiler::Init("cap.txt", 0);
    Profiler::BeginFrame();
    // A deep chain: each marker opens inside the one before, so each is a new node.
    for (int i = 0; i < kProfileMaxNodes + 100; ++i)
        Profiler::BeginMarker(kProfileCode, i);
    for (int i = 0; i < kProfileMaxNodes + 100; ++i)
        Profiler::EndMarker();
    Profiler::EndFrame();
    EXPECT_EQ(Profiler::NodeCount(), kProfileMaxNodes);
    const std::string& log = areas_.Log();
    const size_t at = log.find("Profiler: the call tree is full");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("Profiler: the call tree is full", at + 1), std::string::npos);
}

}  // namespace
