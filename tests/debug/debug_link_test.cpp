// The debugger link over loopback: the handshake and the secret, status replies and the log,
// a buffer page, batches, unknown commands, and a lost connection resuming the game.
#include "engine/debug/debug_link.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/base/game_loop_state.h"
#include "engine/base/message_pump.h"
#include "engine/base/run_state.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/window.h"
#include "engine/networking/network_protocol.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "tests/debug/debugger_client.h"

namespace {

class DebugLink : public ::testing::Test {
protected:
    void SetUp() override {
        port_ = Debug_OpenServer(0, kSecret);
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        Debug_CloseServer();
        g_RunGlobals.paused = false;
        Buffer_FreeAll();
    }
    // Runs updates until the link says connected.
    static bool WaitConnected() {
        for (int i = 0; i < 500 && !Debug_IsConnected(); ++i) {
            Debug_Update();
            usleep(1000);
        }
        return Debug_IsConnected();
    }
    int port_ = -1;
};

// What each of the two consoles said while it lives.
class CConsoleLines {
public:
    CConsoleLines() {
        runnerSink_ = RunnerConsole().SetSink([this](std::string_view l) { runner += l; });
        debugSink_ = DebugConsole().SetSink([this](std::string_view l) { debug += l; });
    }
    ~CConsoleLines() {
        RunnerConsole().SetSink(runnerSink_);
        DebugConsole().SetSink(debugSink_);
    }
    std::string runner, debug;

private:
    TConsole::Sink runnerSink_, debugSink_;
};

TEST_F(DebugLink, NoServerWithoutASecret) {
    Debug_CloseServer();
    EXPECT_EQ(Debug_OpenServer(0, ""), -1);
    EXPECT_EQ(Debug_OpenServer(0, "short"), -1);
    EXPECT_FALSE(Debug_HasServer());
}

TEST_F(DebugLink, AWrongSecretIsDropped) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.Handshake("guessed secret"));
    for (int i = 0; i < 50; ++i)
        Debug_Update();
    EXPECT_FALSE(Debug_IsConnected());
}

TEST_F(DebugLink, StatusEmptiesTheLog) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    Debug_AppendLog("hello\n");
    std::vector<uint8_t> first = client.Ask(1, {77, 0});
    ASSERT_GE(first.size(), 24u + 4u);
    EXPECT_EQ(WordAt(first, 0), 0u);   // not paused
    EXPECT_EQ(WordAt(first, 4), 77u);  // the echo word
    EXPECT_EQ(WordAt(first, 24), 7u);  // "hello\n" and its zero
    EXPECT_EQ(std::string(first.begin() + 28, first.begin() + 34), "hello\n");
    const std::vector<uint8_t> second = client.Ask(1, {78, 0});
    ASSERT_EQ(second.size(), 24u + 5u + 4u);
    EXPECT_EQ(WordAt(second, 24), 1u);  // the counted empty string
    EXPECT_EQ(second[28], 0);
    EXPECT_EQ(WordAt(second, 29), 0u);  // no profiled frame yet
}

TEST_F(DebugLink, BufferPageSevenOfThreeThousandBytes) {
    const int id = Buffer_Create(3000, 0, 1);
    CBuffer* buffer = Buffer_Get(id);
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 3000; ++i)
        buffer->GetData()[i] = static_cast<uint8_t>(i);
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    const std::vector<uint8_t> reply = client.Ask(15, {2, uint32_t(id), 7, 9999, 0});
    ASSERT_GE(reply.size(), 8u + 24u + 952u);
    EXPECT_EQ(WordAt(reply, 0), 2u);
    EXPECT_EQ(WordAt(reply, 4), uint32_t(id));
    EXPECT_EQ(WordAt(reply, 8), 3000u);
    EXPECT_EQ(WordAt(reply, 24), 2048u);  // the offset of the last page
    EXPECT_EQ(WordAt(reply, 28), 952u);
    EXPECT_EQ(reply[32], static_cast<uint8_t>(2048));
    EXPECT_EQ(WordAt(reply, 32 + 952), 9999u);  // a missing buffer
    EXPECT_EQ(WordAt(reply, 36 + 952), 0xFFFFFFFFu);
}

TEST_F(DebugLink, BatchesAndUnknownCommands) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    const std::vector<uint8_t> batch = client.Ask(18, {2, 1, 5, 0, 15, 0});
    EXPECT_EQ(WordAt(batch, 0), 2u);
    EXPECT_EQ(WordAt(batch, 4), 1u);
    EXPECT_EQ(WordAt(batch, 4 + 4 + 24 + 5 + 4), 15u);
    client.Ask(5, {}, false);  // logged, nothing sent
    const std::vector<uint8_t> picked = client.Ask(14, {});
    EXPECT_EQ(WordAt(picked, 0), 0xFFFFFFFFu);
}

TEST_F(DebugLink, BreakpointsOutsideLiveCodeAreIgnored) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    static uint32_t notCode[4] = {};
    const auto address = reinterpret_cast<uint64_t>(&notCode[1]);
    client.Ask(8, {2, uint32_t(address), uint32_t(address >> 32), 1, 16, 0, 1}, false);
    EXPECT_EQ(VM_BreakpointCount(), 0);
    EXPECT_EQ(notCode[1], 0u);
}

TEST_F(DebugLink, AStepEndsOneWaitAndTheNextWaitHoldsUntilResumed) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Send(CDebuggerClient::Unit(6, {1, 0, 0, 0}));  // step over
    EXPECT_TRUE(Debug_WaitWhilePaused());
    EXPECT_EQ(VM_Debugger.stepMode, 1);
    EXPECT_EQ(VM_Debugger.stepLine, -1);  // not stopped in bytecode: the first line stops
    // The break that ends the step leaves no step behind: this wait ends by the resume.
    VM_Debugger.stepMode = -1;
    client.Send(CDebuggerClient::Unit(4, {}));
    EXPECT_FALSE(Debug_WaitWhilePaused());
    EXPECT_FALSE(Debug_IsPaused());
}

TEST_F(DebugLink, DisconnectingWhilePausedResumes) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Ask(3, {}, false);
    EXPECT_TRUE(Debug_IsPaused());
    EXPECT_TRUE(g_RunGlobals.paused);
    client.Close();
    for (int i = 0; i < 200 && Debug_IsConnected(); ++i) {
        Debug_Update();
        usleep(1000);
    }
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_FALSE(g_RunGlobals.paused);
}

// A lost connection takes its breakpoints with it: the code gets its own words back.
TEST_F(DebugLink, DisconnectingClearsArmedBreakpoints) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    static uint32_t words[2] = {0x12345678u, 0x9abcdef0u};
    VM_AddBreakpoint(reinterpret_cast<uint8_t*>(&words[0]));
    VM_AddBreakpoint(reinterpret_cast<uint8_t*>(&words[1]));
    VM_ArmBreakpoints();
    ASSERT_NE(words[0], 0x12345678u);
    client.Close();
    for (int i = 0; i < 200 && Debug_IsConnected(); ++i) {
        Debug_Update();
        usleep(1000);
    }
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_EQ(VM_BreakpointCount(), 0);
    EXPECT_FALSE(VM_BreakpointsArmed);
    EXPECT_EQ(words[0], 0x12345678u);
    EXPECT_EQ(words[1], 0x9abcdef0u);
}

// The developer's console carries the link's connection lines and the announcement; the
// engine log carries the announcement's send result and a batch's unknown command.
TEST_F(DebugLink, EachLineGoesToItsConsole) {
    CConsoleLines lines;
    ASSERT_TRUE(Debug_StartPing(port_ + 1 > 65535 ? 1 : port_ + 1));
    Debug_Update();
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Ask(18, {1, 5});
    client.Close();
    for (int i = 0; i < 200 && Debug_IsConnected(); ++i) {
        Debug_Update();
        usleep(1000);
    }
    ASSERT_FALSE(Debug_IsConnected());
    for (const char* text : {"PingIP 127.0.0.1 Port:", "DebuggerDestroyIPSocket ",
                             "Debugger connected\n", "Debugger disconnected\n"}) {
        EXPECT_NE(lines.debug.find(text), std::string::npos) << text;
        EXPECT_EQ(lines.runner.find(text), std::string::npos) << text;
    }
    for (const char* text :
         {"---sent= 20\n", "Debug_ReadCommand: unknown command 5\n",
          "Client(-1) Connected: 127.0.0.1\n", "Client(-1) Disconnected: 127.0.0.1\n"}) {
        EXPECT_NE(lines.runner.find(text), std::string::npos) << text;
        EXPECT_EQ(lines.debug.find(text), std::string::npos) << text;
    }
}

// A step lets the game run on without raising the window; a resume raises it.
TEST_F(DebugLink, OnlyAResumeRaisesTheWindow) {
    SWindowConfig config;
    config.gameWidth = 64, config.gameHeight = 48;
    ASSERT_TRUE(Window_Create(64, 48, config));
    ASSERT_FALSE(Window_Get()->IsVisible());  // a new window waits for its first frame
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Ask(3, {}, false);
    client.Ask(6, {0}, false);
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_FALSE(Window_Get()->IsVisible());
    client.Ask(3, {}, false);
    client.Ask(4, {}, false);
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_TRUE(Window_Get()->IsVisible());
    Window_Destroy();
}

// The average frame rate of a status reply counts the frames that ran, not the held ones.
TEST_F(DebugLink, HeldFramesAreNotInTheAverageFrameRate) {
    const float fpsReal = g_GameLoop.fpsReal;
    g_GameLoop.fpsReal = 30.0f;
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Ask(1, {0, 0});  // empties the sum
    client.Ask(3, {}, false);
    g_GameLoop.fpsReal = 1000.0f;
    for (int i = 0; i < 100; ++i)
        Debug_Update();
    g_GameLoop.fpsReal = 30.0f;
    client.Ask(4, {}, false);
    const std::vector<uint8_t> status = client.Ask(1, {0, 0});
    g_GameLoop.fpsReal = fpsReal;
    EXPECT_EQ(WordAt(status, 8), 30u);
}

// A window closed while the debugger holds the game ends the hold and the main loop: the
// hold handles the window's messages.
TEST_F(DebugLink, ClosingTheWindowEndsAHold) {
    CDebuggerClient client(port_);
    ASSERT_TRUE(client.Handshake(kSecret));
    ASSERT_TRUE(WaitConnected());
    client.Ask(3, {}, false);
    g_RunGlobals.running = true;
    PostQuitToMainWindow();  // as closing the window posts it
    std::future<bool> hold = std::async(std::launch::async, Debug_WaitWhilePaused);
    const bool ended = hold.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ended) client.Send(CDebuggerClient::Unit(4, {}));  // let a hold that stays end
    EXPECT_TRUE(ended);
    EXPECT_FALSE(hold.get());
    EXPECT_FALSE(g_RunGlobals.running);
    host::DiscardPostedEvents();
    g_RunGlobals.running = false;
}

}  // namespace
