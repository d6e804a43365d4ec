// The debugger link over loopback: the handshake and the secret, status replies and the log,
// a buffer page, batches, unknown commands, and a lost connection resuming the game.
#include "engine/debug/debug_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/networking/network_protocol.h"
#include "engine/run/run_state.h"
#include "engine/script/interpreter/vm_breakpoints.h"

namespace {

constexpr const char* kSecret = "open sesame 42";

// A debugger client; every wait is bounded and serviced by the link's own update.
class CDebuggerClient {
public:
    explicit CDebuggerClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~CDebuggerClient() { Close(); }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    bool connected() const { return connected_; }

    void Send(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // Reads exactly n bytes, running the game's updates meanwhile; empty on time-out.
    std::vector<uint8_t> Read(size_t n) {
        std::vector<uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (out.size() < n && std::chrono::steady_clock::now() < end) {
            Debug_Update();
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0) continue;
            uint8_t chunk[4096];
            const ssize_t got = recv(fd_, chunk, std::min(sizeof chunk, n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), chunk, chunk + got);
        }
        return out.size() == n ? out : std::vector<uint8_t>{};
    }
    static void Word(std::vector<uint8_t>& out, uint32_t w) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    }
    bool Handshake(const std::string& secret) {
        const std::vector<uint8_t> greeting = Read(kGreetingSize);
        if (greeting.empty() || std::memcmp(greeting.data(), kGreeting, kGreetingSize) != 0)
            return false;
        std::vector<uint8_t> answer;
        Word(answer, kClientWord1);
        Word(answer, kClientWord2);
        Word(answer, kClientAnswerSize);
        Word(answer, 0);
        Send(answer);
        const std::vector<uint8_t> reply = Read(kServerReplySize);
        if (reply.empty() || Net_ReadWord(&reply[0]) != kServerWord1) return false;
        std::vector<uint8_t> key;
        Word(key, static_cast<uint32_t>(secret.size()));
        key.insert(key.end(), secret.begin(), secret.end());
        Send(key);
        return true;
    }
    // Sends a unit and returns the reply's payload (empty when none comes in time).
    std::vector<uint8_t> Ask(uint32_t command, const std::vector<uint32_t>& payload,
                             bool expectReply = true) {
        std::vector<uint8_t> unit;
        Word(unit, kDebugUnitMagic);
        Word(unit, kDebugUnitHeaderWord);
        Word(unit, static_cast<uint32_t>(16 + 4 * payload.size()));
        Word(unit, command);
        for (uint32_t w : payload)
            Word(unit, w);
        Send(unit);
        if (!expectReply) {
            for (int i = 0; i < 50; ++i) {
                Debug_Update();
                usleep(1000);
            }
            return {};
        }
        const std::vector<uint8_t> header = Read(12);
        if (header.empty()) return {};
        EXPECT_EQ(Net_ReadWord(&header[0]), kDebugUnitMagic);
        EXPECT_EQ(Net_ReadWord(&header[8]), command);
        return Read(Net_ReadWord(&header[4]) - 12);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 4 <= bytes.size() ? Net_ReadWord(&bytes[at]) : 0xDEADBEEF;
}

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

}  // namespace
