// The Async stage: posted results newest first, each with its own map in async_load and gone
// after; progress of records still receiving; buffer requests and gamepad changes delivered
// through the list; instances made during the stage wait for the next one.
#include "engine/async/async_requests.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/async_engine_events.h"
#include "engine/base/run_state.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_async.h"
#include "engine/buffer/buffer_table.h"
#include "engine/room/event_lists.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/object/object_fixture.h"

namespace {

// One event as the handler saw it: its subtype and the map's fields as text.
struct SSeen {
    int subtype;
    // Only the index: the map is destroyed after its delivery, so tests compare this number and
    // read the contents from fields.
    int map;
    std::map<std::string, std::string> fields;
};

// Copies the map's contents while it still exists. Any value that is not a string is read as real
// and goes through std::to_string, so 2 becomes "2.000000" and expectations have to be built the
// same way. An index without a map gives an empty result, and a null string becomes "".
std::map<std::string, std::string> Fields(int index) {
    std::map<std::string, std::string> fields;
    const CDS_KeyMap* map = DS_GetMap(index);
    if (!map) return fields;
    map->ForEach([&](const SMapEntry& e) {
        const std::string key = e.key.str ? e.key.str : "";
        fields[key] = e.value.Kind() == KIND_STRING ? std::string(e.value.str ? e.value.str : "")
                                                    : std::to_string(e.value.real);
    });
    return fields;
}

// The fixture makes an object that handles subtypes 62, 72 and 75 but no instance; each test calls
// Make(0) for that. Whatever the stage delivers ends up in seen_ in delivery order.
class AsyncStage : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The pending list and the data structure tables outlive a single test, so both are
        // emptied before anything is posted.
        Async_Clear();
        DS_DestroyAll();
        object_ = MakeObject(0);
        for (int subtype : {62, 72, 75})
            GiveHandler(object_, kEventOther, subtype, 0);
        // Runs after the loop so that the lists take in the three handlers just given.
        ObjectLists_Build();
        // Runs inside the delivery, the only time Async_CurrentMap names the map; the fields have
        // to be copied here and not after HandleAsync returns.
        onRun() = [this](CObjectInstance*, CObjectInstance*) {
            seen_.push_back({Event_CurrentNumber, Async_CurrentMap(), Fields(Async_CurrentMap())});
        };
    }
    void TearDown() override {
        Async_Clear();
        BufferAsync_Reset();
        Buffer_FreeAll();
        DS_DestroyAll();
        ObjectLists_Free();
        ObjectTest::TearDown();
    }
    // An empty list is allowed and makes a map without keys, which is enough where a test only
    // counts deliveries.
    static int Map(std::vector<SMapPair> pairs) {
        return DS_CreateMapFromPairs(static_cast<int>(pairs.size()), pairs.data());
    }

    CObjectType* object_ = nullptr;
    std::vector<SSeen> seen_;
};

// Three records are posted and two events come out: second (75), then first (72). The third has
// subtype 40, so it raises nothing, yet its map is destroyed along with the others.
TEST_F(AsyncStage, PostedResultsArriveNewestFirstEachWithItsOwnMapThenGone) {
    Make(0);
    const int first = Map({{"n", 1, nullptr}});
    const int second = Map({{"n", 2, nullptr}});
    const int quiet = Map({{"n", 3, nullptr}});
    const int32_t a = Async_PostEvent(first, kAsyncEventSaveLoad);
    const int32_t b = Async_PostEvent(second, kAsyncEventSystem);
    Async_PostEvent(quiet, 40);  // below 60: no event, the map still goes
    EXPECT_EQ(b, a + 1);
    EXPECT_TRUE(seen_.empty());  // nothing before the stage
    HandleAsync();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].subtype, 75);
    EXPECT_EQ(seen_[0].fields["n"], std::to_string(2.0));
    EXPECT_EQ(seen_[1].subtype, 72);
    EXPECT_EQ(seen_[1].map, first);
    // The current map index is -1 again once the stage is over.
    EXPECT_EQ(Async_CurrentMap(), -1);
    EXPECT_EQ(DS_GetMap(first), nullptr);
    EXPECT_EQ(DS_GetMap(second), nullptr);
    EXPECT_EQ(DS_GetMap(quiet), nullptr);
    EXPECT_EQ(Async_PendingCount(), 0);
}

TEST_F(AsyncStage, AReceivingRecordShowsProgressEveryStageUntilItCompletes) {
    Make(0);
    // A minimal record: Complete hands a new map back through the pointer and returns the subtype
    // to raise. Its status of 0 tells the final event apart from the progress event, whose status
    // is 1.
    struct CReceiving : CAsyncRecord {
        int Complete(int* map) override {
            const SMapPair pairs[] = {{"status", 0, nullptr}};
            *map = DS_CreateMapFromPairs(1, pairs);
            return kAsyncEventHttp;
        }
    };
    auto owned = std::make_unique<CReceiving>();
    // Async_Add takes ownership, so the test keeps a plain pointer to change the state between
    // stages. It must not be used after the stage that completes the record.
    CReceiving* record = owned.get();
    record->url = "http://127.0.0.1/x";
    record->state = kAsyncStateReceiving;
    record->received = 10;
    const int32_t id = Async_Add(std::move(owned));
    Async_PostEvent(Map({}), kAsyncEventSaveLoad);  // a delivery restarts the walk
    HandleAsync();
    // The posted result is newer and takes seen_[0], so the progress event is seen_[1].
    ASSERT_EQ(seen_.size(), 2u);  // progress once, though the walk started again
    EXPECT_EQ(seen_[1].fields["status"], std::to_string(1.0));
    EXPECT_EQ(seen_[1].fields["id"], std::to_string(double(id)));
    EXPECT_EQ(seen_[1].fields["url"], "http://127.0.0.1/x");
    // The record's content length is not set here, and it shows as -1.
    EXPECT_EQ(seen_[1].fields["contentLength"], std::to_string(-1.0));
    EXPECT_EQ(seen_[1].fields["sizeDownloaded"], std::to_string(10.0));
    // With this state the next stage calls Complete and drops the record from the list instead of
    // reporting progress again.
    record->state = kAsyncStateComplete;
    HandleAsync();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[2].fields["status"], std::to_string(0.0));
    EXPECT_EQ(Async_PendingCount(), 0);
}

// Each delivery takes its own snapshot: an instance made by one result's event receives the
// results delivered after it in the same stage, but not the one that made it.
TEST_F(AsyncStage, AnInstanceMadeByOneDeliveryReceivesTheNext) {
    Make(0);
    Async_PostEvent(Map({}), kAsyncEventSystem);
    Async_PostEvent(Map({}), kAsyncEventSystem);
    int made = 0;
    // Replaces the fixture's callback. It leaves the fields empty, since only the number of
    // deliveries matters here.
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        seen_.push_back({Event_CurrentNumber, Async_CurrentMap(), {}});
        // Only the first delivery makes an instance; without the counter every delivery would add
        // one and the totals below would not hold.
        if (made++ == 0) Make(0);
    };
    HandleAsync();
    // One instance for the first result plus two for the second gives 3.
    EXPECT_EQ(seen_.size(), 3u);  // the new instance saw the second result only
    Async_PostEvent(Map({}), kAsyncEventSystem);
    HandleAsync();
    // Both instances receive the third result: 3 + 2 = 5.
    EXPECT_EQ(seen_.size(), 5u);
}

TEST_F(AsyncStage, BufferRequestsAndGamepadChangesWaitInTheListForTheStage) {
    Make(0);
    const auto root =
        std::filesystem::temp_directory_path() / ("async_stage_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // savePrefix is shared by the whole process, so the old value is kept and put back at the end.
    // The path needs its closing slash because it is used as a prefix.
    const std::optional<std::string> previous =
        std::exchange(g_Runner.savePrefix, root.string() + "/");
    SBufferAsyncHooks hooks;
    // Routes the buffer's file request into the async list, which is what makes the save wait for
    // the stage.
    hooks.fileRequest = Async_FileBufferRequest;
    BufferAsync_SetHooks(hooks);

    // The buffer holds 3 bytes but the save asks for 1 byte from offset 0, so the file must
    // contain just "a".
    CBuffer buffer(3, eBufferKind_Fixed, 1);
    buffer.GetData()[0] = 'a';
    const int32_t saved = BufferAsync_Save(buffer, "s.bin", 0, 1);
    Async_PostGamepadChange(2, true);
    // The request is only queued so far; the file appears during HandleAsync, in the "default"
    // folder under the save prefix.
    EXPECT_FALSE(std::filesystem::exists(root / "default" / "s.bin"));
    HandleAsync();

    ASSERT_EQ(seen_.size(), 2u);
    // The gamepad change was posted after the save, so it is delivered first.
    EXPECT_EQ(seen_[0].subtype, 75);
    EXPECT_EQ(seen_[0].fields["event_type"], "gamepad discovered");
    EXPECT_EQ(seen_[0].fields["pad_index"], std::to_string(2.0));
    EXPECT_EQ(seen_[1].subtype, 72);
    EXPECT_EQ(seen_[1].fields["id"], std::to_string(double(saved)));
    EXPECT_EQ(seen_[1].fields["status"], std::to_string(1.0));
    EXPECT_EQ(seen_[1].fields["error"], std::to_string(0.0));
    std::ifstream in(root / "default" / "s.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a");

    BufferAsync_SetHooks({});
    g_Runner.savePrefix = previous;
    std::filesystem::remove_all(root);
}

}  // namespace
