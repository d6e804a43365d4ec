// A fixture for socket tests on 127.0.0.1: the network and buffer builtins, one object whose
// Other 68 handler records every network event (its map fields and its buffer's bytes),
// and every slot destroyed afterwards.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/networking/http_functions.h"
#include "engine/networking/network_functions.h"
#include "engine/networking/networking_manager.h"
#include "engine/networking/zq_server.h"
#include "engine/platform/console_log.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/buffer/buffer_fixture.h"
#include "tests/object/object_fixture.h"

// Lets tests act as a script would: they call builtins by name, drive the polling, and read back
// the events that reached an object's handler. Record runs inside the handler and copies the
// current async map, and a data event's bytes, into an SNetEvent, because the originals do not
// outlast the event. Records gather in events_ until Take hands them over and leaves the list
// empty. SetUp does its lasting registrations and table growth before the base fixture's, and
// TearDown releases what the test made before the base fixture's runs.
struct SNetEvent {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::string bytes;  // the buffer of a data event
    // A missing field reads as -999, which keeps it apart from a field that holds 0. Unlike the
    // map's own [], the lookup adds nothing, so tests can still count an event's fields.
    double operator[](const std::string& key) const {
        auto found = numbers.find(key);
        return found == numbers.end() ? -999 : found->second;
    }
};

class NetworkTest : public ObjectTest {
protected:
    void SetUp() override {
        // Registered before the fixture counts memory blocks: the table outlives the test.
        int id;
        // The function table lasts for the whole process, so each group is registered only if an
        // earlier test has not done so.
        if (!Code_Function_Lookup("buffer_create", &id)) InitBufferFunctions();
        if (!Code_Function_Lookup("network_create_socket", &id)) InitNetworkingFunctions();
        if (!Code_Function_Lookup("http_get", &id)) HTTP_RegisterFunctions();
        // The buffer and map tables keep the storage they grow to: grown here, before the count.
        Buffer_Delete(Buffer_Create(1, eBufferKind_Fixed, 1));
        DS_DestroyMapAt(DS_CreateMapFromPairs(0, nullptr));
        ObjectTest::SetUp();
        Network_DestroyAll();
        // The settings are global and some tests change them, so they go back to their defaults
        // both here and in TearDown.
        Network_Settings() = SNetworkSettings{};
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        // The sink holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is destroyed.
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
        GiveHandler(MakeObject(0), kEventOther, 68, 0);
        ObjectLists_Build();
        // A handler needs an instance to run for; the object alone would record nothing.
        Make(0);
        // Derived fixtures and single tests may replace this with their own function, which then
        // has to call Record itself if it wants the events kept.
        onRun() = [this](CObjectInstance*, CObjectInstance*) { Record(); };
    }
    void TearDown() override {
        Network_DestroyAll();
        Network_Settings() = SNetworkSettings{};
        Buffer_FreeAll();
        DS_DestroyAll();
        ObjectLists_Free();
        RunnerConsole().SetSink(previousSink_);
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        a_.Release();
        ObjectTest::TearDown();
    }

    void Record() {
        SNetEvent event;
        if (const CDS_KeyMap* map = DS_GetMap(Async_CurrentMap())) {
            map->ForEach([&](const SMapEntry& e) {
                const std::string key = e.key.str ? e.key.str : "";
                if (e.value.Kind() == KIND_STRING)
                    event.texts[key] = e.value.str ? e.value.str : "";
                else
                    event.numbers[key] = e.value.real;
            });
        }
        // Type 3 is a data event. Events without a type, such as the HTTP ones, read as -999 and
        // skip this part.
        if (event["type"] == 3) {
            const CBuffer* buffer = Buffer_Get(static_cast<int32_t>(event["buffer"]));
            if (buffer)
                event.bytes.assign(reinterpret_cast<const char*>(buffer->GetData()),
                                   static_cast<size_t>(event["size"]));
            // The id is kept so that a test can check that the buffer is gone after the event.
            buffersSeen_.push_back(static_cast<int32_t>(event["buffer"]));
        }
        events_.push_back(std::move(event));
    }
    std::vector<SNetEvent> Take() { return std::exchange(events_, {}); }

    double Num(const char* name, std::vector<VMValue*> args) { return CallReal(name, args); }
    int Server(bool raw = false, int clients = 2) {
        // Port 0 lets the system choose a free one, so tests do not compete for a fixed number;
        // PortOf gives the one chosen.
        const int id =
            static_cast<int>(Num(raw ? "network_create_server_raw" : "network_create_server",
                                 {a_.Real(0), a_.Real(0), a_.Real(clients)}));
        EXPECT_GE(id, 0);
        return id;
    }
    // Only for the id of a running server: neither the slot nor its server is checked for null.
    static int PortOf(int server) { return Network_Slot(server)->server->Port(); }
    double Connect(int socket, int port, bool raw = false) {
        return Num(raw ? "network_connect_raw" : "network_connect",
                   {a_.Real(socket), a_.Text("127.0.0.1"), a_.Real(port)});
    }
    int Socket() { return static_cast<int>(Num("network_create_socket", {a_.Real(0)})); }
    // A fixed buffer holding the bytes.
    int Bytes(const std::string& bytes) {
        // An empty payload still gets a one-byte buffer; the send helpers pass the payload's real
        // size separately.
        const int32_t id = Buffer_Create(static_cast<int32_t>(std::max<size_t>(1, bytes.size())),
                                         eBufferKind_Fixed, 1);
        std::copy(bytes.begin(), bytes.end(), Buffer_Get(id)->GetData());
        return id;
    }
    // The result counts the 12-byte header as well, so sending "hello" gives 17.
    double SendPacket(int socket, const std::string& payload) {
        const int buffer = Bytes(payload);
        const double sent =
            Num("network_send_packet",
                {a_.Real(socket), a_.Real(buffer), a_.Real(static_cast<double>(payload.size()))});
        Buffer_Delete(buffer);
        return sent;
    }
    double SendRaw(int socket, const std::string& bytes) {
        const int buffer = Bytes(bytes);
        const double sent = Num("network_send_raw", {a_.Real(socket), a_.Real(buffer),
                                                     a_.Real(static_cast<double>(bytes.size()))});
        Buffer_Delete(buffer);
        return sent;
    }
    // Polls until at least count events have come (or a second has passed).
    void PollFor(size_t count) {
        // Events not yet taken count towards the total. Giving up after 1000 polls is not a
        // failure here, so callers check what came.
        for (int i = 0; i < 1000 && events_.size() < count; ++i)
            Network_Poll();
    }

    // Holds the script values made for the calls until TearDown releases them.
    Args a_;
    std::vector<SNetEvent> events_;
    std::vector<int32_t> buffersSeen_;
    std::string log_;
    TConsole::Sink previousSink_;
};

// The framed form of a payload as it travels.
inline std::string Framed(const std::string& payload) {
    std::string out(12, '\0');
    // The second word is the header's own size and the third the payload's. Each is written low
    // byte first, so for "one" bytes 8 to 11 are 3, 0, 0, 0.
    const uint32_t words[3] = {0xdeadc0de, 12, static_cast<uint32_t>(payload.size())};
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 4; ++b)
            out[static_cast<size_t>(w * 4 + b)] = static_cast<char>(words[w] >> (8 * b));
    return out + payload;
}
