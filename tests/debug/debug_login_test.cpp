// The debugger's door: the port setting is checked, a taken port is named, a client that does
// not log in is closed at the deadline, and every refused login leaves one console line that
// never holds the secret.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/debug/debug_link.h"
#include "engine/host/clock.h"
#include "engine/platform/console_log.h"
#include "tests/debug/debugger_client.h"

namespace {

class DebugLogin : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    void TearDown() override {
        Debug_CloseServer();
        DebugConsole().SetSink(previous_);
    }
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1))
            ++n;
        return n;
    }
    std::string log_;
    TConsole::Sink previous_;
};

TEST_F(DebugLogin, APortOutsideOneTo65535OrNotANumberOpensNothing) {
    for (const char* port : {"70000", "-1", "abc", "", "0", "80x", "123456"}) {
        log_.clear();
        Debug_OpenServerFromSettings(port, kSecret, nullptr);
        EXPECT_FALSE(Debug_HasServer()) << port;
        EXPECT_EQ(Count("must be a port from 1 to 65535: no server\n"), 1u) << port << log_;
    }
    EXPECT_EQ(Debug_ParsePort("1"), 1);
    EXPECT_EQ(Debug_ParsePort("65535"), 65535);
}

TEST_F(DebugLogin, ATakenPortSaysSo) {
    const int port = Debug_OpenServer(0, kSecret);
    ASSERT_GT(port, 0);
    // The listener stays ours; a second server on the same port cannot bind.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    const std::string taken = std::to_string(ntohs(a.sin_port));
    Debug_OpenServerFromSettings(taken.c_str(), kSecret, nullptr);
    EXPECT_FALSE(Debug_HasServer());
    EXPECT_EQ(Count("Debugger: port " + taken + " is already in use: no server\n"), 1u) << log_;
    close(listener);
}

// Each way a login fails: the client goes and one line says why, without the secret.
TEST_F(DebugLogin, EveryRefusedLoginLogsOneLineWithoutTheSecret) {
    host::FakeClock clock(1'000'000'000);
    host::Clock* previousClock = host::SetActiveClock(&clock);
    const int port = Debug_OpenServer(0, kSecret);
    ASSERT_GT(port, 0);
    const auto settle = [] {
        for (int i = 0; i < 50; ++i) {
            Debug_Update();
            usleep(1000);
        }
    };
    struct SCase {
        const char* what;
        std::function<void(CDebuggerClient&)> act;
        const char* line;
    };
    const std::vector<SCase> cases = {
        {"wrong secret", [](CDebuggerClient& c) { c.Handshake("open sesame 43"); },
         "ERROR: debugger secret refused\n"},
        {"silent past the deadline",
         [&clock](CDebuggerClient& c) {
             c.Read(kGreetingSize);
             clock.Advance(5'000'000);
         },
         "Debugger: login refused: no login before the deadline\n"},
        {"impossible secret length",
         [](CDebuggerClient& c) {
             c.Read(kGreetingSize);
             std::vector<uint8_t> answer;
             for (uint32_t w : {kClientWord1, kClientWord2, uint32_t(kClientAnswerSize), 0u})
                 CDebuggerClient::Word(answer, w);
             c.Send(answer);
             c.Read(kServerReplySize);
             std::vector<uint8_t> key;
             CDebuggerClient::Word(key, 100000);
             c.Send(key);
         },
         "Debugger: login refused: a secret of impossible length\n"},
        {"wrong answer",
         [](CDebuggerClient& c) {
             c.Read(kGreetingSize);
             c.Send(std::vector<uint8_t>(kClientAnswerSize, 7));
         },
         "ERROR: login failed\n"},
        {"closed before the login",
         [](CDebuggerClient& c) {
             c.Read(kGreetingSize);
             c.Close();
         },
         "Debugger: login refused: the connection closed before the login\n"},
    };
    for (const SCase& c : cases) {
        log_.clear();
        {
            CDebuggerClient client(port);
            ASSERT_TRUE(client.connected()) << c.what;
            c.act(client);
            settle();
        }
        settle();
        EXPECT_FALSE(Debug_IsConnected()) << c.what;
        EXPECT_EQ(Count(c.line), 1u) << c.what << ": " << log_;
        EXPECT_EQ(log_.find("open sesame"), std::string::npos) << c.what << ": " << log_;
    }

    // A second debugger while one holds the place is refused and told so.
    log_.clear();
    CDebuggerClient first(port);
    first.Read(kGreetingSize);
    CDebuggerClient second(port);
    settle();
    EXPECT_EQ(Count("Debugger: login refused: a debugger is already connected\n"), 1u) << log_;
    host::SetActiveClock(previousClock);
}

}  // namespace
