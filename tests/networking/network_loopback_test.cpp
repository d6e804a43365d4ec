// Servers and clients on 127.0.0.1: the handshake and its connect event, framed packets
// whole however they arrive, the client limit, the packet limit, raw bytes, the sends'
// size clamp, connect outcomes, UDP, and the builtins' argument rules.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "engine/host/clock.h"
#include "engine/networking/network_protocol.h"
#include "tests/networking/network_fixture.h"

namespace {

TEST_F(NetworkTest, AHandshakeConnectsAndFramedPacketsArriveWholeAndInOrder) {
    const int server = Server();
    const int client = Socket();
    EXPECT_EQ(Connect(client, PortOf(server)), 0);
    // The server polled while the client waited: it saw the connect.
    std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], 1);
    EXPECT_EQ(events[0]["id"], server);
    EXPECT_EQ(events[0]["port"], PortOf(server));
    EXPECT_EQ(events[0].texts["ip"], "127.0.0.1");
    const double accepted = events[0]["socket"];

    EXPECT_EQ(SendPacket(client, "hello"), 17);
    PollFor(1);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], 3);
    EXPECT_EQ(events[0]["id"], accepted);
    EXPECT_EQ(events[0]["size"], 5);
    EXPECT_EQ(events[0].bytes, "hello");
    EXPECT_EQ(Buffer_Get(buffersSeen_[0]), nullptr);  // gone after the event

    // Two packets in one read are two events.
    SendPacket(client, "one");
    SendPacket(client, "two!");
    usleep(20000);
    PollFor(2);
    events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].bytes, "one");
    EXPECT_EQ(events[1].bytes, "two!");

    // A 100 KB packet split over many reads, the header split too, is delivered once.
    std::string big(100 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + 3);
    const std::string framed = Framed(big);
    size_t at = 0;
    for (size_t piece : {5u, 4u, 1000u}) {
        SendRaw(client, framed.substr(at, piece));
        at += piece;
        usleep(2000);
        Network_Poll();
    }
    while (at < framed.size()) {
        SendRaw(client, framed.substr(at, 7000));
        at += 7000;
        Network_Poll();
    }
    PollFor(1);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["size"], big.size());
    EXPECT_TRUE(events[0].bytes == big);
}

TEST_F(NetworkTest, BytesThatCameWithTheHandshakeReplyAreKeptForTheReader) {
    const int server = Server();
    const int client = Socket();
    // The server answers the connect event at once with a packet of its own.
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        Record();
        if (events_.back()["type"] == 1)
            SendPacket(static_cast<int>(events_.back()["socket"]), "welcome");
    };
    EXPECT_EQ(Connect(client, PortOf(server)), 0);
    Take();
    PollFor(1);
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], client);
    EXPECT_EQ(events[0].bytes, "welcome");
}

// Clients that have spoken keep their places: the one past the limit is refused.
TEST_F(NetworkTest, ThePastTheLimitClientIsRefusedAndDisconnectsAreReported) {
    const int server = Server(false, 2);
    const int first = Socket(), second = Socket(), third = Socket();
    EXPECT_EQ(Connect(first, PortOf(server)), 0);
    EXPECT_EQ(Connect(second, PortOf(server)), 0);
    SendPacket(first, "hello");
    SendPacket(second, "hello");
    PollFor(4);
    EXPECT_EQ(Take().size(), 4u);  // two connects, two packets
    EXPECT_EQ(Connect(third, PortOf(server)), -1);
    EXPECT_NE(log_.find("Client Refused: 127.0.0.1\n"), std::string::npos);
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 2);
    EXPECT_EQ(Take().size(), 0u);  // nothing for the refused one

    Num("network_destroy", {a_.Real(first)});
    PollFor(1);
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], 2);
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 1);
}

// Joiners that read the greeting and never answer give way to a newcomer when every place is
// held, the oldest first; the rest are closed at the handshake deadline with their own lines.
TEST_F(NetworkTest, SilentJoinersAreClosedAtTheHandshakeDeadline) {
    host::FakeClock clock(1'000'000);
    host::Clock* previous = host::SetActiveClock(&clock);
    const int server = Server(false, 8);
    std::vector<int> silent;
    for (int i = 0; i < 8; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(PortOf(server)));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        silent.push_back(fd);
        // Accepted one by one: the listener's backlog is short.
        for (int k = 0; k < 1000 && Network_Slot(server)->server->ClientCount() <= i; ++k)
            Network_Poll();
    }
    ASSERT_EQ(Network_Slot(server)->server->ClientCount(), 8);
    log_.clear();
    const int newcomer = Socket();
    EXPECT_EQ(Connect(newcomer, PortOf(server)), 0) << log_;
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 8);
    EXPECT_NE(log_.find("gave way to a new connection: 127.0.0.1\n"), std::string::npos) << log_;
    // The oldest one's connection ends after its greeting.
    const auto closedByServer = [](int fd) {
        char bytes[64];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
            if (recv(fd, bytes, sizeof bytes, 0) <= 0) return true;
        }
    };
    EXPECT_TRUE(closedByServer(silent[0]));

    clock.Advance(kServerHandshakeDeadlineMicros - 1000);
    Network_Poll();
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 8) << "not yet";
    log_.clear();
    clock.Advance(1000);
    Network_Poll();
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 1) << "the newcomer stays";
    size_t failed = 0, closed = 0;
    for (size_t at = log_.find("ERROR: login failed\n"); at != std::string::npos;
         at = log_.find("ERROR: login failed\n", at + 1))
        ++failed;
    for (size_t at = log_.find("Disconnected: 127.0.0.1\n"); at != std::string::npos;
         at = log_.find("Disconnected: 127.0.0.1\n", at + 1))
        ++closed;
    EXPECT_EQ(failed, 7u) << log_;
    EXPECT_EQ(closed, 7u) << log_;
    EXPECT_EQ(Connect(Socket(), PortOf(server)), 0) << log_;
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 2);
    for (int fd : silent)
        close(fd);
    host::SetActiveClock(previous);
}

// One other address holds at most half the places: its fifth joiner of eight places takes the
// place of its own oldest one that has not finished its handshake, and the server keeps room.
TEST_F(NetworkTest, OneAddressHoldsAtMostHalfThePlaces) {
    const int server = Server(false, 8);
    std::vector<int> joiners;
    for (int i = 0; i < 5; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7f000002);  // 127.0.0.2, another machine to the server
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(PortOf(server)));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        joiners.push_back(fd);
        for (int k = 0; k < 1000 && log_.find("127.0.0.2") == std::string::npos; ++k)
            Network_Poll();
        log_.clear();
        for (int k = 0; k < 100; ++k)
            Network_Poll();
        EXPECT_EQ(Network_Slot(server)->server->ClientCount(), std::min(i + 1, 4)) << i;
    }
    EXPECT_EQ(Connect(Socket(), PortOf(server)), 0);
    EXPECT_EQ(Network_Slot(server)->server->ClientCount(), 5);
    for (int fd : joiners)
        close(fd);
}

// A client flooding one-byte packets gets a bounded share of each poll: every packet still
// arrives once and in order, the rest waiting for later polls.
TEST_F(NetworkTest, AFloodOfSmallPacketsIsReadInBoundedSharesAndInOrder) {
    const int server = Server();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(PortOf(server)));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    for (int i = 0; i < 1000 && Network_Slot(server)->server->ClientCount() < 1; ++i)
        Network_Poll();
    char greeting[kGreetingSize];
    ASSERT_EQ(recv(fd, greeting, sizeof greeting, MSG_WAITALL), kGreetingSize);
    uint8_t answer[kClientAnswerSize] = {};
    Net_WriteWord(answer, kClientWord1);
    Net_WriteWord(answer + 4, kClientWord2);
    Net_WriteWord(answer + 8, kClientAnswerSize);
    ASSERT_EQ(send(fd, answer, sizeof answer, 0), kClientAnswerSize);
    for (int i = 0; i < 1000 && Take().empty(); ++i)
        Network_Poll();  // the connect event

    constexpr int kPackets = 20000;
    std::thread sender([fd] {
        std::string stream;
        for (int i = 0; i < kPackets; ++i)
            stream += Framed(std::string(1, static_cast<char>(i % 251)));
        for (size_t at = 0; at < stream.size();) {
            const ssize_t n = send(fd, stream.data() + at, stream.size() - at, 0);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
    });
    std::vector<std::string> got;
    size_t largestShare = 0;
    for (int i = 0; i < 100000 && got.size() < kPackets; ++i) {
        Network_Poll();
        const std::vector<SNetEvent> events = Take();
        largestShare = std::max(largestShare, events.size());
        for (const SNetEvent& e : events)
            got.push_back(e.bytes);
    }
    sender.join();
    close(fd);
    EXPECT_LE(largestShare, kSocketReadUnitsPerPoll);
    ASSERT_EQ(got.size(), size_t{kPackets});
    for (int i = 0; i < kPackets; ++i)
        ASSERT_EQ(got[size_t(i)], std::string(1, static_cast<char>(i % 251))) << i;
}

// Each event's async_load holds its own fields only, whatever the handler of the one before
// added to it; a map it marked as owned there is destroyed with it.
TEST_F(NetworkTest, EachEventsMapHoldsOnlyItsOwnFields) {
    const int server = Server();
    const int client = Socket();
    ASSERT_EQ(Connect(client, PortOf(server)), 0);
    Take();
    int nested = -1;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        Record();
        if (nested >= 0) return;
        nested = DS_CreateMapFromPairs(0, nullptr);
        DS_MapAddReal(Async_CurrentMap(), "left", 1);
        VMValue key;
        VMValue_SetString(&key, "size");
        SMapEntry* size = DS_GetMap(Async_CurrentMap())->Find(&key);
        VMValue_Free(&key);
        size->value.real = nested;
        size->value.kind |= KIND_MARK_MAP;
    };
    SendPacket(client, "one");
    PollFor(1);
    SendPacket(client, "two");
    PollFor(2);
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].bytes, "two");
    EXPECT_EQ(events[1].numbers.size() + events[1].texts.size(), 6u);
    EXPECT_EQ(events[1]["left"], -999);
    EXPECT_EQ(events[1]["size"], 3);
    EXPECT_EQ(DS_GetMap(nested), nullptr);
}

TEST_F(NetworkTest, APacketLongerThanTheLimitDropsTheConnection) {
    Network_Settings().maxPacketLength = 1000;
    const int server = Server();
    const int client = Socket();
    ASSERT_EQ(Connect(client, PortOf(server)), 0);
    Take();
    std::string header = Framed("");
    header[8] = static_cast<char>(0xff);  // announces about 4 GB
    header[11] = static_cast<char>(0xff);
    SendRaw(client, header);
    PollFor(2);
    // The server drops its client, and the client hears that its connection has ended.
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["type"], 2);
    EXPECT_EQ(events[0]["id"], server);
    EXPECT_EQ(events[1]["type"], 2);
    EXPECT_EQ(events[1]["socket"], client);
}

// A script's own connection that the far end closes is reported once, with the socket's id,
// and the socket stays the script's to destroy; a socket the script destroys itself is not.
TEST_F(NetworkTest, AClientHearsOnceThatItsServerClosedTheConnection) {
    const int server = Server();
    const int client = Socket(), other = Socket();
    ASSERT_EQ(Connect(client, PortOf(server)), 0);
    ASSERT_EQ(Connect(other, PortOf(server)), 0);
    const std::vector<SNetEvent> connects = Take();
    ASSERT_EQ(connects.size(), 2u);
    Num("network_destroy", {a_.Real(connects[0]["socket"])});
    PollFor(1);
    for (int i = 0; i < 50; ++i)
        Network_Poll();
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], 2);
    EXPECT_EQ(events[0]["id"], client);
    EXPECT_EQ(events[0]["socket"], client);
    EXPECT_EQ(events[0].texts.at("ip"), "127.0.0.1");
    EXPECT_EQ(events[0]["port"], PortOf(server));
    EXPECT_TRUE(Network_Slot(client)->inUse);
    EXPECT_LT(SendPacket(client, "x"), 0);
    Num("network_destroy", {a_.Real(client)});
    EXPECT_FALSE(Network_Slot(client)->inUse);
    // The other connection is untouched; destroying it from this side tells only the server.
    EXPECT_GT(SendPacket(other, "still here"), 0);
    PollFor(1);
    const std::vector<SNetEvent> data = Take();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["type"], 3);
    EXPECT_EQ(data[0]["id"], connects[1]["socket"]);
    Num("network_destroy", {a_.Real(other)});
    PollFor(1);
    for (int i = 0; i < 50; ++i)
        Network_Poll();
    const std::vector<SNetEvent> last = Take();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["type"], 2);
    EXPECT_EQ(last[0]["id"], server);
}

TEST_F(NetworkTest, RawBytesArriveAsTheyCameAndSendsStayWithinTheirBuffer) {
    const int server = Server(true);
    const int client = Socket();
    EXPECT_EQ(Connect(client, PortOf(server), true), 0);
    PollFor(1);  // a raw server reports the connect at accept
    ASSERT_EQ(Take().size(), 1u);
    SendRaw(client, "abc");
    PollFor(1);
    std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].bytes, "abc");

    const int four = Bytes("wxyz");
    EXPECT_EQ(Num("network_send_packet", {a_.Real(client), a_.Real(four), a_.Real(1000)}), 16);
    EXPECT_EQ(Num("network_send_raw", {a_.Real(client), a_.Real(four), a_.Real(-1)}), -1);
    EXPECT_EQ(Num("network_send_raw", {a_.Real(client), a_.Real(99), a_.Real(1)}), -1);
    PollFor(1);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].bytes, "wxyz");
}

TEST_F(NetworkTest, ConnectOutcomes) {
    // A listener that never accepts: once its queue is full, connects time out.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    const int port = ntohs(a.sin_port);
    std::vector<int> fillers;
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    Num("network_set_config", {a_.Real(0), a_.Real(300)});
    const int client = Socket();
    EXPECT_EQ(Connect(client, port, true), ETIMEDOUT);
    EXPECT_NE(log_.find("Socket timeout connecting"), std::string::npos);
    for (int fd : fillers)
        close(fd);
    close(listener);

    // Non-blocking: 0 at once, then a type 4 event.
    const int server = Server(true);
    Num("network_set_config", {a_.Real(1), a_.Real(1)});
    const int pending = Socket();
    EXPECT_EQ(Connect(pending, PortOf(server), true), 0);
    for (int i = 0; i < 1000; ++i) {
        Network_Poll();
        bool ended = false;
        for (const SNetEvent& e : events_)
            ended = ended || e["type"] == 4;
        if (ended) break;
    }
    bool succeeded = false;
    for (const SNetEvent& e : Take())
        if (e["type"] == 4) succeeded = e["succeeded"] == 1 && e["socket"] == pending;
    EXPECT_TRUE(succeeded);
}

TEST_F(NetworkTest, UdpDatagramsReachAServerFramedOrRaw) {
    const int server =
        static_cast<int>(Num("network_create_server", {a_.Real(1), a_.Real(0), a_.Real(4)}));
    ASSERT_GE(server, 0);
    const int client = static_cast<int>(Num("network_create_socket", {a_.Real(1)}));
    const int buffer = Bytes("dgram");
    EXPECT_EQ(Num("network_send_udp", {a_.Real(client), a_.Text("127.0.0.1"),
                                       a_.Real(PortOf(server)), a_.Real(buffer), a_.Real(5)}),
              17);
    EXPECT_EQ(Num("network_send_udp_raw", {a_.Real(client), a_.Text("localhost"),
                                           a_.Real(PortOf(server)), a_.Real(buffer), a_.Real(2)}),
              2);
    PollFor(2);
    const std::vector<SNetEvent> events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["id"], server);
    EXPECT_EQ(events[0].bytes, "dgram");
    EXPECT_EQ(events[1].bytes, "dg");
}

TEST_F(NetworkTest, ArgumentRulesAndFixedResults) {
    const int server = Server();
    EXPECT_EQ(Num("network_create_server", {a_.Real(0), a_.Real(PortOf(server)), a_.Real(2)}),
              -1);  // the port is taken
    EXPECT_EQ(Num("network_create_server", {a_.Real(0), a_.Real(0), a_.Real(119)}), -1);
    EXPECT_NE(CodeErrorState.lastError.find("Illegal number of clients for server"),
              std::string::npos);
    const double most = Num("network_create_server", {a_.Real(0), a_.Real(0), a_.Real(118)});
    EXPECT_GE(most, 0);
    EXPECT_EQ(Num("network_destroy", {a_.Real(most)}), -1);
    EXPECT_EQ(CallText("network_resolve", {a_.Text("localhost")}), "127.0.0.1");
    EXPECT_EQ(Num("network_set_config", {a_.Real(7), a_.Real(0)}), -1);
    EXPECT_NE(CodeErrorState.lastError.find("network_set_config : unknown parameter"),
              std::string::npos);
    EXPECT_EQ(Num("network_connect", {a_.Real(40), a_.Text("127.0.0.1"), a_.Real(1)}), -1);
    Num("network_connect", {a_.Real(0), a_.Real(1), a_.Real(1)});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument type"), std::string::npos);
    Num("network_destroy", {});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument count"), std::string::npos);
}

}  // namespace
