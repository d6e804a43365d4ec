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
    // Both consoles: a wrong handshake answer is in the engine log, as a socket's is; the
    // refusals of the secret and the door are in the developer's console.
    void SetUp() override {
        previous_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        previousRunner_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    void TearDown() override {
        Debug_CloseServer();
        DebugConsole().SetSink(previous_);
        RunnerConsole().SetSink(previousRunner_);
    }
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1))
            ++n;
        return n;
    }
    std::string log_;
    TConsole::Sink previous_, previousRunner_;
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

    host::SetActiveClock(previousClock);
}

class DebugDoor : public DebugLogin {
protected:
    void SetUp() override {
        DebugLogin::SetUp();
        previousClock_ = host::SetActiveClock(&clock_);
        port_ = Debug_OpenServer(0, kSecret);
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        DebugLogin::TearDown();
        host::SetActiveClock(previousClock_);
    }
    static void Settle() {
        for (int i = 0; i < 50; ++i) {
            Debug_Update();
            usleep(1000);
        }
    }
    // A login with this secret sent in full; connected or not once the server had its turns.
    bool TryLogin(const char* secret) {
        CDebuggerClient client(port_);
        if (!client.Handshake(secret)) return false;
        Settle();
        const bool in = Debug_IsConnected();
        client.Close();
        Settle();
        return in;
    }
    host::FakeClock clock_{1'000'000'000};
    host::Clock* previousClock_ = nullptr;
    int port_ = -1;
};

// A connection that holds the place without logging in keeps the next one waiting for its
// grace, then gives way to it; a debugger that has logged in keeps the place.
TEST_F(DebugDoor, AHolderThatHasNotLoggedInGivesWayToTheNextConnection) {
    CDebuggerClient squatter(port_);
    ASSERT_EQ(squatter.Read(kGreetingSize).size(), size_t(kGreetingSize));
    CDebuggerClient real(port_);
    Settle();
    EXPECT_EQ(Count("Debugger: login refused"), 0u) << "it waits, refused by nobody: " << log_;
    clock_.Advance(250'000);
    ASSERT_TRUE(real.Login(kSecret));
    EXPECT_EQ(Count("Debugger: login refused: a new connection took the place\n"), 1u) << log_;
    clock_.Advance(1'000'000);
    CDebuggerClient late(port_);
    Settle();
    EXPECT_TRUE(Debug_IsConnected());
    EXPECT_EQ(Count("Debugger: login refused: a debugger is already connected\n"), 1u) << log_;
}

// Each wrong secret in a row holds every secret back longer before it is checked: a quarter
// second, doubling up to four; the right one is checked once the wait is over and ends it.
TEST_F(DebugDoor, EachWrongSecretHoldsTheNextCheckBackLonger) {
    const struct {
        int wrongInARow;
        int64_t wait;
    } cases[] = {{1, 250'000}, {2, 500'000}, {3, 1'000'000}, {6, 4'000'000}, {7, 4'000'000}};
    for (const auto& c : cases) {
        port_ = Debug_OpenServer(0, kSecret);
        ASSERT_GT(port_, 0);
        for (int k = 0; k < c.wrongInARow; ++k) {
            if (k > 0) clock_.Advance(4'000'000);  // past the wait the previous one set
            EXPECT_FALSE(TryLogin("open sesame 43")) << c.wrongInARow;
        }
        CDebuggerClient client(port_);
        ASSERT_TRUE(client.Handshake(kSecret));
        clock_.Advance(c.wait - 1);
        Settle();
        EXPECT_FALSE(Debug_IsConnected()) << c.wrongInARow;
        clock_.Advance(1);
        Settle();
        EXPECT_TRUE(Debug_IsConnected()) << c.wrongInARow;
    }
}

}  // namespace
