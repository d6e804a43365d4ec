// zqSocket: one TCP or UDP socket over POSIX, with the engine's handshake, the packet
// framing on receipt, and the sends of the network builtins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class zqServer;

inline constexpr int kSocketTcp = 0;
inline constexpr int kSocketUdp = 1;
inline constexpr int kSocketBluetooth = 2;  // never works

inline constexpr int kSocketStateNone = 0;
inline constexpr int kSocketStateGreeted = 1;  // greeting sent, answer awaited
inline constexpr int kSocketStateConnected = 2;
inline constexpr int kSocketStateClosed = 3;

// The length of the packet being received: none yet, unknown (raw bytes), or a header still
// arriving; any positive value is the total length with the header.
inline constexpr int64_t kExpectNone = 0;
inline constexpr int64_t kExpectRaw = -1;
inline constexpr int64_t kExpectHeaderRest = -2;

// What one read pass of a TCP connection takes at most; the rest waits for the next pass.
inline constexpr size_t kSocketReadUnitsPerPoll = 256;
inline constexpr size_t kSocketReadBytesPerPoll = size_t{1} << 20;

// What one read pass found.
enum class EReadResult { kNothing, kRead, kDropped };

class zqSocket {
public:
    zqSocket(int kind, size_t receiveCapacity);
    ~zqSocket();
    zqSocket(const zqSocket&) = delete;
    zqSocket& operator=(const zqSocket&) = delete;

    // 0 once connected (or pending, with non-blocking connects on); -1 on an immediate
    // failure; else the resolver's or the connect's error (ETIMEDOUT after the time-out).
    int Connect(const char* host, int port);
    // Connect, then the handshake: 0, -1 when it failed, or Connect's error.
    int ConnectWithHandshake(const char* host, int port);
    // The pending non-blocking connect: true when it ended now, with the outcome.
    bool CheckPendingConnect(bool* succeeded);

    // Bytes sent with the header, or -1.
    int SendPacket(const uint8_t* data, int length);
    int Write(const uint8_t* data, int length);
    // Length (+12 framed), -2 on a send error, -3 when fewer went out, -1 for a host that
    // cannot be resolved.
    int SendTo(const char* host, int port, const uint8_t* data, int length, bool framed);
    // 0, -1 (no broadcast socket), -2, -3.
    int Broadcast(int port, const uint8_t* data, int length);
    int SetTimeouts(int receiveMs, int sendMs);

    // Reassembles framed packets from what has arrived; units go to the server's packet
    // handler when a server reads this socket, else out as data events. A header announcing
    // more than the packet limit drops the connection.
    EReadResult ReadPackets(zqServer* server);
    void ReceiveDatagrams();
    // One unit out as a data event (the payload of a framed unit, else all of it).
    void Deliver(const uint8_t* data, size_t length);

    // Closes the OS sockets (state 3).
    void Close();
    // Bytes that can be read now without blocking.
    size_t Available() const;
    // An established TCP connection whose peer has closed it (or that failed) with nothing
    // left to read.
    bool PeerClosed() const;
    // Receives at most count bytes (leftovers of the handshake first); 0 on end or error.
    size_t Receive(uint8_t* out, size_t count);

    int fd = -1;
    int broadcastFd = -1;
    int kind;
    int state = kSocketStateNone;
    int64_t greetedAt = 0;  // when a server client was sent the greeting (ActiveClock)
    // A server client has delivered a unit past its handshake: its game has heard from it.
    bool spoken = false;
    bool debugger = false;
    bool connectPending = false;
    bool established = false;  // a connect of this socket succeeded (its handshake too)
    int64_t connectStartMicros = 0;
    int id = -1;
    char peer[16] = {};  // dotted IPv4 text
    int port = 0;
    int receiveTimeoutMs = 120, sendTimeoutMs = 120;
    bool dead = false;  // destroyed during a poll; freed after it

private:
    // 1 read, 0 nothing, -1 the announced length is over the limit.
    int ReadHeader();
    void HandOver(zqServer* server, size_t length);
    // Reads into received_ until at least count bytes are there, the time passes or the
    // peer closes; the servers of the table are polled while nothing comes.
    void WaitForData(size_t count, int timeoutMs);

    std::vector<uint8_t> receive_;
    std::vector<uint8_t> delivery_;
    std::vector<uint8_t> sendArea_;
    std::vector<uint8_t> leftover_;  // bytes read with the handshake reply
    size_t leftoverAt_ = 0;
    int64_t expected_ = kExpectNone;
    size_t received_ = 0;
};

// "localhost" is 127.0.0.1, a dotted text is taken as it is, else the first IPv4 answer of a
// look-up; false (the error kept as the last socket error) when none.
bool zqSocket_ResolveAddress(const char* host, uint32_t* addressNetworkOrder);
// The dotted text of the address, false when it cannot be resolved.
bool zqSocket_ResolveText(const char* host, char out[16]);
// The console's hex dump: 16 bytes a line.
void Network_HexDump(const uint8_t* data, size_t length);
// The console line of the last socket error, for the errors that have one.
void Network_ReportLastError();
