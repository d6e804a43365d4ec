// zqServer over POSIX: start, accept with the client limit, the handshake answer, the poll.
#include "engine/networking/zq_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/host/clock.h"
#include "engine/networking/network_protocol.h"
#include "engine/networking/networking_manager.h"
#include "engine/platform/console_log.h"

// Runs the accepting side of the networking: one own socket, either listening for TCP clients or
// bound for UDP datagrams. Start opens it, and Poll then waits briefly on it once per call. For
// TCP, Accept gives each newcomer a slot and, unless raw is set, a greeting; HandlePacket then
// checks the answer before the client counts as connected. For UDP, every datagram goes through
// the own socket to a data event. The client list and the client count change together, and a
// client leaves both before its slot is freed.
zqServer::zqServer() : own_(kSocketTcp, 4096) {}

zqServer::~zqServer() {
    own_.Close();
}

// The own socket carries the same id because Deliver reports the socket's id, so a UDP server's
// data events name the server.
void zqServer::SetId(int serverId) {
    id = serverId;
    own_.id = serverId;
}

int zqServer::Start(int serverKind, int port, int clients, bool debuggerFlag) {
    maxClients = clients;
    kind = serverKind;
    if (kind != kSocketTcp && kind != kSocketUdp) return -1;
    // Closing first lets Start be called again on the same object without leaking the earlier
    // descriptor.
    own_.Close();
    own_.kind = kind;
    own_.debugger = debuggerFlag;
    own_.fd = socket(AF_INET, kind == kSocketTcp ? SOCK_STREAM : SOCK_DGRAM, 0);
    if (own_.fd < 0) {
        RunnerConsole().Output("Error: Can't create socket\n");
        RunnerConsole().Output("Error: Can't open main server socket\n");
        return -1;
    }
    if (kind == kSocketTcp) {
        const int on = 1;
        const linger off{0, 0};
        if (setsockopt(own_.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
            RunnerConsole().Output("Error (0x%8x): Could not set socket option\n", errno);
        if (setsockopt(own_.fd, SOL_SOCKET, SO_LINGER, &off, sizeof off) != 0)
            RunnerConsole().Output("Error (0x%08x): Could not set socket option\n", errno);
        // A port left in TIME_WAIT by an earlier run can be listened on again; a port that is
        // listened on still refuses a second server.
        setsockopt(own_.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    // Non-blocking, so that accept cannot hang the step when a connection that ppoll reported has
    // gone before it is taken.
    const int flags = fcntl(own_.fd, F_GETFL, 0);
    if (flags < 0 || fcntl(own_.fd, F_SETFL, flags | O_NONBLOCK) != 0)
        RunnerConsole().Output("Error: Can't put socket into ASYNC mode\n");
    own_.SetTimeouts(120, 120);

    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(own_.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        // errno is saved at once, since the console output and Close may overwrite it before it is
        // returned.
        const int error = errno;
        RunnerConsole().Output("Error (0x%8x): Can't bind port\n", error);
        RunnerConsole().Output("cannot bind port ");
        own_.Close();
        return error;
    }
    if (kind == kSocketTcp && listen(own_.fd, 5) != 0) {
        const int error = errno;
        RunnerConsole().Output("Error: Can't listen to socket\n");
        RunnerConsole().Output("cannot listen on selected port");
        own_.Close();
        return error;
    }
    // Reads back what the system bound: with port 0 requested, sin_port now holds the port that
    // was really chosen.
    socklen_t length = sizeof a;
    getsockname(own_.fd, reinterpret_cast<sockaddr*>(&a), &length);
    own_.port = ntohs(a.sin_port);
    own_.state = kSocketStateNone;
    return 0;
}

bool zqServer::RemoveClient(zqSocket* client) {
    auto found = std::find(clients_.begin(), clients_.end(), client);
    if (found == clients_.end()) return false;
    clients_.erase(found);
    --clientCount_;
    return true;
}

bool zqServer::Poll() {
    if (own_.fd < 0) return false;
    if (kind == kSocketTcp)
        PollTcp();
    else
        PollUdp();
    return true;
}

// Takes one waiting connection per call; others stay in the listen queue for the next poll. Until
// the slot is filled this method owns the new socket and deletes it on each early return, which
// closes the descriptor through the destructor.
void zqServer::Accept() {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int fd = accept(own_.fd, reinterpret_cast<sockaddr*>(&from), &length);
    if (fd < 0) {
        Network_ReportLastError();
        return;
    }
    auto* client = new zqSocket(kind, 4096);
    client->fd = fd;
    // The address is in network byte order, so its bytes in memory already stand in the written
    // order: 127, 0, 0, 1.
    const auto* b = reinterpret_cast<const uint8_t*>(&from.sin_addr.s_addr);
    std::snprintf(client->peer, sizeof client->peer, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    // Asked before the newcomer joins the list, so it can neither be counted against its own
    // address nor be picked to give way.
    if (!MakeRoom(client->peer)) {
        RunnerConsole().Output("Client Refused: %s\n", client->peer);
        if (send(fd, kRefusal, kRefusalSize, MSG_NOSIGNAL) != kRefusalSize)
            RunnerConsole().Output("send error");
        delete client;
        return;
    }
    const int slot = Network_AllocSlot();
    if (slot < 0) {
        delete client;
        return;
    }
    SNetworkSlot* entry = Network_Slot(slot);
    entry->clientOfServer = true;
    entry->socket = client;
    client->id = slot;
    client->debugger = own_.debugger;
    // Holds the server's port, not the remote one; data events of this client report it.
    client->port = own_.port;
    ++clientCount_;
    clients_.push_back(client);
    RunnerConsole().Output("Client(%d) Connected: %s\n", slot, client->peer);
    // Without a handshake there is nothing to wait for, so the connect event comes straight away.
    if (raw) {
        client->state = kSocketStateConnected;
        Network_PostConnectEvent(1, id, slot, own_.port, client->peer);
        return;
    }
    client->state = kSocketStateGreeted;
    // Taken from the same clock that ExpireHandshakes reads; the two must stay on one clock for
    // the deadline to mean anything.
    client->greetedAt = host::ActiveClock().NowMicroseconds();
    if (send(fd, kGreeting, kGreetingSize, MSG_NOSIGNAL) != kGreetingSize) {
        RunnerConsole().Output("send error");
        RemoveClient(client);
        Network_FreeSlotOf(client);  // not left in a slot that nothing reads
    }
}

int Server_AddressShare(int maxClients, const char* address) {
    if (std::strcmp(address, "127.0.0.1") == 0) return maxClients;
    return std::max(1, maxClients / 2);
}

// Loops because both limits may need clearing; each turn removes one client from the list or gives
// up. With 118 places a remote address may hold 59, and with one place it may still hold 1.
bool zqServer::MakeRoom(const char* address) {
    const auto full = [&] {
        // The own socket takes one of the 128 places, so the list is full at 127 clients even when
        // maxClients is higher.
        return clientCount_ >= maxClients ||
               static_cast<int>(clients_.size()) + 1 >= kServerSelectCapacity;
    };
    const auto fromAddress = [&](const zqSocket* c) { return std::strcmp(c->peer, address) == 0; };
    const auto addressFull = [&] {
        return std::count_if(clients_.begin(), clients_.end(), fromAddress) >=
               Server_AddressShare(maxClients, address);
    };
    while (full() || addressFull()) {
        // The address's own first when it is over its share; else anyone's, oldest first.
        const bool own = addressFull();
        // Accept appends to the list, so the first match is the oldest. On a raw server clients
        // skip the greeting and silence does not count against them, so a connected client there
        // is not displaced.
        const auto victim = std::find_if(clients_.begin(), clients_.end(), [&](zqSocket* c) {
            return (!own || fromAddress(c)) &&
                   (c->state == kSocketStateGreeted || (!raw && !c->spoken));
        });
        if (victim == clients_.end()) return false;
        RunnerConsole().Output("Client(%d) gave way to a new connection: %s\n", (*victim)->id,
                               (*victim)->peer);
        Disconnect(*victim);
    }
    return true;
}

void zqServer::Disconnect(zqSocket* client) {
    // Slot, state and address are copied out first: Close resets the state, and the slot's release
    // frees the client, yet the event still needs them.
    const int slot = client->id;
    const int previousState = client->state;
    const std::string peer = client->peer;
    RunnerConsole().Output("Client(%d) Disconnected: %s\n", slot, peer.c_str());
    RemoveClient(client);
    client->Close();
    Network_FreeSlotOf(client);
    // A client dropped during the greeting had no connect event, so it gets no disconnect event
    // (type 2) either.
    if (previousState >= kSocketStateConnected)
        Network_PostConnectEvent(2, id, slot, own_.port, peer.c_str());
}

void zqServer::ExpireHandshakes() {
    const int64_t now = host::ActiveClock().NowMicroseconds();
    // Copied: closing a client takes it out of the list being walked.
    const std::vector<zqSocket*> clients = clients_;
    for (zqSocket* client : clients) {
        // Exactly at 5,000,000 microseconds the wait is over; at 4,999,999 the client is still
        // left alone.
        if (client->state != kSocketStateGreeted ||
            now - client->greetedAt < kServerHandshakeDeadlineMicros)
            continue;
        RunnerConsole().Output("ERROR: login failed\n");
        Disconnect(client);
    }
}

void zqServer::PollTcp() {
    // A joiner that never answers the greeting would keep its place for ever.
    if (!raw) ExpireHandshakes();
    // The two lists run in parallel: sockets[i] belongs to fds[i], with the own socket at 0. They
    // are a snapshot, so a client accepted in this pass is read in the next poll.
    std::vector<pollfd> fds;
    std::vector<zqSocket*> sockets;
    fds.push_back({own_.fd, POLLIN, 0});
    sockets.push_back(&own_);
    for (zqSocket* client : clients_) {
        fds.push_back({client->fd, POLLIN, 0});
        sockets.push_back(client);
    }
    // 100,000 nanoseconds, so an idle server costs the step about a tenth of a millisecond.
    const timespec wait{0, 100 * 1000};
    const int ready = ppoll(fds.data(), fds.size(), &wait, nullptr);
    if (ready < 0) Network_ReportLastError();
    if (ready <= 0) return;
    // An event handler may destroy the server while its sockets are being walked; dead then ends
    // the pass.
    for (size_t i = 0; i < fds.size() && !dead; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        zqSocket* socket = sockets[i];
        if (socket == &own_) {
            Accept();
            continue;
        }
        // An earlier event of this pass may have taken the client away.
        if (std::find(clients_.begin(), clients_.end(), socket) == clients_.end()) continue;
        // A socket that is readable yet gives nothing has been closed by its peer, and a dropped
        // one broke the length limit; both are disconnected. The list is searched again because
        // the read may have run events that removed the client.
        if (socket->ReadPackets(this) != EReadResult::kRead && !dead && !socket->dead &&
            std::find(clients_.begin(), clients_.end(), socket) != clients_.end())
            Disconnect(socket);
    }
}

void zqServer::PollUdp() {
    pollfd p{own_.fd, POLLIN, 0};
    const timespec wait{0, 100 * 1000};
    const int ready = ppoll(&p, 1, &wait, nullptr);
    if (ready < 0) Network_ReportLastError();
    if (ready <= 0) return;
    while (!dead && own_.fd >= 0) {
        // Repeats until nothing is pending, so one poll hands over every waiting datagram it can
        // see.
        const size_t pending = own_.Available();
        if (pending == 0) return;
        if (datagram_.size() < 65536) datagram_.resize(65536);
        if (pending > datagram_.size()) datagram_.resize(datagram_.size() + 32768);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(own_.fd, datagram_.data(), datagram_.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &length);
        if (n <= 0) return;
        const auto* b = reinterpret_cast<const uint8_t*>(&from.sin_addr.s_addr);
        // Deliver reports the socket's peer and port, so the sender is written into the own socket
        // before each unit.
        std::snprintf(own_.peer, sizeof own_.peer, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
        own_.port = ntohs(from.sin_port);
        // The unit gets its own storage, because an event it triggers could lead to another poll
        // that refills datagram_.
        const std::vector<uint8_t> unit(datagram_.begin(), datagram_.begin() + n);
        HandlePacket(&own_, unit.data(), unit.size());
    }
}

// The own socket of a UDP server is never in the greeted state, so its units go straight to
// Deliver. A greeted client's first unit must be the handshake answer and is not reported as data.
void zqServer::HandlePacket(zqSocket* socket, const uint8_t* data, size_t length) {
    if (socket->state != kSocketStateGreeted) {
        socket->Deliver(data, length);
        return;
    }
    // The length is tested first, so the three words are read only when they are there.
    const bool answered = length >= kServerReplySize && Net_ReadWord(data) == kClientWord1 &&
                          Net_ReadWord(data + 4) == kClientWord2 &&
                          Net_ReadWord(data + 8) == kClientAnswerSize;
    if (!answered) {
        RunnerConsole().Output("ERROR: login failed\n");
        RemoveClient(socket);
        Network_FreeSlotOf(socket);
        return;
    }
    uint8_t reply[kServerReplySize];
    Net_WriteWord(reply, kServerWord1);
    Net_WriteWord(reply + 4, kServerWord2);
    Net_WriteWord(reply + 8, kServerReplySize);
    send(socket->fd, reply, sizeof reply, MSG_NOSIGNAL);
    // Set before the event, so that a handler which leads to a disconnect finds a connected client
    // and the type 2 event follows.
    socket->state = kSocketStateConnected;
    Network_PostConnectEvent(1, id, socket->id, own_.port, socket->peer);
}
