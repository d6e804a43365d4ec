// zqSocket over POSIX: connects and the handshake, framed reads across steps, sends.
#include "engine/networking/zq_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/networking/network_protocol.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/platform/console_log.h"

namespace {

// The error a host that cannot be resolved gives (connects answer it, scripts see it).
constexpr int kResolveError = EHOSTUNREACH;

// The current flags are read first so that only O_NONBLOCK changes; if they cannot be read, the
// descriptor is left as it was.
void SetBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return;
    fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// The address must already be in network byte order; only the port is converted here, so 6510
// (0x196E) is stored as the bytes 19 6E.
sockaddr_in Address(uint32_t address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

void DottedText(uint32_t address, char out[16]) {
    const auto* b = reinterpret_cast<const uint8_t*>(&address);
    std::snprintf(out, 16, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}

}  // namespace

// The buffer is never smaller than a packet header, because ReadHeader reads a whole one into it
// without growing it. A UDP socket opens its descriptor here; a TCP one gets it from Connect or
// from the server's accept.
zqSocket::zqSocket(int socketKind, size_t receiveCapacity)
    : kind(socketKind), receive_(std::max<size_t>(receiveCapacity, kPacketHeaderSize)) {
    if (kind == kSocketUdp) fd = socket(AF_INET, SOCK_DGRAM, 0);
}

zqSocket::~zqSocket() {
    Close();
}

// Both descriptors become -1, so a second call, such as the destructor's after an explicit Close,
// does nothing more.
void zqSocket::Close() {
    if (fd >= 0) close(fd);
    if (broadcastFd >= 0) close(broadcastFd);
    fd = broadcastFd = -1;
    state = kSocketStateClosed;
}

// Returns 0 when connected, or when the connect was left pending; otherwise -1 or an error number.
// The socket is switched to non-blocking first, so that the configured timeout, not the system's
// own, bounds the wait.
int zqSocket::Connect(const char* host, int toPort) {
    uint32_t address = 0;
    if (!zqSocket_ResolveAddress(host, &address)) return kResolveError;
    DottedText(address, peer);
    port = toPort;
    // A second connect on the same object replaces the earlier descriptor.
    if (fd >= 0) close(fd);
    established = false;
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SetBlocking(fd, false);
    const sockaddr_in a = Address(address, toPort);
    // EINPROGRESS is the normal answer of a non-blocking connect that has only started; other
    // errors end the attempt here.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        Network_Settings().lastError = errno;
        RunnerConsole().Output("Error (0x%8x): Could not set socket option\n", errno);
        close(fd);
        fd = -1;
        return -1;
    }
    // The caller gets 0 before the outcome is known; CheckPendingConnect settles it later against
    // the start time kept here.
    if (Network_Settings().nonBlockingConnect) {
        connectPending = true;
        connectStartMicros = Network_NowMicros();
        return 0;
    }
    pollfd p{fd, POLLIN | POLLOUT, 0};
    const int ready = poll(&p, 1, Network_Settings().connectTimeoutMs);
    int error = 0;
    socklen_t length = sizeof error;
    // poll also wakes for a failed connect, so SO_ERROR decides whether it was a success.
    if (ready > 0) getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (ready > 0 && error == 0) {
        // Back to blocking for the sends, which then wait for room in the system's buffer; the
        // reads pass MSG_DONTWAIT and do not depend on this mode.
        SetBlocking(fd, true);
        established = true;
        return 0;
    }
    if (ready <= 0) {
        RunnerConsole().Output("Socket timeout connecting\n");
        error = ETIMEDOUT;
    }
    Network_Settings().lastError = error;
    close(fd);
    fd = -1;
    return error;
}

// Returns true once, when a pending connect has ended either way, with the outcome in succeeded.
// False means that none is pending or that it is still under way, and succeeded is then untouched.
bool zqSocket::CheckPendingConnect(bool* succeeded) {
    if (!connectPending) return false;
    pollfd p{fd, POLLOUT, 0};
    // A timeout of 0 only looks, so the step is not held up.
    if (fd >= 0 && poll(&p, 1, 0) > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        // A refused connect is writable at once with its error: a failure, not a success.
        connectPending = false;
        *succeeded = error == 0;
        established = error == 0;
        if (error != 0) Close();
        return true;
    }
    // Measured in microseconds against a limit in milliseconds: 5000 becomes 5,000,000. A
    // descriptor that is already gone fails at once without waiting for the limit.
    const int64_t waited = Network_NowMicros() - connectStartMicros;
    if (fd >= 0 && waited <= static_cast<int64_t>(Network_Settings().connectTimeoutMs) * 1000)
        return false;
    if (fd >= 0) close(fd);
    fd = -1;
    connectPending = false;
    *succeeded = false;
    return true;
}

// Gathers bytes at the front of receive_ until count have come, the time is over or the connection
// ends. It reports nothing itself: the caller looks at received_, which may exceed count because
// all that is available is taken.
void zqSocket::WaitForData(size_t count, int timeoutMs) {
    const int64_t end = Network_NowMicros() + static_cast<int64_t>(timeoutMs) * 1000;
    while (received_ < count && fd >= 0) {
        const size_t available = Available();
        if (available > 0) {
            // Grows with 16384 bytes to spare: 5000 available bytes for an empty 4096-byte buffer
            // make it 21384.
            if (receive_.size() < received_ + available)
                receive_.resize(received_ + available + 16384);
            const size_t got = Receive(receive_.data() + received_, available);
            if (got == 0) return;
            received_ += got;
            continue;
        }
        // A server in this program answers only when it is polled.
        Network_PollServers();
        // Checked only when nothing is waiting, so bytes that have already arrived are still taken
        // after the deadline.
        if (Network_NowMicros() >= end) return;
        // Waits a single millisecond at a time, so the servers of this program are polled again
        // and again in between.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1) > 0 && Available() == 0) return;  // closed by the peer
    }
}

// The client's half of the handshake: connect, check the greeting, send the answer, check the
// reply. Each of the two waits lasts up to 5000 ms and blocks the caller. Returns 0, Connect's own
// error, or -1 when the exchange fails.
int zqSocket::ConnectWithHandshake(const char* host, int toPort) {
    const int connected = Connect(host, toPort);
    if (connected != 0) return connected;
    received_ = 0;
    WaitForData(kGreetingSize, 5000);
    // The length must match exactly: the server says nothing more until it has the answer, so
    // extra bytes mean another protocol.
    bool ok =
        received_ == kGreetingSize && std::memcmp(receive_.data(), kGreeting, kGreetingSize) == 0;
    if (ok) {
        uint8_t answer[kClientAnswerSize];
        Net_WriteWord(answer, kClientWord1);
        Net_WriteWord(answer + 4, kClientWord2);
        Net_WriteWord(answer + 8, kClientAnswerSize);
        Net_WriteWord(answer + 12, 0);
        ok = Write(answer, kClientAnswerSize) == kClientAnswerSize;
    }
    if (ok) {
        received_ = 0;
        WaitForData(kServerReplySize, 5000);
        // More than the reply is allowed here, since the server may send packets directly behind
        // it.
        ok = received_ >= kServerReplySize && Net_ReadWord(receive_.data()) == kServerWord1 &&
             Net_ReadWord(receive_.data() + 4) == kServerWord2 &&
             Net_ReadWord(receive_.data() + 8) == kServerReplySize;
    }
    if (!ok) {
        received_ = 0;
        established = false;
        // Ends the traffic both ways but keeps the descriptor, which Close or the next Connect
        // releases.
        if (fd >= 0) shutdown(fd, SHUT_RDWR);
        return -1;
    }
    // What came with the reply is the first of the peer's packets: kept for the reader.
    leftover_.assign(receive_.begin() + kServerReplySize, receive_.begin() + received_);
    leftoverAt_ = 0;
    received_ = 0;
    RunnerConsole().Output("Socket Connected.\n");
    return 0;
}

// Counts the bytes kept from the handshake as well as those in the system's buffer; leaving the
// former out would strand them until the peer sent something more.
size_t zqSocket::Available() const {
    size_t available = leftover_.size() - leftoverAt_;
    int pending = 0;
    if (fd >= 0 && ioctl(fd, FIONREAD, &pending) == 0 && pending > 0)
        available += static_cast<size_t>(pending);
    return available;
}

// Answers without consuming anything. It says false while data is still unread, so a peer that
// sends and then closes has its last bytes read before the close is noticed.
bool zqSocket::PeerClosed() const {
    if (fd < 0 || !established || kind != kSocketTcp || connectPending || Available() > 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || Available() > 0) return false;  // what came last is read first
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    if (!(p.revents & POLLIN)) return false;
    // Readable with nothing pending: the end of the stream, or an error.
    uint8_t byte = 0;
    // Peeking leaves a byte that arrived in the meantime in place. A result of 0 is an orderly
    // close, while the listed errors only mean that nothing can be read right now.
    const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// Serves the handshake's leftover first and then the system's buffer, which keeps the stream in
// order. It never blocks, and it may return fewer bytes than asked; an error and the end of the
// stream both look like no further bytes.
size_t zqSocket::Receive(uint8_t* out, size_t count) {
    size_t got = 0;
    if (leftoverAt_ < leftover_.size()) {
        got = std::min(count, leftover_.size() - leftoverAt_);
        std::memcpy(out, leftover_.data() + leftoverAt_, got);
        leftoverAt_ += got;
        if (leftoverAt_ == leftover_.size()) {
            leftover_.clear();
            leftoverAt_ = 0;
        }
        if (got == count) return got;
    }
    if (fd < 0) return got;
    const ssize_t n = recv(fd, out + got, count - got, MSG_DONTWAIT);
    return n > 0 ? got + static_cast<size_t>(n) : got;
}

// Works out what the next bytes are and records it in expected_: a packet's total length, the rest
// of a header, or raw data. Returns 1 when it made progress, 0 when there was nothing to read and
// -1 when the announced packet is too long.
int zqSocket::ReadHeader() {
    const size_t available = Available();
    if (available == 0) return 0;
    if (expected_ == kExpectHeaderRest) {
        // Continues a header that an earlier call began, asking only for the missing bytes so that
        // none of the payload is taken with it.
        received_ += Receive(receive_.data() + received_,
                             std::min(available, kPacketHeaderSize - received_));
        if (received_ < kPacketHeaderSize) return 1;
    } else {
        received_ = Receive(receive_.data(), std::min<size_t>(available, kPacketHeaderSize));
        if (received_ == 0) return 0;
        if (received_ < kPacketHeaderSize) {
            // The start of a header waits for the rest; other short reads are raw bytes.
            expected_ =
                Net_IsHeaderPrefix(receive_.data(), received_) ? kExpectHeaderRest : kExpectRaw;
            return 1;
        }
    }
    uint64_t total = 0;
    // A header that is not recognised, or whose total is shorter than itself, is treated as raw
    // data; the bytes already read stay in receive_ as its beginning.
    if (Net_ParseHeader(receive_.data(), &total) == EHeaderKind::kNone ||
        total < kPacketHeaderSize) {
        expected_ = kExpectRaw;
        return 1;
    }
    // The total includes the header, so the limit applies to the payload: with the default
    // setting, 4,194,304 bytes pass and one more drops the connection. Tested before the buffer is
    // grown, so a peer cannot make it grow past the limit.
    if (total > Network_Settings().maxPacketLength + kPacketHeaderSize) {
        RunnerConsole().Output("Packet of %llu bytes is over the limit: connection dropped\n",
                               static_cast<unsigned long long>(total));
        expected_ = kExpectNone;
        received_ = 0;
        return -1;
    }
    expected_ = static_cast<int64_t>(total);
    if (receive_.size() < total) receive_.resize(total);
    return 1;
}

void zqSocket::HandOver(zqServer* server, size_t length) {
    // Reset before the unit is handled, so that a nested read starts on a new unit rather than on
    // this finished one.
    expected_ = kExpectNone;
    received_ = 0;
    // The unit is copied out first: an event may read this socket again.
    std::vector<uint8_t> unit(receive_.begin(), receive_.begin() + static_cast<ptrdiff_t>(length));
    // With a server the unit passes its handshake check first; without one it becomes a data event
    // directly.
    if (server)
        server->HandlePacket(this, unit.data(), unit.size());
    else
        Deliver(unit.data(), unit.size());
}

// Reads the stream unit by unit until nothing is pending, the share is spent or the socket is
// dead. A partly read packet stays in receive_ with expected_ and received_ telling how far it
// got, and the next call goes on from there. kNothing means that not one byte came, which a caller
// that saw the socket readable takes as a close.
EReadResult zqSocket::ReadPackets(zqServer* server) {
    bool any = false;
    // One poll takes a bounded share of what a connection sent: a flood of small packets
    // waits in the system's buffer (and slows its sender), not the frame; the order is kept.
    size_t units = 0, bytes = 0;
    // Each call counts one unit, so it must be made exactly once per unit handed over.
    const auto budgetSpent = [&] {
        return ++units >= kSocketReadUnitsPerPoll || bytes >= kSocketReadBytesPerPoll;
    };
    while (!dead) {
        if (expected_ == kExpectNone || expected_ == kExpectHeaderRest) {
            const int header = ReadHeader();
            if (header < 0) {
                Close();
                return EReadResult::kDropped;
            }
            if (header == 0) break;
            any = true;
            // The header is still incomplete; its remaining bytes are awaited in a later poll.
            if (expected_ == kExpectHeaderRest) break;
            // A packet with an empty payload is complete with its header. Handed over here,
            // because reading on would ask for 0 bytes and take that for the end of the data.
            if (expected_ > 0 && received_ == static_cast<size_t>(expected_)) {
                bytes += received_;
                HandOver(server, received_);
                if (budgetSpent()) break;
                continue;
            }
        }
        // A packet asks only for what it lacks (1000 expected and 400 received leave 600), so the
        // start of the next one is not swallowed. Raw data has no length and takes the room left
        // in the buffer.
        const size_t wanted = expected_ > 0 ? static_cast<size_t>(expected_) - received_
                                            : receive_.size() - received_;
        const size_t available = Available();
        if (available == 0) break;
        const size_t got = Receive(receive_.data() + received_, std::min(wanted, available));
        if (got == 0) break;
        received_ += got;
        bytes += got;
        any = true;
        if (expected_ > 0 && received_ == static_cast<size_t>(expected_)) {
            HandOver(server, received_);
            if (budgetSpent()) break;
        } else if (bytes >= kSocketReadBytesPerPoll) {
            break;  // the rest of a long packet comes in the next poll
        } else if (received_ == receive_.size()) {
            // Reached only with raw data, since a packet's buffer was sized from its header: a
            // full 4096 bytes become 8192.
            receive_.resize(receive_.size() * 2);
        }
    }
    // Raw data has no end mark, so whatever this poll gathered counts as one unit. HandOver resets
    // expected_, and the next poll looks for a header again.
    if (!dead && expected_ == kExpectRaw && received_ > 0) HandOver(server, received_);
    return any ? EReadResult::kRead : EReadResult::kNothing;
}

// Delivers the waiting datagrams one at a time, each as a unit of its own, and stops if an event
// closes or destroys the socket.
void zqSocket::ReceiveDatagrams() {
    while (fd >= 0 && !dead) {
        const size_t pending = Available();
        if (pending == 0) return;
        if (pending > receive_.size()) receive_.resize(receive_.size() + 32768);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(fd, receive_.data(), receive_.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &length);
        if (n <= 0) return;
        // Stored before Deliver, which reports peer and port as the sender of the data.
        DottedText(from.sin_addr.s_addr, peer);
        port = ntohs(from.sin_port);
        const std::vector<uint8_t> unit(receive_.begin(), receive_.begin() + n);
        Deliver(unit.data(), unit.size());
    }
}

// Turns one unit into a data event: the packet header is taken off if there is one, the payload is
// copied into a new buffer, and the event runs before this returns.
void zqSocket::Deliver(const uint8_t* data, size_t length) {
    // MakeRoom spares clients that have spoken. The handshake answer does not pass through here,
    // so answering alone does not set this.
    spoken = true;
    if (Network_Settings().debug) {
        RunnerConsole().Output("RCV : ");
        Network_HexDump(data, length);
    }
    delivery_.assign(data, data + length);
    const uint8_t* payload = delivery_.data();
    size_t size = length;
    uint64_t total = 0;
    if (length >= kPacketHeaderSize &&
        Net_ParseHeader(delivery_.data(), &total) == EHeaderKind::kPacket) {
        payload += kPacketHeaderSize;
        // Takes the smaller of the announced and the arrived payload: 100 announced with 60
        // arrived gives 60, and so does 60 announced with 100 arrived.
        size = std::min<uint64_t>(total - kPacketHeaderSize, length - kPacketHeaderSize);
    }
    // The buffer's size and the event's size are 32-bit signed numbers; a larger unit is left out.
    if (size > INT32_MAX) return;
    // An empty payload still comes with a (one-byte) buffer, reported with size 0.
    const int32_t buffer =
        Buffer_Create(std::max<int32_t>(1, static_cast<int32_t>(size)), eBufferKind_Fixed, 1);
    if (CBuffer* b = Buffer_Get(buffer)) {
        if (size > 0) std::memcpy(b->GetData(), payload, size);
    }
    Network_PostDataEvent(id, buffer, static_cast<int>(size), peer, port);
    // The buffer lives only as long as the event. The handler may have deleted it already, so it
    // is looked up again first.
    if (Buffer_Get(buffer)) Buffer_Delete(buffer);
}

// Returns the number of bytes sent, header included, or -1. A payload of length 0 is valid and
// sends the header alone.
int zqSocket::SendPacket(const uint8_t* data, int length) {
    if (fd < 0 || length < 0) return -1;
    sendArea_.resize(kPacketHeaderSize + static_cast<size_t>(length));
    Net_WriteHeader(sendArea_.data(), static_cast<uint32_t>(length));
    if (length > 0)
        std::memcpy(sendArea_.data() + kPacketHeaderSize, data, static_cast<size_t>(length));
    if (Network_Settings().debug) {
        RunnerConsole().Output("WRI : ");
        Network_HexDump(sendArea_.data(), sendArea_.size());
    }
    // Header and payload go out in one call from one area, so they need not travel as two small
    // segments under TCP_NODELAY. MSG_NOSIGNAL turns a connection closed by the peer into an error
    // result instead of a SIGPIPE that would end the process.
    const ssize_t sent = send(fd, sendArea_.data(), sendArea_.size(), MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

// Sends the bytes as they are, without a packet header; the handshake answer relies on that.
int zqSocket::Write(const uint8_t* data, int length) {
    if (fd < 0 || length < 0) return -1;
    const ssize_t sent = send(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

// Sends one datagram to a host. Returns the bytes sent, header included when framed, or -1 for a
// host that cannot be resolved, -2 for a negative length, a missing socket or a failed send, and
// -3 for a partial send.
int zqSocket::SendTo(const char* host, int toPort, const uint8_t* data, int length, bool framed) {
    if (length < 0) return -2;
    const size_t header = framed ? kPacketHeaderSize : 0;
    sendArea_.resize(header + static_cast<size_t>(length));
    if (framed) Net_WriteHeader(sendArea_.data(), static_cast<uint32_t>(length));
    if (length > 0) std::memcpy(sendArea_.data() + header, data, static_cast<size_t>(length));
    uint32_t address = 0;
    if (!zqSocket_ResolveAddress(host, &address)) return -1;
    if (fd < 0) return -2;
    const sockaddr_in a = Address(address, toPort);
    const ssize_t sent = sendto(fd, sendArea_.data(), sendArea_.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (sent < 0) return -2;
    if (static_cast<size_t>(sent) < sendArea_.size()) return -3;
    return static_cast<int>(sent);
}

// Uses a second descriptor, opened on the first call and kept until Close, so this also works on a
// TCP socket. Unlike SendTo it returns 0 on success, not a byte count.
int zqSocket::Broadcast(int toPort, const uint8_t* data, int length) {
    if (broadcastFd < 0) {
        broadcastFd = socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        if (broadcastFd < 0 ||
            setsockopt(broadcastFd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            // A descriptor without the broadcast right is not kept, so the next call tries again
            // from the start.
            if (broadcastFd >= 0) close(broadcastFd);
            broadcastFd = -1;
            return -1;
        }
    }
    if (length < 0) return -2;
    // The broadcast address is all ones and reads the same in either byte order, so it needs no
    // conversion.
    const sockaddr_in a = Address(INADDR_BROADCAST, toPort);
    const ssize_t sent = sendto(broadcastFd, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (sent < 0) return -2;
    return sent < length ? -3 : 0;
}

// The values are stored even when there is no descriptor yet, and that case counts as success.
// Otherwise the result is 0 or the error number.
int zqSocket::SetTimeouts(int receiveMs, int sendMs) {
    receiveTimeoutMs = receiveMs;
    sendTimeoutMs = sendMs;
    if (fd < 0) return 0;
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500,000, and 120
    // becomes 0 and 120,000.
    const timeval r{receiveMs / 1000, (receiveMs % 1000) * 1000};
    const timeval s{sendMs / 1000, (sendMs % 1000) * 1000};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &s, sizeof s) != 0)
        return errno;
    return 0;
}

// Tries the cheapest way first: the name localhost, then a dotted address, and only then the
// system's resolver, which may block on a network lookup. The result is in network byte order and
// is written only on success.
bool zqSocket_ResolveAddress(const char* host, uint32_t* address) {
    if (!host) return false;
    if (std::strcmp(host, "localhost") == 0) {
        *address = htonl(INADDR_LOOPBACK);
        return true;
    }
    in_addr dotted{};
    if (inet_pton(AF_INET, host, &dotted) == 1) {
        *address = dotted.s_addr;
        return true;
    }
    addrinfo hints{};
    // Restricted to IPv4, which is what makes reading the first result as a sockaddr_in valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(host, nullptr, &hints, &found);
    if (error != 0 || !found) {
        // This is a getaddrinfo code, numbered separately from the errno values that Connect
        // stores in the same field.
        Network_Settings().lastError = error;
        return false;
    }
    *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

// Leaves out untouched when the host cannot be resolved.
bool zqSocket_ResolveText(const char* host, char out[16]) {
    uint32_t address = 0;
    if (!zqSocket_ResolveAddress(host, &address)) return false;
    DottedText(address, out);
    return true;
}

// Prints 16 bytes to a line, each line led by its offset: 20 bytes give lines at 00000000 and
// 00000010, the second with 4 bytes. A length of 0 prints nothing.
void Network_HexDump(const uint8_t* data, size_t length) {
    for (size_t line = 0; line < length; line += 16) {
        const size_t end = std::min(length, line + 16);
        RunnerConsole().Output("%08x :: ", static_cast<unsigned>(line));
        for (size_t i = line; i < end; ++i)
            RunnerConsole().Output(" %02x", data[i]);
        RunnerConsole().Output("\t");
        for (size_t i = line; i < end; ++i) {
            const int c = data[i];
            // Only ASCII letters and digits appear as themselves; punctuation and spaces become
            // dots too.
            const bool shown =
                (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            RunnerConsole().Output(" %c", shown ? c : '.');
        }
        RunnerConsole().Output("\n");
    }
}

// Must be called directly after the failing call, because it reads errno, which later calls may
// change. An error that is not in the table prints nothing.
void Network_ReportLastError() {
    static constexpr struct {
        int error;
        const char* text;
    } kLines[] = {
        {EINTR, "Error (WSAEINTR): interrupted system call\n"},
        {EBADF, "Error (WSAEBADF): bad file number\n"},
        {EACCES, "Error (WSAEACCES): permission denied\n"},
        {EFAULT, "Error (WSAEFAULT): bad address\n"},
        {EINVAL, "Error (WSAEINVAL): invalid argument\n"},
        {EMFILE, "Error (WSAEMFILE): too many open files\n"},
        {EWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
        {EINPROGRESS, "Error (WSAEINPROGRESS): operation now in progress\n"},
        {EALREADY, "Error (WSAEALREADY): operation already in progress\n"},
        {ENOTSOCK, "Error (WSAENOTSOCK): socket operation on non-socket\n"},
        {EDESTADDRREQ, "Error (WSAEDESTADDRREQ): destination address required\n"},
        {EPROTOTYPE, "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"},
        {EPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
        {EOPNOTSUPP, "Error (WSAEOPNOTSUPP): operation not supported on socket\n"},
        {ETIMEDOUT, "Error (WSAETIMEDOUT): Connection timed out.\n"},
        {ECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
    };
    const int error = errno;
    for (const auto& line : kLines) {
        if (line.error == error) {
            RunnerConsole().Output("%s", line.text);
            return;
        }
    }
}
