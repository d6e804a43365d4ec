// Replay files through the real controller: the header and slot table a recording starts
// with, recording under the in-progress name and its final name, the recovery of leftovers at
// set-up, and playback of a recorded session and of short or foreign files.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/host/dialogs.h"
#include "engine/loader/game_data.h"
#include "tests/game/netplay/netplay_fixture.h"
#include "tests/game/netplay/peer_process.h"
#include "tests/game/netplay/replay_fixture.h"

namespace game_test {
namespace {

// Drives the controller's recording and playback scripts and checks their result codes, the
// variables they leave and the bytes in the save area. Some tests record a session and read or
// replay it; others build a file with ReplayBytes, store it and open it. Set-up happens in
// StartMenu, so files meant for recovery must be written before it, while files to be opened can
// follow it. In the round trip, the traced input lines pass through a global pointer from the
// replaced script to the test.
constexpr int kVersion = 1111;

class Replays : public NetplayTest {
protected:
    // Results met below: 1 for a file chosen, -2 while a game is running, -3 for a name that leads
    // out of the save area.
    double Save(const char* name) { return Run(res::script::dp_replay_save, {name}).Real(); }
    // Results met below: 1 for a file opened, 0 for a missing one, -2 for a short header or bad
    // slot table, -3 for another game's id, -4 for another version.
    double Open(const std::string& name) { return Run(res::script::dp_replay_open, {name}).Real(); }
    // The id the data file's header holds, which the running game must write.
    uint32_t GameId() { return uint32_t(GameData().header.gameId); }
    // Seats the slots: 'L' local, '-' empty, any other letter a remote machine at that
    // address with the port that follows it.
    void Seat(const std::vector<std::string>& slots) {
        gm::Set(Dp(), "players", double(slots.size()));
        // "A5" splits into address "A" and port 5; a letter with no number after it would make
        // std::stod throw.
        for (size_t i = 0; i < slots.size(); ++i) {
            const double k = double(i);
            if (slots[i] == "L")
                Run(res::script::dp_player_set_local, {k, 0});
            else if (slots[i] == "-")
                Run(res::script::dp_player_set_empty, {k});
            else
                Run(res::script::dp_player_set_remote,
                    {k, -1, slots[i].substr(0, 1), std::stod(slots[i].substr(1))});
        }
    }
    // The chosen file's header written and the file closed (and so on disk).
    std::string HeaderOf(const char* name, const std::vector<std::string>& slots, int frames = 0) {
        Seat(slots);
        EXPECT_EQ(Save(name), 1);
        // The start and frame scripts are called directly, so no game has to run: with frames at 0
        // the file is just header and slot table, and each call in the loop adds a frame's record.
        Run(res::script::dp_replay_onstart);
        for (int k = 0; k < frames; ++k)
            Run(res::script::dp_replay_onframe, {0, 0});
        Call("file_bin_close", {Var("replay_out_file")});
        gm::Set(Dp(), "replay_out", 0);
        // No game end has renamed the file, so it is read under its in-progress path.
        return ReadSaved(gm::Get(Dp(), "replay_out_file_path").Str());
    }
};

TEST_F(Replays, TheHeaderAndSlotTableOfASession) {
    StartMenu();
    gm::Set(Dp(), "seed", 123456);
    const std::string four = HeaderOf("four", {"L", "L", "-", "-"});
    // 8 bytes of signature, six 4-byte fields, the slot count and one byte for each of four slots:
    // 8 + 24 + 1 + 4 = 37.
    ASSERT_EQ(four.size(), 37u);
    ASSERT_NE(GameId(), 0u);
    EXPECT_EQ(four.substr(0, 8), std::string("\0replay\0", 8));
    EXPECT_EQ(U32At(four, 8), GameId());
    // The version, high byte first: 0x0457 is 4 * 256 + 87 = 1111. The explicit length keeps the
    // zero bytes in the string.
    EXPECT_EQ(four.substr(12, 4), std::string("\x00\x00\x04\x57", 4));
    EXPECT_EQ(U32At(four, 16), 0u);
    // The minutes of the first and last frames are equal, as no frame has been recorded.
    EXPECT_EQ(four.substr(20, 4), four.substr(24, 4));
    EXPECT_EQ(U32At(four, 28), 123456u);
    // The slot count, then a byte per slot: 0 for this machine, 0xff for an empty slot.
    EXPECT_EQ(four.substr(32), std::string("\x04\x00\x00\xff\xff", 5));

    EXPECT_EQ(HeaderOf("two", {"L", "L"}).size(), 35u);
    // Machines by address and port, in the order first met.
    struct SCase {
        std::vector<std::string> slots;
        std::string table;
    } cases[] = {{{"L", "A5", "B5", "A5"}, std::string("\x00\x01\x02\x01", 4)},
                 {{"L", "A5", "B5", "A6"}, std::string("\x00\x01\x02\x03", 4)}};
    // Local is machine 0, A5 becomes 1 and B5 becomes 2. A second A5 is 1 again, while A6 differs
    // in its port and becomes 3. Offset 33 is the first byte after the slot count.
    for (const SCase& c : cases)
        EXPECT_EQ(HeaderOf("machines", c.slots).substr(33), c.table) << c.slots[3];

    const std::string empty = HeaderOf("empty", {"-", "-"}, 1);
    // 33 bytes up to the slot count, two slots and one 0xff that closes the frame.
    ASSERT_EQ(empty.size(), 36u) << "an empty frame is the marker alone";
    EXPECT_EQ(U32At(empty, 16), 1u);
    EXPECT_EQ(empty.back(), '\xff');
}

TEST_F(Replays, ARecordingTakesItsFinalNameAtTheGameEnd) {
    StartMenu();
    // Names that would leave the save area are refused; a folder inside it is kept.
    for (const char* outside : {"../x", "/tmp/x", "C:x", "saves/../../x"})
        EXPECT_EQ(Save(outside), -3) << outside;
    EXPECT_EQ(Save("saves/x.replay"), 1);
    // The bare name loses folder and extension, while the path keeps the folder and gains ".part".
    EXPECT_EQ(gm::Get(Dp(), "replay_out_name").Str(), "x");
    EXPECT_EQ(gm::Get(Dp(), "replay_out_file_path").Str(), "saves/x.replay.part");

    WriteSaved("last.replay", "an older recording");
    EXPECT_EQ(Save("last.replay"), 1);
    EXPECT_FALSE(Saved("saves/x.replay.part")) << "the earlier choice is given up";
    EXPECT_EQ(gm::Get(Dp(), "replay_out_file_path").Str(), "last.replay.part");
    Run(res::script::dp_quickplay, {0});
    ASSERT_EQ(Var("ingame"), 1);
    // Refused during a game, and the next check shows that the running recording keeps its path.
    EXPECT_EQ(Save("other"), -2);
    EXPECT_EQ(gm::Get(Dp(), "replay_out_file_path").Str(), "last.replay.part");
    FramesUntilLockstep(Var("frame") + 20);
    const std::string part = ReadSaved("last.replay.part");
    ASSERT_GT(part.size(), 35u);
    // The frame count in the header is already current on disk while the game is still running.
    EXPECT_EQ(U32At(part, 16), uint32_t(Var("replay_out_frames")));
    EXPECT_GE(Var("replay_out_frames"), 20);
    EXPECT_EQ(part.back(), '\xff');
    Run(res::script::dp_ongameend);
    // The finished file has exactly the bytes of the in-progress one and has replaced the older
    // recording.
    EXPECT_EQ(ReadSaved("last.replay"), part);
    EXPECT_FALSE(Saved("last.replay.part"));

    // A folder of that name in the way: one "+" more.
    std::filesystem::remove(SaveArea() + "last.replay");
    std::filesystem::create_directories(SaveArea() + "last.replay");
    // A folder with a file in it cannot be cleared away by a plain remove, so the name stays
    // taken.
    WriteSaved("last.replay/keep", "x");
    EXPECT_EQ(Save("last.replay"), 1);
    Run(res::script::dp_quickplay, {0});
    FramesUntilLockstep(Var("frame") + 3);
    Run(res::script::dp_ongameend);
    EXPECT_TRUE(Saved("last+.replay"));
    EXPECT_FALSE(Saved("last.replay.part"));

    // A chosen file whose game never starts leaves nothing behind.
    EXPECT_EQ(Save("never"), 1);
    Run(res::script::dp_ongameend);
    EXPECT_FALSE(Saved("never.replay.part"));
    EXPECT_FALSE(Saved("never.replay"));
}

// Minutes from 5 November 1992 to the local wall-clock time given.
uint32_t MinutesTo(int year, int month, int day, int hour, int minute, int second) {
    // timegm reads both times as UTC, so the difference does not depend on the time zone or on
    // summer time. tm counts years from 1900 and months from 0.
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = s;
        return timegm(&t);
    };
    // The division drops the seconds: 3 March 2015, 9:05:40 is 8153 days and 545 minutes on, so
    // 8153 * 1440 + 545 = 11740865.
    return uint32_t((at(year, month, day, hour, minute, second) - at(1992, 11, 5, 0, 0, 0)) / 60);
}

TEST_F(Replays, LeftoversBecomeCrashFilesNamedAfterTheirLastMinute) {
    std::string leftover = ReplayBytes(1, kVersion, 3, {0});
    const std::string end = U32Bytes(MinutesTo(2015, 3, 3, 9, 5, 40));
    // Offset 24 holds the minute of the last frame, from which the crash file takes its name.
    leftover.replace(24, 4, end);
    // One byte more tells the two files apart although they share the minute and so compete for
    // one name.
    std::string same = leftover + "\xff";
    WriteSaved("a.part", leftover);
    WriteSaved("y.part", same);
    // One byte less than the 32 that come before the slot count: such a leftover is deleted, not
    // turned into a crash file.
    WriteSaved("short.part", std::string(31, 'x'));
    WriteSaved("kept.replay", leftover);
    StartMenu();
    EXPECT_FALSE(Saved("a.part"));
    EXPECT_FALSE(Saved("y.part"));
    EXPECT_FALSE(Saved("short.part"));
    EXPECT_FALSE(Saved("short.part.crash"));
    EXPECT_EQ(ReadSaved("kept.replay"), leftover);
    const std::string dated = ReadSaved("2015-3-3_9-5.crash");
    // Either file may be the one to get the dated name; the test does not rely on the order in
    // which they are found.
    ASSERT_TRUE(dated == leftover || dated == same);
    // The second of the minute keeps its intermediate name, intact.
    const std::string second = dated == leftover ? "y.part.crash" : "a.part.crash";
    EXPECT_EQ(ReadSaved(second), dated == leftover ? same : leftover);
}

// Where Traced puts its lines; null while no test is collecting them.
std::vector<std::string>* g_traced = nullptr;
VMValue* Traced(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    if (g_traced && argc > 0) g_traced->push_back(gm::Arg(argc, args, 0).Str());
    return result;
}

TEST_F(Replays, APlayedBackRecordingFeedsTheSameInputsFrameByFrame) {
    constexpr int kFrames = 300;
    constexpr int kLeft = 37, kRight = 39, kJump = 90;
    struct SHeld {
        int from, to, key;
    } script[] = {{10, 40, kRight},  {30, 36, kJump},    {90, 150, kLeft},
                  {120, 124, kJump}, {200, 260, kRight}, {250, 252, kJump}};
    std::vector<std::string> traced;
    g_traced = &traced;
    ReplaceScript("trace", Traced);
    StartMenu();
    gm::Set(Dp(), "debug_inputs", 1);
    ASSERT_EQ(Save("trip"), 1);
    Run(res::script::dp_quickplay, {0});
    // The script's frames count from here, not from zero of the lockstep counter.
    const double start = Var("frame");
    // Engine steps can pass without a recorded frame, so the loop watches the frame count; the
    // step limit ends a run that stalls.
    for (int steps = 0; Var("replay_out_frames") < kFrames && steps < kFrames * 10; ++steps) {
        const int played = int(Var("frame") - start);
        for (const SHeld& held : script) {
            if (played == held.from) KeyDown(held.key);
            if (played == held.to) KeyUp(held.key);
        }
        Frames(1);
    }
    ASSERT_EQ(Var("replay_out_frames"), kFrames);
    // Taken before Stop, so nothing traced while shutting down enters the comparison.
    const std::vector<std::string> recorded = InputTrace(traced);
    Stop();  // the game end finishes the recording
    ASSERT_TRUE(Saved("trip.replay"));

    traced.clear();
    StartMenu();
    // Set again after the second StartMenu, since the comparison needs the trace lines of this
    // session too.
    gm::Set(Dp(), "debug_inputs", 1);
    ASSERT_EQ(Open("trip.replay"), 1);
    EXPECT_EQ(Var("replay_in_frames"), kFrames);
    EXPECT_EQ(Var("mode"), 1);
    EXPECT_EQ(At("p_follow", 0), 1);
    // Machine 0 of the slot table appears under the address "PC1"; a machine 1 would be "PC2".
    EXPECT_EQ(gm::Get(Dp(), "p_ip", 0).Str(), "PC1");
    Run(res::script::dp_hoststart);
    for (int steps = 0; Var("replay_in_pos") < kFrames && steps < kFrames * 10; ++steps)
        Frames(1);
    const std::vector<std::string> played = InputTrace(traced);
    ASSERT_EQ(played.size(), recorded.size());
    // A frame traces its own line and lines for slots, so there must be more lines than frames.
    EXPECT_GT(recorded.size(), size_t(kFrames));
    for (size_t k = 0; k < recorded.size(); ++k)
        ASSERT_EQ(played[k], recorded[k]) << "line " << k;
    // The vector is local to this test, so the pointer is dropped before it goes.
    g_traced = nullptr;
}

TEST_F(Replays, TheStreamEndsWhereTheDataEndsAndGoesOnLiveOnYes) {
    StartMenu();
    // Ten frames announced, seven empty ones recorded.
    WriteSaved("seven.replay", ReplayBytes(GameId(), kVersion, 10, {0}, std::string(7, '\xff')));
    ASSERT_EQ(Open("seven.replay"), 1);
    Run(res::script::dp_hoststart);
    const double start = Var("frame");
    FramesUntilLockstep(start + 7);
    EXPECT_EQ(Var("replay_in_pos"), 7);
    // The count is now the seven frames the data holds, not the ten the header announced.
    EXPECT_EQ(Var("replay_in_frames"), 7);
    EXPECT_EQ(Var("replay_in"), 1);
    // The answer must be waiting before the eighth frame, which finds no data and asks whether to
    // go on; it is cleared afterwards so that no later question takes it.
    host::ScriptAnswer({true, "", ""});
    FramesUntilLockstep(start + 8);
    host::ClearScriptedAnswers();
    EXPECT_EQ(Var("replay_in"), 0);
    // The slot that was fed from the file now takes live local input.
    EXPECT_EQ(At("p_local", 0), 1);
    EXPECT_EQ(At("p_scheme", 0), 0);
    EXPECT_EQ(Var("room_speed"), 150);
    EXPECT_EQ(Var("replay_in_file"), -1) << "closed once the frame is read";
}

TEST_F(Replays, ShortForeignAndCutFilesAreRefusedOrEndEarly) {
    StartMenu();
    WriteSaved("older.replay", ReplayBytes(GameId(), kVersion - 1, 300, {0}, "", 99));
    WriteSaved("foreign.replay", ReplayBytes(GameId() + 1, kVersion, 5, {0}));
    WriteSaved("short.replay", ReplayBytes(GameId(), kVersion, 5, {0}).substr(0, 20));
    // Machines are numbered in the order first met, so a 2 with no 1 before it is not a valid
    // table; the next file's 0, 1 is.
    WriteSaved("badslot.replay", ReplayBytes(GameId(), kVersion, 5, {0, 2}));
    WriteSaved("okslot.replay", ReplayBytes(GameId(), kVersion, 5, {0, 1}));
    EXPECT_EQ(Open("older.replay"), -4);
    // The header's fields are still read out for a refused version; seed 99 differs from the 77
    // ReplayBytes uses by default.
    EXPECT_EQ(Var("replay_in_frames"), 300);
    EXPECT_EQ(Var("replay_in_seed"), 99);
    EXPECT_EQ(Var("mode"), 0) << "the session is untouched";
    EXPECT_EQ(Open("foreign.replay"), -3);
    EXPECT_EQ(Open(""), 0);
    EXPECT_EQ(Open("missing.replay"), 0);
    // Every refusal closes its file: more tries than there are file ids.
    for (int k = 0; k < 40; ++k)
        ASSERT_EQ(Open("short.replay"), -2) << k;
    EXPECT_EQ(Open("badslot.replay"), -2);
    EXPECT_EQ(Var("replay_in"), 0);
    ASSERT_EQ(Open("okslot.replay"), 1);
    EXPECT_EQ(gm::Get(Dp(), "p_ip", 1).Str(), "PC2");
    EXPECT_EQ(Var("replay_in_online"), 1);
    EXPECT_EQ(At("p_follow", 1), 0);

    // A frame whose record is cut by the end of the file: the stream ends before it, with no
    // read past the end.
    WriteSaved("cut.replay", ReplayBytes(GameId(), kVersion, 5, {0}, std::string("\xff\x00", 2)));
    // The data is one complete empty frame, 0xff, and then a single 0x00 with no closing marker,
    // though the header announces five frames.
    ASSERT_EQ(Open("cut.replay"), 1);
    Run(res::script::dp_hoststart);
    const double start = Var("frame");
    // Emptied first, so that a message left by an earlier step cannot be taken for a read error of
    // this playback.
    CodeErrorState.lastError.clear();
    FramesUntilLockstep(start + 2);
    EXPECT_EQ(Var("replay_in_pos"), 2);
    EXPECT_EQ(Var("replay_in_frames"), 2);
    EXPECT_EQ(CodeErrorState.lastError.find("Error reading byte."), std::string::npos)
        << CodeErrorState.lastError;
}

}  // namespace
}  // namespace game_test
