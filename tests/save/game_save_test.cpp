// Whole-game save and load: a load waits for the next step and brings back ids, positions,
// alarms and variables; damaged saves are refused and change nothing; files are written
// inside the save area through a temporary file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "engine/action/action_builtins.h"
#include "engine/base/error_state.h"
#include "engine/code/code_error.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/save/save_functions.h"
#include "engine/support/save_files.h"
#include "engine/timeline/timeline_table.h"
#include "tests/save/save_fixture.h"

namespace {

void Call(void (*builtin)(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*),
          VMValue argument, double expected = -1.0) {
    VMValue result{};
    VMValue_SetUndefined(&result);
    builtin(&result, nullptr, nullptr, 1, &argument);
    EXPECT_EQ(result.kind, KIND_REAL);
    EXPECT_EQ(result.real, expected);
    VMValue_Free(&argument);
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(SaveFile_Read(path.string(), &bytes));
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The offset of the first copy of the value's bytes at or after from.
template <typename T>
size_t Find(const std::vector<uint8_t>& bytes, T value, size_t from = 0) {
    for (size_t at = from; at + sizeof(T) <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, &value, sizeof(T)) == 0) return at;
    ADD_FAILURE() << "no " << value;
    return from;
}
size_t FindInt(const std::vector<uint8_t>& bytes, int32_t value, size_t from = 0) {
    return Find(bytes, value, from);
}

void PutInt(std::vector<uint8_t>* bytes, size_t at, int32_t value) {
    std::memcpy(bytes->data() + at, &value, 4);
}

TEST_F(SaveTest, LoadWaitsForTheNextStepAndRestoresIdsPositionsAlarmsAndVariables) {
    Start();
    Run_Frame();
    CObjectInstance* first = Instance_Lookup(100001);
    first->SetPosition(100, 50);
    first->SetAlarm(0, 5);
    SetVar(first, "gold", Real(7));
    SetGlobal("depth", 3);
    g_RunGlobals.score = 250;
    g_RunGlobals.captionScore = "Gold: ";
    Call(F_GameSave, Str("slot.sav"));

    // Changes after the save: moves, a new instance, a destroyed one, new values.
    first->SetPosition(1, 1);
    first->SetAlarm(0, 40);
    SetVar(first, "gold", Real(0));
    SetGlobal("depth", 9);
    g_RunGlobals.score = 0;
    const int32_t madeLater = Room_AddInstance(&Room_Current()->lists, 5, 5, kA)->id;
    Instance_Lookup(100002)->markedDestroyed = true;
    Room_Current()->RemoveDestroyed();

    Call(F_GameLoad, Str("slot.sav"));
    EXPECT_EQ(Instance_Lookup(100001)->x, 1.0f) << "a load waits for the next step";
    EXPECT_EQ(Global("depth"), 9);

    Run_Frame();
    CObjectInstance* back = Instance_Lookup(100001);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 100.0f);
    EXPECT_EQ(back->y, 50.0f);
    EXPECT_EQ(back->GetAlarm(0), 4);  // restored, then counted down by the step
    EXPECT_EQ(Var(back, "gold"), 7);
    EXPECT_EQ(back->ListedIn(), back->object);
    EXPECT_NE(Instance_Lookup(100002), nullptr);
    EXPECT_EQ(Instance_Lookup(madeLater), nullptr);
    EXPECT_EQ(Room_Current()->lists.active.count, 3);
    EXPECT_EQ(Global("depth"), 3);
    EXPECT_EQ(g_RunGlobals.score, 250);
    EXPECT_EQ(g_RunGlobals.captionScore, "Gold: ");
    // Ids go on from the restored counter.
    EXPECT_GT(Room_AddInstance(&Room_Current()->lists, 0, 0, kA)->id, 100003);
}

TEST_F(SaveTest, ALoadFitsTheWindowToTheLoadedRoom) {
    Start();
    Run_Frame();
    int width = 0, height = 0;
    GR_D3D_GetScreenSize(width, height);
    Call(F_GameSave, Str("fit.sav"));
    GR_D3D_SetScreenSize(width + 37, height + 11);  // as another room would have it
    Call(F_GameLoad, Str("fit.sav"));
    Run_Frame();
    int loadedWidth = 0, loadedHeight = 0;
    GR_D3D_GetScreenSize(loadedWidth, loadedHeight);
    EXPECT_EQ(loadedWidth, width);
    EXPECT_EQ(loadedHeight, height);
}

// The run header's fields in their fixed order, then the globals' count.
TEST_F(SaveTest, TheRunHeaderHoldsItsFieldsInOrder) {
    Start();
    SRunGlobals& run = g_RunGlobals;
    run.gameId = 4242;
    run.score = 99;
    run.showScore = false;
    run.captionShown = true;
    run.lives = 3;
    run.health = 62.5;
    run.showHealth = true;
    run.captionHealth = "HP ";
    run.cursorSprite = 5;
    run.stepCounter = 17;
    run.drawEventsEnabled = false;
    g_GameLoop.pendingRoom = 1;
    CSaveBuffer save(Snapshot());
    auto i32 = [&save] {
        double v = -999;
        EXPECT_TRUE(save.Read(eBuffer_S32, &v));
        return static_cast<int32_t>(v);
    };
    auto text = [&save] {
        char* t = nullptr;
        EXPECT_TRUE(save.ReadString(&t));
        std::string s = t ? t : "<null>";
        VM_Free(t);
        return s;
    };
    EXPECT_EQ(i32(), 851);
    EXPECT_EQ(i32(), 4242);
    EXPECT_EQ(i32(), 0);   // room
    EXPECT_EQ(i32(), 1);   // pending room
    EXPECT_EQ(i32(), 0);   // transition kind
    EXPECT_EQ(i32(), 99);  // score, truncated
    EXPECT_EQ(i32(), 0);
    EXPECT_EQ(i32(), 1);
    EXPECT_EQ(text(), "Score: ");
    EXPECT_EQ(i32(), 3);
    EXPECT_EQ(i32(), 0);
    EXPECT_EQ(text(), "Lives: ");
    double health = 0;
    EXPECT_TRUE(save.Read(eBuffer_F64, &health));
    EXPECT_EQ(health, 62.5);
    EXPECT_EQ(i32(), 1);
    EXPECT_EQ(text(), "HP ");
    EXPECT_EQ(i32(), 5);
    EXPECT_EQ(i32(), 17);
    EXPECT_EQ(i32(), 0);  // draw events
    EXPECT_EQ(i32(), 0);  // no named globals yet
    EXPECT_EQ(i32(), 10000);
    g_GameLoop.pendingRoom = kRoomNothingPending;
}

// A persistent room left earlier is saved with its instances; after the load they wait out
// of the id table until the room is visited again.
TEST_F(SaveTest, KeptRoomsComeBackOutOfTheTableUntilVisited) {
    Start();
    g_GameLoop.pendingRoom = 1;
    Run_Frame();
    Instance_Lookup(100004)->SetPosition(7, 9);
    g_GameLoop.pendingRoom = 0;
    Run_Frame();
    Call(F_GameSave, Str("kept.sav"));
    Call(F_GameLoad, Str("kept.sav"));
    Run_Frame();
    EXPECT_EQ(Instance_Lookup(100004), nullptr);
    ASSERT_EQ(Room_KeptCopies().size(), 2u);
    ASSERT_NE(Room_KeptCopies()[1], nullptr);
    g_GameLoop.pendingRoom = 1;
    Run_Frame();
    CObjectInstance* kept = Instance_Lookup(100004);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->x, 7.0f);
    EXPECT_EQ(kept->ListedIn(), kept->object);
    EXPECT_NE(Instance_Lookup(100003), nullptr) << "the persistent instance came along";
}

TEST_F(SaveTest, TheSaveAndLoadActionsDoWhatTheBuiltinsDoAndAnswerNothing) {
    Start();
    const auto act = [](void (*action)(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*),
                        VMValue argument) {
        VMValue result{};
        VMValue_SetUndefined(&result);
        action(&result, nullptr, nullptr, 1, &argument);
        VMValue_Free(&argument);
        return result.kind;
    };
    g_RunGlobals.score = 5;
    EXPECT_EQ(act(F_ActionSaveGame, Str("act.sav")), KIND_UNDEFINED);
    EXPECT_TRUE(std::filesystem::exists(area_ / "act.sav"));
    g_RunGlobals.score = 0;
    EXPECT_EQ(act(F_ActionLoadGame, Str("act.sav")), KIND_UNDEFINED);
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(g_RunGlobals.score, 5);
}

TEST_F(SaveTest, ASecondFileLoadBeforeTheFirstRanIsIgnoredWithAWarning) {
    Start();
    g_RunGlobals.score = 1;
    Call(F_GameSave, Str("one.sav"));
    g_RunGlobals.score = 2;
    Call(F_GameSave, Str("two.sav"));
    TakeLog();
    Call(F_GameLoad, Str("one.sav"));
    Call(F_GameLoad, Str("two.sav"));
    EXPECT_NE(TakeLog().find("WARNING: Load game being ignored due to load game already queued"),
              std::string::npos);
    Call(F_GameLoad, Str("missing.sav"));  // found in neither area: no path to name
    EXPECT_NE(TakeLog().find("WARNING: Game load failed,  not found\n"), std::string::npos);
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(g_RunGlobals.score, 1);
    EXPECT_FALSE(GameLoad_RunQueued()) << "the queue is empty again";
}

// The run globals' release forgets the file name game_load kept, so the next game of a
// restart is not handed the last game's save.
TEST_F(SaveTest, TheRunGlobalsReleaseForgetsTheNameGameLoadKept) {
    GameLoad_KeepName("gone.sav");
    RunGlobals_Free();
    Runner_Hooks().loadGameFromFile();
    EXPECT_EQ(log_.find("WARNING"), std::string::npos) << log_;
}

TEST_F(SaveTest, SavesStayInsideTheSaveAreaAndReplaceFilesWhole) {
    Start();
    TakeLog();
    for (const char* outside : {"../escape.sav", "/tmp/escape.sav", "..\\escape.sav", ""})
        Call(F_GameSave, Str(outside));
    EXPECT_FALSE(std::filesystem::exists(area_.parent_path() / "escape.sav"));
    EXPECT_NE(TakeLog().find("is not a file of the save area"), std::string::npos);

    WriteFile(area_ / "slot.sav", std::vector<uint8_t>(100000, 0xee));
    Call(F_GameSave, Str("slot.sav"));
    EXPECT_EQ(FileBytes(area_ / "slot.sav"), Snapshot());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(area_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left beside the save";
    // Writes that cannot finish report it, keep what was there and leave no temporary file.
    EXPECT_FALSE(SaveFile_WriteAtomically((area_ / "nofolder" / "x.sav").string(), {1, 2}));
    std::filesystem::create_directory(area_ / "taken.sav");
    EXPECT_FALSE(SaveFile_WriteAtomically((area_ / "taken.sav").string(), {1, 2}));
    EXPECT_TRUE(std::filesystem::is_directory(area_ / "taken.sav"));
    EXPECT_NE(TakeLog().find("_WriteFile"), std::string::npos);
    files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(area_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);

    // Arguments of the wrong kind or count do nothing.
    Call(F_GameSave, Real(3));
    VMValue result{};
    F_GameSave(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.real, -1.0);
}

// The refusal of a physics room aborts the game, but the file is still written whole and the
// process lives on to end through the main loop.
TEST_F(SaveTest, ASaveInAPhysicsRoomAbortsTheGameAndStillWritesTheWholeRoom) {
    Start();
    Room_Current()->physicsWorld = true;
    Call(F_GameSave, Str("physics.sav"));
    EXPECT_TRUE(CodeErrorState.aborting);
    EXPECT_NE(CodeErrorState.lastError.find("ERROR: game_save unavailable for rooms using physics"),
              std::string::npos);
    EXPECT_EQ(FileBytes(area_ / "physics.sav"), Snapshot());
    Room_Current()->physicsWorld = false;
    Code_Error_Reset();
}

TEST_F(SaveTest, BufferFormsSayWhenNoBuffersExistAndRoundTripThroughOne) {
    Start();
    TakeLog();
    Call(F_GameSaveBuffer, Real(0));
    EXPECT_NE(TakeLog().find("game_save_buffer: no buffers are available"), std::string::npos);

    CSaveBuffer script;
    Save_Services().buffer = [&script](int32_t id) -> IBuffer* {
        return id == 2 ? &script : nullptr;
    };
    g_RunGlobals.lives = 3;
    Call(F_GameSaveBuffer, Real(2));
    g_RunGlobals.lives = 0;
    Call(F_GameLoadBuffer, Real(7));
    EXPECT_NE(TakeLog().find("WARNING: No buffer available for 7"), std::string::npos);
    script.SetPosition(0);
    Call(F_GameLoadBuffer, Real(2));
    Run_Frame();
    EXPECT_EQ(g_RunGlobals.lives, 3);
}

// Damaged saves of several kinds: each is refused with a warning, and the game runs on as
// it was.
TEST_F(SaveTest, DamagedSavesAreRefusedAndLeaveTheGameUntouched) {
    Start();
    Run_Frame();
    SetGlobal("depth", 3);
    SetVar(Instance_Lookup(100001), "gold", Real(7));
    Call(F_GameSave, Str("good.sav"));
    const std::vector<uint8_t> good = FileBytes(area_ / "good.sav");
    const size_t record = FindInt(good, 100001, 100);  // the first instance record
    const size_t second = FindInt(good, 100002, record);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto with = [&good](auto change) {
        std::vector<uint8_t> bytes = good;
        change(&bytes);
        return bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"a byte too many", with([](auto* b) { b->push_back(0); })},
        {"wrong marker", with([](auto* b) { PutInt(b, 0, 852); })},
        {"current room outside the rooms", with([](auto* b) { PutInt(b, 8, 2); })},
        {"pending goto to no room", with([](auto* b) { PutInt(b, 12, 40); })},
        {"object that does not exist", with([&](auto* b) { PutInt(b, record + 8, 77); })},
        {"two instances with one id", with([&](auto* b) { PutInt(b, second, 100001); })},
        {"negative instance count", with([&](auto* b) { PutInt(b, record - 4, -1); })},
        {"value of no kind", with([&](auto* b) { PutInt(b, Find(*b, 7.0, record) - 4, 0x99); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before = Snapshot();
        CObjectInstance* live = Instance_Lookup(100001);
        WriteFile(area_ / "bad.sav", c.bytes);
        TakeLog();
        Call(F_GameLoad, Str("bad.sav"));
        Run_Frame();
        // Without the marker the bytes are no save at all, and the load stops quietly.
        const bool noMarker = c.bytes.size() < 4 || std::string(c.what) == "wrong marker";
        EXPECT_EQ(TakeLog().find("WARNING: Game load failed") != std::string::npos, !noMarker);
        EXPECT_EQ(Instance_Lookup(100001), live);
        EXPECT_EQ(Var(live, "gold"), 7);
        EXPECT_EQ(Global("depth"), 3);
        // The step ran on the untouched game: only the step counter and the image
        // advance moved, which the next frame's snapshot also shows.
        EXPECT_EQ(before.size(), Snapshot().size());
    }
    // The good save still loads after all that.
    Call(F_GameLoad, Str("good.sav"));
    Run_Frame();
    EXPECT_EQ(TakeLog().find("WARNING"), std::string::npos);
}

// A running timeline must be one of the game's when the save is read back.
TEST_F(SaveTest, ASaveWhoseTimelineIsGoneIsRefused) {
    Start();
    Run_Frame();
    const int timeline = TimeLine_Add();
    Instance_Lookup(100001)->timelineIndex = timeline;
    Instance_Lookup(100002)->timelineIndex = -7;  // below 0: none
    Call(F_GameSave, Str("timeline.sav"));
    TakeLog();
    Call(F_GameLoad, Str("timeline.sav"));
    Run_Frame();
    EXPECT_EQ(TakeLog().find("WARNING"), std::string::npos);
    EXPECT_EQ(Instance_Lookup(100001)->timelineIndex, timeline);

    ASSERT_TRUE(TimeLine_Delete(timeline));
    Instance_Lookup(100001)->SetPosition(70, 70);
    Call(F_GameLoad, Str("timeline.sav"));
    Run_Frame();
    EXPECT_NE(TakeLog().find("WARNING: Game load failed"), std::string::npos);
    EXPECT_EQ(Instance_Lookup(100001)->x, 70);
    TimeLine_Shutdown();
}

// Random damage: thousands of saves with a few bytes changed or cut short. A refused one
// must leave the state byte for byte as it was; an accepted one must be a game that saves
// and loads again.
TEST_F(SaveTest, FuzzedSavesNeverHalfLoad) {
    Start();
    Run_Frame();
    SetGlobal("depth", 3);
    SetVar(Instance_Lookup(100001), "gold", Real(7));
    SetVar(Instance_Lookup(100001), "name", Str("Tun"));
    Instance_Lookup(100002)->deactivated = true;
    Room_UpdateActivation(&Room_Current()->lists);
    g_GameLoop.pendingRoom = 1;
    Run_Frame();  // into the persistent second room, then back: two kept rooms
    g_GameLoop.pendingRoom = 0;
    Run_Frame();
    const std::vector<uint8_t> good = Snapshot();
    // Most of a save is the 10,000 globalvar flags, where any byte is a valid flag: three
    // changes in four go to the rest.
    const size_t flags = FindInt(good, 10000) + 4;
    const size_t flagsEnd = flags + 4 * 10000;
    const size_t rest = good.size() - (flagsEnd - flags);

    std::mt19937 random(20261215);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = good;
        if (random() % 4 == 0) {
            bytes.resize(random() % bytes.size());
        } else {
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                size_t at = random() % bytes.size();
                if (random() % 4 != 0) {
                    at = random() % rest;
                    if (at >= flags) at += flagsEnd - flags;
                }
                bytes[at] = static_cast<uint8_t>(random());
            }
        }
        const std::vector<uint8_t> before = Snapshot();
        CSaveBuffer damaged(bytes);
        if (!GameLoad_FromStream(&damaged, true)) {
            ++refused;
            ASSERT_EQ(Snapshot(), before) << "round " << round;
            continue;
        }
        // Accepted: a consistent game that writes and reads itself again.
        for (CObjectInstance* at = Room_Current()->lists.active.first; at; at = at->next)
            ASSERT_EQ(Instance_Lookup(at->id), at) << "round " << round;
        CSaveBuffer again(Snapshot());
        ASSERT_TRUE(GameLoad_FromStream(&again, true)) << "round " << round;
        CSaveBuffer restore(good);
        ASSERT_TRUE(GameLoad_FromStream(&restore, true));
    }
    EXPECT_GT(refused, 500);
    TakeLog();
}

}  // namespace
