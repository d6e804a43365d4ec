// Steam without its client library, and against the fake client: start-up lines, the
// statistics, leaderboard finds, queued uploads and downloads, and remote storage.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/async/async_requests.h"
#include "engine/base/program_paths.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/loader/game_data.h"
#include "engine/room/event_lists.h"
#include "engine/steam/steam.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/object/object_fixture.h"
#include "tests/ondo/ondo_fixture.h"
#include "tests/steam/fake_steam_backend.h"

namespace {

using ::testing::HasSubstr;

// The loader takes no arguments, so the fake reaches it through this variable. It must be filled
// before Start runs with LoadFake.
std::unique_ptr<CFakeSteam> g_nextFake;

SSteamLoadResult LoadFake() {
    SSteamLoadResult result;
    // Ownership moves out and the variable is left null, so each start needs a new fake.
    result.backend = std::move(g_nextFake);
    return result;
}

// Stands for a library that loads but lacks two functions. There is no backend, and the error
// number is the one the log lines must show.
SSteamLoadResult LoadWithoutExports() {
    SSteamLoadResult result;
    result.missingExports = {"SteamAPI_Init", "SteamUserStats"};
    result.loadError = 127;
    return result;
}

// One delivered Steam event's fields as text.
using TFields = std::map<std::string, std::string>;

// Copies the map into plain text, so a test can look at an event after its map is gone. Numbers go
// through std::to_string, so -1 becomes "-1.000000", and expected values must be built from
// doubles the same way. A map that does not exist gives no fields.
TFields Fields(int index) {
    TFields fields;
    const CDS_KeyMap* map = DS_GetMap(index);
    if (!map) return fields;
    map->ForEach([&](const SMapEntry& e) {
        const std::string key = e.key.str ? e.key.str : "";
        fields[key] = e.value.Kind() == KIND_STRING ? std::string(e.value.str ? e.value.str : "")
                                                    : std::to_string(e.value.real);
    });
    return fields;
}

// An instance with a Steam event records every delivered map.
class SteamFixture : public ObjectTest, public OndoCalls {
protected:
    void SetUp() override {
        Code_Function_FreeAll();  // before the base counts its blocks
        ObjectTest::SetUp();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Async_Clear();
        DS_DestroyAll();
        CObjectType* object = MakeObject(0);
        GiveHandler(object, kEventOther, 69, 0);
        ObjectLists_Build();
        Make(0);
        // The map is read while the event runs, as it is the current one only then.
        onRun() = [this](CObjectInstance*, CObjectInstance*) {
            delivered_.push_back(Fields(Async_CurrentMap()));
        };
        Steam_Reset();
        // The application id and the loader are shared by the whole test program. Both are kept
        // here and put back in TearDown.
        previousAppId_ = GameData().header.steamAppId;
        previousLoader_ = Steam_SetLoader(nullptr);
        appIdFile_ = std::filesystem::path(GetExecutablePath()).parent_path() / "steam_appid.txt";
        // A file left by an earlier run would make the checks for its presence meaningless, so it
        // goes before each test as well as after.
        std::filesystem::remove(appIdFile_);
    }
    void TearDown() override {
        Steam_Reset();
        Steam_SetLoader(previousLoader_);
        GameData().header.steamAppId = previousAppId_;
        std::filesystem::remove(appIdFile_);
        Async_Clear();
        Buffer_FreeAll();
        DS_DestroyAll();
        ObjectLists_Free();
        Code_Function_FreeAll();
        Code_Error_Reset();
        ObjectTest::TearDown();
    }
    // Registers the Steam group with this application id and loader.
    void Start(int32_t appId, TSteamLoader loader) {
        // The id and the loader have to be in place first, because InitSteamFunctions already
        // starts Steam. The log is cleared just before it, so that TakeLog then gives the start-up
        // lines alone.
        GameData().header.steamAppId = appId;
        Steam_SetLoader(loader);
        areas_.ClearLog();
        InitSteamFunctions();
    }
    CFakeSteam* StartFake() {
        g_nextFake = std::make_unique<CFakeSteam>();
        // The plain pointer is taken before the loader moves the fake into Steam. It does not own
        // the fake and is good only while Steam keeps that backend.
        CFakeSteam* fake = g_nextFake.get();
        Start(CFakeSteam::kAppId, LoadFake);
        Steam_Update();  // the statistics arrive
        return fake;
    }
    std::string TakeLog() {
        std::string log = areas_.Log();
        // Emptied on reading, so each check sees only what was written since the last one.
        areas_.ClearLog();
        return log;
    }
    // What the next Async stage delivers.
    std::vector<TFields> Deliver() {
        // Earlier events are dropped, so the result holds this stage's alone.
        delivered_.clear();
        HandleAsync();
        return delivered_;
    }
    CFileAreas areas_;
    std::vector<TFields> delivered_;
    int32_t previousAppId_ = 0;
    TSteamLoader previousLoader_ = nullptr;
    std::filesystem::path appIdFile_;
};

TEST_F(SteamFixture, NoApplicationIdLeavesSteamOffSilently) {
    Start(0, nullptr);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_FALSE(std::filesystem::exists(appIdFile_));
    // The functions are still registered with Steam off: they can be called and give their plain
    // failure values.
    EXPECT_EQ(Real("steam_initialised"), 0);
    EXPECT_EQ(Text("steam_get_persona_name"), "");
    EXPECT_EQ(Real("steam_stats_ready"), -1);
}

TEST_F(SteamFixture, MissingLibraryWritesTheAppIdAndItsLines) {
    Start(480, nullptr);
    std::ifstream file(appIdFile_);
    std::string id;
    file >> id;
    EXPECT_EQ(id, "480");
    // The whole log is compared, so the order counts too: the id file is written before the
    // library is tried.
    EXPECT_EQ(TakeLog(), "steamfile:" + appIdFile_.string() +
                             "\nSteam_Init\nERROR: Failed to load steam_api.dll error 126\n"
                             "SteamInit failed: Error loading steam_api.dll\n");
    for (const char* name : {"steam_activate_overlay", "steam_set_achievement",
                             "steam_upload_score", "steam_file_exists"}) {
        // An unknown name leaves -1 here.
        const int id = [&] {
            int found = -1;
            Code_Function_Lookup(name, &found);
            return found;
        }();
        const int count = Code_Function_GetArgCount(id);
        std::vector<SArg> args;
        // Each function gets as many arguments as it declares, of the kinds it accepts: text
        // first, except for the overlay, which takes a number. An argument error would give -1
        // too, and the -1 expected here must come from Steam being off.
        for (int i = 0; i < count; ++i)
            args.push_back(i == 0 && name != std::string("steam_activate_overlay") ? SArg("x")
                                                                                   : SArg(1));
        EXPECT_EQ(Real(name, args), -1) << name;
    }
    // A failed start still counts as a start: the second call only logs a line and does not try
    // the library again.
    Steam_Init();
    EXPECT_EQ(TakeLog(), "Steam already initialised\n");
}

TEST_F(SteamFixture, MissingExportsAreNamed) {
    // Unlike 0, a negative id does go on to load the library.
    Start(-5, LoadWithoutExports);
    EXPECT_FALSE(std::filesystem::exists(appIdFile_));  // a negative id writes no file
    // Each missing function has a line of its own, in the loader's order, and one closing line
    // follows for them all.
    EXPECT_EQ(TakeLog(),
              "Steam_Init\nERROR: Failed to find function SteamAPI_Init error 127\n"
              "ERROR: Failed to find function SteamUserStats error 127\n"
              "SteamInit failed: Failed to find steam api functions\n");
}

TEST_F(SteamFixture, ArgumentsAreChecked) {
    StartFake();
    // A number where a name belongs is refused with an error before any achievement is set.
    EXPECT_EQ(Real("steam_set_achievement", {1}), -1);
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument type"));
    EXPECT_EQ(Real("steam_stats_ready", {1}), -1);
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
}

TEST_F(SteamFixture, StatisticsAndAchievementsOnceReady) {
    CFakeSteam* fake = StartFake();
    EXPECT_EQ(Real("steam_initialised"), 1);
    EXPECT_EQ(Real("steam_stats_ready"), 1);
    EXPECT_THAT(TakeLog(), HasSubstr("Received stats and achievements from Steam\n"));
    EXPECT_EQ(Real("steam_set_stat_int", {"kills", 2.5}), 1);  // rounded to even
    EXPECT_EQ(fake->intStats["kills"], 2);
    EXPECT_EQ(Real("steam_get_stat_int", {"kills"}), 2);
    EXPECT_EQ(Real("steam_set_achievement", {"WIN"}), 1);
    EXPECT_EQ(Real("steam_get_achievement", {"WIN"}), 1);
    // The fake's ResetAllStats returns true, so this -1 is the script function's own value and not
    // Steam's answer.
    EXPECT_EQ(Real("steam_reset_all_stats"), -1);
    // Setting a statistic or an achievement does not store by itself. The next update stores once
    // for all changes made before it, here one of each.
    Steam_Update();
    EXPECT_EQ(fake->storeCalls, 1);
    EXPECT_THAT(TakeLog(), HasSubstr("StoreStats called\n"));
    Steam_Update();
    EXPECT_EQ(fake->storeCalls, 1);  // nothing changed since
    // The dialog number is cut, not rounded: 5.9 becomes 5 and opens a dialog. Rounded it would be
    // 6, which the next line shows is refused.
    EXPECT_EQ(Real("steam_activate_overlay", {5.9}), 1);
    EXPECT_EQ(Real("steam_activate_overlay", {6}), 0);
    EXPECT_EQ(fake->overlays, std::vector<std::string>{"Achievements"});
    EXPECT_EQ(Text("steam_get_persona_name"), "Tester");
}

TEST_F(SteamFixture, NotReadyStatisticsGiveZero) {
    g_nextFake = std::make_unique<CFakeSteam>();
    // StartFake makes a fake of its own with statistics on, so this test builds one by hand and
    // changes it before the loader takes it.
    g_nextFake->statsArrive = false;
    Start(CFakeSteam::kAppId, LoadFake);
    // The calls themselves are well formed, so the result is 0 and not the -1 of an argument
    // error.
    EXPECT_EQ(Real("steam_get_stat_int", {"kills"}), 0);
    EXPECT_EQ(Real("steam_set_stat_int", {"kills", 3}), 0);
}

TEST_F(SteamFixture, UploadsToAnUnknownBoardShareOneFindAndGoNewestFirst) {
    CFakeSteam* fake = StartFake();
    // Creates the board without entries; otherwise the find would fail and nothing would be
    // uploaded.
    fake->leaderboards["best"];
    const double first = Real("steam_upload_score", {"best", 10});
    const double second = Real("steam_upload_score", {"best", 20});
    // Each upload gets the next request number at once, though nothing has been sent yet. The
    // events carry these numbers later as post_id.
    EXPECT_EQ(second, first + 1);
    // The second upload joins the queue of the find already under way instead of starting another.
    EXPECT_EQ(fake->findCalls, 1);
    EXPECT_TRUE(fake->uploads.empty());
    // The uploads are made inside the found callback, so their results are queued for the
    // following update. That is why two updates are needed before any event exists.
    Steam_Update();  // found: the queue is sent, newest first
    ASSERT_EQ(fake->uploads.size(), 2u);
    EXPECT_EQ(fake->uploads[0].score, 20);
    EXPECT_EQ(fake->uploads[1].score, 10);
    EXPECT_THAT(TakeLog(), HasSubstr("found leaderboard: best\n"));
    Steam_Update();  // the upload results post their events
    EXPECT_THAT(TakeLog(), HasSubstr("uploaded score 20 to lb best - score was updated\n"));
    const std::vector<TFields> events = Deliver();
    ASSERT_EQ(events.size(), 2u);
    std::set<std::string> postIds;
    for (const TFields& e : events) {
        EXPECT_EQ(e.at("event_type"), "leaderboard_upload");
        EXPECT_EQ(e.at("lb_name"), "best");
        postIds.insert(e.at("post_id"));
    }
    // Compared as sets, so the order in which the two events arrive is left open.
    EXPECT_EQ(postIds, (std::set<std::string>{std::to_string(first), std::to_string(second)}));
}

TEST_F(SteamFixture, BufferDetailsArePaddedAndBounded) {
    CFakeSteam* fake = StartFake();
    fake->leaderboards["best"];
    // The fake has no board "seed", so this upload is never sent. The finds do not wait for each
    // other: one update below is enough for "best".
    Real("steam_upload_score", {"seed", 1});  // a find in flight for another board
    const int buffer = Buffer_Create(512, 0, 1);
    CBuffer* b = Buffer_Get(buffer);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 5; ++i)
        b->GetData()[i] = static_cast<uint8_t>(i + 1);
    // The buffer's position sets how much is uploaded, not its size: 5 of the 512 bytes here.
    b->Seek(kBufferSeekStart, 5);
    Real("steam_upload_score_buffer", {"best", 1, double(buffer)});
    // 300 bytes are more than the 64 details of four bytes, 256 in all, that one upload carries.
    // The rest is cut off with a log line.
    b->Seek(kBufferSeekStart, 300);
    Real("steam_upload_score_buffer", {"best", 2, double(buffer)});
    EXPECT_THAT(TakeLog(), HasSubstr("requested upload of 300 bytes was truncated"));
    Steam_Update();
    ASSERT_EQ(fake->uploads.size(), 2u);
    // Index 1 is the earlier upload, as the queue goes newest first. Bytes 1 to 5 fill one
    // little-endian word, 0x04030201, and a second one padded with zeros, 0x05.
    EXPECT_EQ(fake->uploads[1].details, (std::vector<int32_t>{0x04030201, 0x05}));
    EXPECT_EQ(fake->uploads[0].details.size(), 64u);
    Buffer_Delete(buffer);
}

TEST_F(SteamFixture, DownloadKeepsAHundredEntriesAsJson) {
    CFakeSteam* fake = StartFake();
    auto& rows = fake->leaderboards["best"];
    // More rows than the 100 that are kept. The fake offers all 150, so the limit has to come from
    // the code under test.
    for (int i = 0; i < 150; ++i)
        rows.push_back({uint64_t(i + 1), i + 1, 1000 - i, 0});
    fake->personaNames[1] = "Quote\"Back\\slash\nline";
    // Above the 64 details an entry has room for. The fake fills at most 64 but still reports 70,
    // so trusting the reported count would read too far.
    fake->entryDetailCount = 70;
    const double id = Real("steam_download_scores", {"best", 1, 150});
    EXPECT_GE(id, 0);
    Steam_Update();  // found: the download is sent
    Steam_Update();  // the entries arrive
    EXPECT_THAT(TakeLog(), HasSubstr("got scores for lb:best 100 entries\n"));

    const std::vector<TFields> events = Deliver();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("event_type"), "leaderboard_download");
    EXPECT_EQ(events[0].at("id"), std::to_string(id));
    // Numbers in an event are reals, so the expected text is "100.000000".
    EXPECT_EQ(events[0].at("num_entries"), std::to_string(100.0));
    const std::string entries = events[0].at("entries");
    EXPECT_THAT(entries, HasSubstr("\"name\":\"Quote\\\"Back\\\\slash\\u000aline\""));
    // 64 details of four bytes each: 256 bytes give 344 Base64 characters.
    const size_t data = entries.find("\"data\":\"");
    ASSERT_NE(data, std::string::npos);
    // The search text is 8 characters long, so data + 8 is where the value starts. Base64 has no
    // quotation mark, so the next one ends it. 256 bytes make 86 groups of three, the last one
    // padded, and 86 times 4 is 344.
    EXPECT_EQ(entries.find('"', data + 8) - (data + 8), 344u);
}

TEST_F(SteamFixture, UnknownBoardFailsItsQueuedDownload) {
    StartFake();
    Real("steam_download_friends_scores", {"nowhere"});
    Steam_Update();
    EXPECT_THAT(TakeLog(), HasSubstr("Failed to find leaderboard \"nowhere\"\n"));
    const std::vector<TFields> events = Deliver();
    // A download that cannot be sent still ends in one event, so a script waiting for it gets an
    // answer.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("status"), std::to_string(-1.0));
    // The keys are present even on failure, but as the number 0 and not as text.
    for (const char* key : {"lb_name", "num_entries", "entries"})
        EXPECT_EQ(events[0].at(key), std::to_string(0.0)) << key;
}

TEST_F(SteamFixture, RemoteFilesAndWorkshopPublishing) {
    CFakeSteam* fake = StartFake();
    EXPECT_EQ(Real("steam_file_write", {"save.txt", "hello", 5}), 1);
    EXPECT_EQ(Text("steam_file_read", {"save.txt"}), "hello");
    EXPECT_EQ(Real("steam_file_exists", {"save.txt"}), 1);
    EXPECT_EQ(Real("steam_file_size", {"save.txt"}), 5);
    // The fake copies as many bytes as it is told, so the size must already be cut from 4000 to
    // the text's 2 when FileWrite is called.
    EXPECT_EQ(Real("steam_file_write", {"long.txt", "hi", 4000}), 1);
    EXPECT_EQ(fake->files["long.txt"], "hi");  // never past the text
    // The fake would accept a share of any name, so the refusal comes from a check made before the
    // call.
    EXPECT_EQ(Real("steam_file_share", {"none.txt"}), 0);
    EXPECT_THAT(TakeLog(),
                HasSubstr("File share failed: \"none.txt\" does not exist, must write first\n"));

    EXPECT_EQ(Real("steam_publish_workshop_file", {"save.txt", "", "Title", "Text"}), 1);
    // Only one publish can be under way: from the first call until its result, another returns 0.
    EXPECT_EQ(Real("steam_publish_workshop_file", {"save.txt", "", "Title", "Text"}), 0);
    EXPECT_THAT(TakeLog(), HasSubstr("Workshop publish already in progress...\n"));
    Steam_Update();  // the one share succeeds: publish
    EXPECT_EQ(fake->publishCalls, 1);
    // This delivers the publish result, which ends the operation. Without it the next publish
    // would be refused.
    Steam_Update();
    EXPECT_THAT(TakeLog(), HasSubstr("workshop publish success\n"));

    fake->shareFails = true;
    EXPECT_EQ(Real("steam_publish_workshop_file", {"save.txt", "long.txt", "T", "D"}), 1);
    Steam_Update();
    EXPECT_EQ(fake->publishCalls, 1);  // a failed share publishes nothing
    // A failed share ends the operation as well, so a new publish is accepted straight away.
    EXPECT_EQ(Real("steam_publish_workshop_file", {"save.txt", "", "T", "D"}), 1);
}

}  // namespace
