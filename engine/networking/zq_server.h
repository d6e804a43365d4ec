// zqServer: a listening TCP socket with its clients, or a bound UDP socket; accepts, the
// server's half of the handshake, the client limit, and the poll of its sockets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/networking/zq_socket.h"

inline constexpr int kServerDefaultMaxClients = 118;
// A joiner that has not answered the greeting by then is closed and its place freed.
inline constexpr int64_t kServerHandshakeDeadlineMicros = 5'000'000;
inline constexpr int kServerSelectCapacity = 128;  // the own socket and its clients

// The places one address may hold: half of them (at least one), so that no one machine can
// take every place. This machine's own 127.0.0.1 has no share: whatever runs here can do
// anything anyway, and local play and tests connect from it many times.
int Server_AddressShare(int maxClients, const char* address);

class zqServer {
public:
    zqServer();
    ~zqServer();
    zqServer(const zqServer&) = delete;
    zqServer& operator=(const zqServer&) = delete;

    // 0, or -1 / the OS error; port 0 takes a free port (Port() then tells which).
    int Start(int kind, int port, int maxClients, bool debuggerFlag);
    // False when the server has no own socket.
    bool Poll();
    // Whether it was in the list; the client count drops when it was.
    bool RemoveClient(zqSocket* client);
    void SetId(int id);
    // Handles one unit of a client: the handshake answer while it is awaited, else a data
    // event.
    void HandlePacket(zqSocket* socket, const uint8_t* data, size_t length);

    zqSocket& Own() { return own_; }
    int Port() const { return own_.port; }
    int ClientCount() const { return clientCount_; }

    bool raw = false;
    int kind = kSocketTcp;
    int maxClients = kServerDefaultMaxClients;
    int id = -1;
    bool dead = false;  // destroyed during a poll; freed after it

private:
    void PollTcp();
    void PollUdp();
    void Accept();
    void Disconnect(zqSocket* client);
    // When the places are full, or this address holds its share, the oldest client that has
    // not finished its handshake (answered the greeting and spoken once) gives way to the
    // newcomer; false when none can, and the newcomer is refused.
    bool MakeRoom(const char* address);
    // Closes every client that has left the greeting unanswered past the deadline.
    void ExpireHandshakes();

    zqSocket own_;
    std::vector<zqSocket*> clients_;  // the select list after the own socket
    std::vector<uint8_t> datagram_;
    int clientCount_ = 0;
};
