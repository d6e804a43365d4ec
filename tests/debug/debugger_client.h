// A debugger client for the link's tests: the handshake with the secret, units built from
// words or bytes, and replies read while the link's own update runs (or, for the keep-alive,
// while it does not).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/debug/debug_link.h"
#include "engine/networking/network_protocol.h"

inline constexpr const char* kSecret = "open sesame 42";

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
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (out.size() < n && std::chrono::steady_clock::now() < end) {
            if (serviceUpdates) Debug_Update();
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
    // The handshake, then the link's updates run until it counts the client as connected.
    bool Login(const std::string& secret) {
        if (!Handshake(secret)) return false;
        for (int i = 0; i < 500 && !Debug_IsConnected(); ++i) {
            Debug_Update();
            usleep(1000);
        }
        return Debug_IsConnected();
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
        std::vector<uint8_t> bytes;
        for (uint32_t w : payload)
            Word(bytes, w);
        return AskBytes(command, bytes, expectReply);
    }
    // The unit of a command with a payload of any bytes.
    static std::vector<uint8_t> Unit(uint32_t command, const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> unit;
        Word(unit, kDebugUnitMagic);
        Word(unit, kDebugUnitHeaderWord);
        Word(unit, static_cast<uint32_t>(16 + payload.size()));
        Word(unit, command);
        unit.insert(unit.end(), payload.begin(), payload.end());
        return unit;
    }
    // The reply's payload after its 12-byte header (empty when none comes in time).
    std::vector<uint8_t> ReadReply(uint32_t command) {
        const std::vector<uint8_t> header = Read(12);
        if (header.empty()) return {};
        EXPECT_EQ(Net_ReadWord(&header[0]), kDebugUnitMagic);
        EXPECT_EQ(Net_ReadWord(&header[8]), command);
        return Read(Net_ReadWord(&header[4]) - 12);
    }
    std::vector<uint8_t> AskBytes(uint32_t command, const std::vector<uint8_t>& payload,
                                  bool expectReply = true) {
        Send(Unit(command, payload));
        if (!expectReply) {
            for (int i = 0; i < 50; ++i) {
                Debug_Update();
                usleep(1000);
            }
            return {};
        }
        return ReadReply(command);
    }

    bool serviceUpdates = true;  // the client's waits run the link's update

private:
    int fd_ = -1;
    bool connected_ = false;
};

inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 4 <= bytes.size() ? Net_ReadWord(&bytes[at]) : 0xDEADBEEF;
}

// Reads a reply's fields in order; a read past the end gives 0 and marks it short.
class CReplyReader {
public:
    explicit CReplyReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    template <typename T>
    T Take() {
        T v{};
        if (at_ + sizeof(T) > bytes_.size()) {
            short_ = true;
            at_ = bytes_.size();
            return v;
        }
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    uint32_t U32() { return Take<uint32_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    uint64_t U64() { return Take<uint64_t>(); }
    float F32() { return Take<float>(); }
    double F64() { return Take<double>(); }
    // A counted string: its text without the zero byte.
    std::string String() {
        const uint32_t n = U32();
        if (n == 0 || at_ + n > bytes_.size()) {
            short_ = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), n - 1);
        at_ += n;
        return text;
    }
    // A byte block: the count, the bytes and the padding to four.
    std::vector<uint8_t> Block() {
        const uint32_t n = U32();
        const size_t padded = n + (4 - n % 4) % 4;
        if (at_ + padded > bytes_.size()) {
            short_ = true;
            return {};
        }
        std::vector<uint8_t> out(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + n));
        at_ += padded;
        return out;
    }
    // A value record as text: "r:1.5", "s:ab", "a:<handle>", "u" for undefined ...
    std::string Value() {
        const uint32_t kind = U32();
        switch (kind & 0x0FFFFFFF) {
            case 0: {
                char text[64];
                std::snprintf(text, sizeof text, "r:%g", F64());
                return text;
            }
            case 1:
                return "s:" + String();
            case 2:
                return "a:" + std::to_string(U64());
            case 3:
                return "l:" + std::to_string(static_cast<int64_t>(U64()));
            case 4:
                return "i:" + std::to_string(I32());
            case 6:
                return "p:" + std::to_string(U64());
            default:
                return "u";
        }
    }
    void Skip(size_t n) { at_ = std::min(bytes_.size(), at_ + n); }
    size_t At() const { return at_; }
    size_t Left() const { return bytes_.size() - at_; }
    bool Short() const { return short_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool short_ = false;
};

// Little-endian payload bytes.
class CPayload {
public:
    CPayload& U32(uint32_t v) { return Raw(&v, 4); }
    CPayload& I32(int32_t v) { return Raw(&v, 4); }
    CPayload& U64(uint64_t v) { return Raw(&v, 8); }
    CPayload& F64(double v) { return Raw(&v, 8); }
    CPayload& String(const std::string& text) {
        U32(static_cast<uint32_t>(text.size() + 1));
        Raw(text.data(), text.size());
        bytes.push_back(0);
        return *this;
    }
    CPayload& Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    std::vector<uint8_t> bytes;
};
