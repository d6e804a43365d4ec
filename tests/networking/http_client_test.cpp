// The HTTP client against a small server on 127.0.0.1 inside the test: progress then one
// final event, eight workers and a queue, refused connections, posts and general requests
// with their headers, and the buffer and file results.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/run_state.h"
#include "engine/networking/http_client.h"
#include "engine/networking/http_functions.h"
#include "engine/networking/networking_manager.h"
#include "tests/networking/http_test_server.h"
#include "tests/networking/network_fixture.h"

namespace {

// Calls the HTTP builtins by name against a server inside the test process and checks the async
// events that result. A builtin hands its request to a worker; later HandleAsync stages poll the
// workers, and the event handler appends what it sees to events_. The server's gate decides when a
// held reply can finish, so tests look at the state in between first and open the gate afterwards.
// They then run stages until enough final events have come and read events_.
class HttpTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        Async_Clear();
        // As the runner wires it: finished workers complete their records in every Async stage.
        Async_SetStepService(HTTP_PollWorkers);
        GiveHandler(Object_Lookup(0), kEventOther, 62, 1);
        // The base SetUp has already built the lists, so they are built again to take in the
        // handler just added.
        ObjectLists_Build();
        onRun() = [this](CObjectInstance*, CObjectInstance*) {
            Record();
            // The field holds a map id rather than the headers themselves. They are copied out
            // here, inside the handler, because the map is gone once the event is over.
            if (const CDS_KeyMap* headers =
                    DS_GetMap(static_cast<int64_t>(events_.back()["response_headers"]))) {
                headers->ForEach([&](const SMapEntry& e) {
                    // The "header " prefix keeps a reply's header names apart from the event's own
                    // text fields, such as "url" and "result".
                    events_.back().texts["header " + std::string(e.key.str)] = e.value.str;
                });
            }
        };
    }
    void TearDown() override {
        // The gate opens before the wait: a test that stopped early at an ASSERT can leave workers
        // waiting for a held reply, which would not come while the gate is shut.
        server_.Open();
        HTTP_WaitForWorkers();
        Async_Clear();
        // The service is a global hook, so it is taken out again before the next fixture runs its
        // own stages.
        Async_SetStepService(nullptr);
        NetworkTest::TearDown();
    }
    // Async stages until count final events (status 0 or below) have come, at most 10 s.
    void StagesUntilFinal(size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Running out of time is not reported here; callers check Finals() themselves afterwards.
        while (Finals() < count && std::chrono::steady_clock::now() < end) {
            HandleAsync();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    size_t Finals() const {
        size_t n = 0;
        // Progress events carry status 1, so both success (0) and errors (negative) count as
        // final. An event with no status reads as -999 and counts too.
        for (const SNetEvent& e : events_)
            n += e["status"] <= 0 ? 1 : 0;
        return n;
    }
    // As a member it outlives TearDown, so the workers have been waited for before the server goes
    // away.
    CTestServer server_;
};

TEST_F(HttpTest, AGetGivesProgressThenOneFinalEventWithTheBodyAndHeaders) {
    const double id = Num("http_get", {a_.Text(server_.Url("/slow").c_str())});
    EXPECT_GE(id, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The gate stays shut until a first event is in. The server has then sent only "hello", 5 of
    // the announced 11 bytes, which makes sure that the client has an unfinished body to report
    // on.
    while (events_.empty() && std::chrono::steady_clock::now() < end) {
        HandleAsync();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_.Open();
    StagesUntilFinal(1);
    ASSERT_GE(events_.size(), 2u);
    // Walks all but the last event. Writing i + 1 < size() rather than subtracting from the
    // unsigned size also keeps an empty list from wrapping round.
    for (size_t i = 0; i + 1 < events_.size(); ++i) {
        EXPECT_EQ(events_[i]["status"], 1);
        EXPECT_EQ(events_[i]["id"], id);
        // The announced length of the whole body, "hello" plus " world", not the part received so
        // far.
        EXPECT_EQ(events_[i]["contentLength"], 11);
    }
    const SNetEvent& last = events_.back();
    EXPECT_EQ(last["status"], 0);
    EXPECT_EQ(last["http_status"], 200);
    EXPECT_EQ(last["id"], id);
    EXPECT_EQ(last.texts.at("result"), "hello world");
    EXPECT_EQ(last.texts.at("url"), server_.Url("/slow"));
    EXPECT_EQ(last.texts.at("header X-Test"), "one");  // the first of a repeated name
    // The headers map lived only as long as its event, so its id no longer finds anything.
    EXPECT_EQ(DS_GetMap(static_cast<int64_t>(last["response_headers"])), nullptr);
    EXPECT_EQ(Async_PendingCount(), 0);
}

TEST_F(HttpTest, NineRequestsRunEightAndQueueOne) {
    std::vector<double> ids;
    for (int i = 0; i < 9; ++i)
        ids.push_back(Num("http_get", {a_.Text(server_.Url("/hold").c_str())}));
    // No reply can finish while the gate is shut, so the split of eight running and one waiting
    // holds still for these checks.
    EXPECT_EQ(HTTP_RunningCount(), 8);
    EXPECT_EQ(HTTP_WaitingCount(), 1);
    // A stage in which no worker has finished must leave the ninth request in the queue.
    HandleAsync();
    EXPECT_EQ(HTTP_WaitingCount(), 1);
    server_.Open();
    StagesUntilFinal(9);
    ASSERT_EQ(Finals(), 9u);
    for (const SNetEvent& e : events_) {
        if (e["status"] > 0) continue;
        EXPECT_EQ(e["status"], 0);
        EXPECT_EQ(e.texts.at("result"), "held");
    }
    EXPECT_EQ(HTTP_RunningCount(), 0);
}

TEST_F(HttpTest, ARefusedConnectionGivesANegativeStatusAndBadUrlsStartNothing) {
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname tells which.
    // Closing the socket then leaves a port number that refuses connections.
    const int closed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(closed, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(closed, reinterpret_cast<sockaddr*>(&a), &length);
    close(closed);  // nothing listens there now
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
    Num("http_get", {a_.Text(url.c_str())});
    StagesUntilFinal(1);
    ASSERT_EQ(Finals(), 1u);
    EXPECT_LT(events_.back()["status"], 0);
    EXPECT_EQ(events_.back().texts.at("result"), "");
    EXPECT_NE(log_.find("HttpError:"), std::string::npos);

    EXPECT_EQ(Num("http_get", {a_.Text("ftp://x")}), -1);
    // The scheme is matched by case: capitals are refused just like another protocol.
    EXPECT_EQ(Num("http_get", {a_.Text("HTTP://x")}), -1);
    // A body that is neither a text nor a buffer starts nothing, but answers the id it would
    // have had.
    const int32_t next = Async_PeekNextId();
    // This empty map goes in the third place, where http_request takes its headers; the undefined
    // fourth argument is the body being refused.
    const int body = DS_CreateMapFromPairs(0, nullptr);
    EXPECT_EQ(
        Num("http_request", {a_.Text(url.c_str()), a_.Text("GET"), a_.Real(body), a_.Undefined()}),
        next);
    // The next id is unchanged, so the refused call did not use up the number it answered.
    EXPECT_EQ(Async_PeekNextId(), next);
    EXPECT_EQ(Async_PendingCount(), 0);
}

TEST_F(HttpTest, PostsAndGeneralRequestsSendTheirBodiesAndSafeHeaders) {
    // The server sends back the request as it received it on this path, so the event's result
    // shows exactly what the client put on the wire.
    Num("http_post_string", {a_.Text(server_.Url("/echo").c_str()), a_.Text("a=1&b=2")});
    const int headers = DS_CreateMapFromPairs(0, nullptr);
    DS_MapAddString(headers, "X-Key", "v");
    // A line break inside a name would end its header line and begin another. The check on
    // "Injected" below requires that no part of this entry is sent.
    DS_MapAddString(headers, "X-Bad\r\nInjected", "x");
    Num("http_request", {a_.Text(server_.Url("/echo").c_str()), a_.Text("PUT"), a_.Real(headers),
                         a_.Text("put body")});
    StagesUntilFinal(2);
    ASSERT_EQ(Finals(), 2u);
    std::string post, put;
    for (const SNetEvent& e : events_) {
        if (e["status"] > 0) continue;
        // The two replies can come in either order, so the method at the start of the echoed text
        // tells them apart.
        const std::string& text = e.texts.at("result");
        (text.rfind("POST", 0) == 0 ? post : put) = text;
    }
    EXPECT_NE(post.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_NE(post.find("User-Agent: Quarvel HTTP"), std::string::npos);
    EXPECT_NE(post.find("\r\n\r\na=1&b=2"), std::string::npos);
    EXPECT_EQ(put.rfind("PUT /echo", 0), 0u);
    EXPECT_NE(put.find("X-Key: v\r\n"), std::string::npos);
    EXPECT_EQ(put.find("Injected"), std::string::npos);
    EXPECT_NE(put.find("put body"), std::string::npos);
}

TEST_F(HttpTest, BufferAndFileResults) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("http_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const std::optional<std::string> previous =
        std::exchange(g_Runner.savePrefix, root.string() + "/");

    const int32_t target = Buffer_Create(4, eBufferKind_Grow, 1);
    // The -1 stands where a headers map would go. The buffer in the body's place also receives the
    // reply, as the check on its bytes below shows.
    Num("http_request",
        {a_.Text(server_.Url("/hold").c_str()), a_.Text("GET"), a_.Real(-1), a_.Real(target)});
    // Only the root folder exists at this point, so the download has to create "down" itself.
    Num("http_get_file", {a_.Text(server_.Url("/hold").c_str()), a_.Text("down/got.txt")});
    server_.Open();
    StagesUntilFinal(2);
    ASSERT_EQ(Finals(), 2u);
    for (const SNetEvent& e : events_) {
        if (e["status"] > 0) continue;
        EXPECT_EQ(e["status"], 0);
        // The file request's result is a text, the full path, while the buffer request's is a
        // number. That tells the two events apart whichever comes first.
        if (e.texts.count("result")) {
            EXPECT_EQ(e.texts.at("result"), (root / "down" / "got.txt").string());
        } else {
            EXPECT_EQ(e["result"], 4);
            EXPECT_EQ(e["sizeDownloaded"], 4);
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer_Get(target)->GetData()), 4), "held");
    std::ifstream in(root / "down" / "got.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "held");

    g_Runner.savePrefix = previous;
    std::filesystem::remove_all(root);
}

}  // namespace
