// Two sockets exchange 10,000 framed packets of random sizes, one way written in random
// pieces so that every read splits them anywhere: nothing is lost, doubled or reordered.
#include <random>

#include "tests/networking/network_fixture.h"

namespace {

TEST_F(NetworkTest, TenThousandPacketsOfRandomSizesAndSplitsArriveExactlyOnceInOrder) {
    const int server = Server();
    const int client = Socket();
    ASSERT_EQ(Connect(client, PortOf(server)), 0);
    const int accepted = static_cast<int>(Take().at(0)["socket"]);

    std::mt19937 random(20261215);
    std::vector<std::string> toServer, toClient;
    for (int i = 0; i < 10000; ++i) {
        std::string payload(std::uniform_int_distribution<size_t>(0, 3000)(random), '\0');
        for (char& c : payload)
            c = static_cast<char>(random());
        (i % 2 ? toClient : toServer).push_back(std::move(payload));
    }
    // The client's packets as one framed stream, written in random pieces.
    std::string stream;
    for (const std::string& payload : toServer)
        stream += Framed(payload);
    size_t at = 0, nextToClient = 0;
    while (at < stream.size() || nextToClient < toClient.size()) {
        if (at < stream.size()) {
            const size_t piece = std::uniform_int_distribution<size_t>(1, 5000)(random);
            SendRaw(client, stream.substr(at, piece));
            at += piece;
        }
        if (nextToClient < toClient.size()) SendPacket(accepted, toClient[nextToClient++]);
        if (random() % 3 == 0) Network_Poll();
    }
    std::vector<std::string> gotServer, gotClient;
    for (int i = 0; i < 20000 && gotServer.size() + gotClient.size() < 10000; ++i) {
        Network_Poll();
        for (const SNetEvent& e : Take()) {
            ASSERT_EQ(e["type"], 3);
            (e["id"] == accepted ? gotServer : gotClient).push_back(e.bytes);
        }
    }
    for (const SNetEvent& e : Take())
        (e["id"] == accepted ? gotServer : gotClient).push_back(e.bytes);
    ASSERT_EQ(gotServer.size(), toServer.size());
    ASSERT_EQ(gotClient.size(), toClient.size());
    EXPECT_TRUE(gotServer == toServer);
    EXPECT_TRUE(gotClient == toClient);
}

}  // namespace
