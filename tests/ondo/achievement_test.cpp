// The achievement cache file and the achievement and cloud builtins, which check their calls
// and change nothing while achievements are unavailable.
#include <gmock/gmock.h>

#include <map>

#include "engine/async/async_requests.h"
#include "engine/ondo/ondo.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/ondo/ondo_fixture.h"

namespace {

using ::testing::HasSubstr;

const std::string kTwoEntries("\x01\0\0\0a\0\x05\0\0\0\x02\0\0\0bb\0\x07\0\0\0", 21);

TEST(AchievementCache, TwoEntriesAreTheTwentyOneBytes) {
    const std::vector<SAchievementCacheEntry> entries = {{1, "a", 5}, {2, "bb", 7}};
    const std::vector<uint8_t> bytes = AchievementCache_Encode(entries);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kTwoEntries);
    EXPECT_EQ(AchievementCache_Decode(bytes), entries);
    // A last entry the file does not hold completely is ignored.
    for (size_t cut : {20u, 17u, 12u, 11u}) {
        const std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + cut);
        EXPECT_EQ(AchievementCache_Decode(shorter).size(), 1u) << cut;
    }
    EXPECT_TRUE(AchievementCache_Decode({}).empty());
}

TEST_F(OndoGroup, CacheSurvivesAStartAndShutDown) {
    const std::string file = areas_.Save(AchievementCache_FileName());
    CFileAreas::Write(file, kTwoEntries);
    AchievementCache_Clear();
    Code_Function_FreeAll();
    InitOndoFunctions();
    const std::vector<SAchievementCacheEntry> expected = {{1, "a", 5}, {2, "bb", 7}};
    EXPECT_EQ(AchievementCache_Entries(), expected);
    EXPECT_FALSE(AchievementCache_Dirty());  // written once after the whole file was read
    Ondo_Step();                             // achievements are unavailable: nothing is sent
    EXPECT_EQ(AchievementCache_Entries(), expected);
    Ondo_Shutdown();
    EXPECT_EQ(CFileAreas::Read(file), kTwoEntries);
}

TEST_F(OndoGroup, AnEmptyCacheIsSavedAsAnEmptyFile) {
    Ondo_Shutdown();
    EXPECT_EQ(CFileAreas::Read(areas_.Save(AchievementCache_FileName())), "");
}

namespace {
std::vector<SAchievementCacheEntry> g_sent;
void Record(const SAchievementCacheEntry& entry) {
    g_sent.push_back(entry);
}
}  // namespace

TEST_F(OndoGroup, AvailableServiceGetsTheOldestAndAFailureWaitsAtTheTail) {
    g_sent.clear();
    AchievementCache_Add(1, "first", 10);
    AchievementCache_Add(2, "second", 0);
    AchievementCache_SetSender(Record);
    Achievements_SetAvailable(true);
    AchievementCache_Tick();
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].name, "first");
    AchievementCache_Answer(false);
    AchievementCache_Tick();  // the failed entry moves to the tail, then a pause
    EXPECT_EQ(AchievementCache_Entries().front().name, "second");
    for (int i = 0; i <= kAchievementRetrySteps; ++i)
        AchievementCache_Tick();
    EXPECT_EQ(g_sent.size(), 1u);
    AchievementCache_Tick();
    ASSERT_EQ(g_sent.size(), 2u);
    EXPECT_EQ(g_sent[1].name, "second");
    AchievementCache_Answer(true);
    AchievementCache_Tick();
    ASSERT_EQ(AchievementCache_Entries().size(), 1u);
    EXPECT_EQ(AchievementCache_Entries().front().name, "first");
    Achievements_SetAvailable(false);
    AchievementCache_SetSender(nullptr);
}

TEST_F(OndoGroup, AchievementBuiltinsCheckTheirCalls) {
    EXPECT_EQ(Real("achievement_available"), 0);
    EXPECT_EQ(Real("achievement_post", {"gold", 100}), 0);
    EXPECT_EQ(TakeError(), "");
    Real("achievement_post", {1, 100});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument type"));
    Real("achievement_post", {"gold"});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
    Real("achievement_map_leaderboard", {"a", "b"});
    Real("achievement_map_leaderboard", {"a", "b", 1});
    EXPECT_EQ(TakeError(), "");
    Real("achievement_map_leaderboard", {"a"});
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument count"));
    Real("achievement_event", {"e"});
    EXPECT_EQ(TakeLog(), "Calling F_Ondo_AchievementEvent\n");
}

TEST_F(OndoGroup, CloudSavesAnswerTheNextRequestId) {
    const double next = Async_PeekNextId();
    EXPECT_EQ(Real("cloud_string_save", {"text", "desc"}), next);
    EXPECT_EQ(Real("cloud_synchronise"), next);
    EXPECT_EQ(Real("cloud_string_save", {"text", 1}), 0);
    EXPECT_THAT(TakeError(), HasSubstr("Illegal argument type"));
    EXPECT_EQ(Real("cloud_file_save", {"nowhere.txt", "desc"}), 0);
    EXPECT_EQ(TakeLog(), "ERROR!!! :: Failed to open file: nowhere.txt\n");
    CFileAreas::Write(areas_.Program("level.txt"), "data");
    EXPECT_EQ(Real("cloud_file_save", {"level.txt", "desc"}), next);
    EXPECT_EQ(Async_PeekNextId(), next);  // no record was made
}

TEST(CloudResult, MapKeysFollowTheStatus) {
    const std::vector<uint8_t> two = {'d', 'e', 's', 'c', 0, 'r', 'e', 's', 0};
    struct SCase {
        int status;
        const char* errorString;
        const char* resultString;
        const char* description;
    };
    for (const SCase& c : {SCase{0, nullptr, "res", "desc"}, SCase{1, nullptr, "desc", nullptr},
                           SCase{-1, "desc", nullptr, nullptr}}) {
        const int map = Cloud_MakeResultMap(9, c.status, two);
        const CDS_KeyMap* m = DS_GetMap(map);
        ASSERT_NE(m, nullptr);
        std::map<std::string, std::string> fields;
        m->ForEach([&](const SMapEntry& e) {
            fields[e.key.str] = e.value.Kind() == KIND_STRING ? std::string(e.value.str)
                                                              : std::to_string(e.value.real);
        });
        auto text = [](const char* t) { return t ? std::string(t) : std::to_string(0.0); };
        EXPECT_EQ(fields["id"], std::to_string(9.0));
        EXPECT_EQ(fields["status"], std::to_string(double(c.status)));
        EXPECT_EQ(fields["errorString"], text(c.errorString)) << c.status;
        EXPECT_EQ(fields["resultString"], text(c.resultString)) << c.status;
        EXPECT_EQ(fields["description"], text(c.description)) << c.status;
        DS_DestroyMap(map);
    }
}

}  // namespace
