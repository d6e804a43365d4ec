// The votes, the title-screen settings, the local settings commands with the settings file,
// the level jump, capture, the delayed commands and the shared-state commands.
#include <string>

#include "engine/run/game_loop.h"
#include "game/resource_index.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

// Checks commands that change settings or shared state, comparing the globals they write with the
// replies shown on this machine. Who sends a command matters as much as its text: the local index
// set by StartChat or SetLocal decides whether a reply appears here. Commands tied to the title
// room are tried with atTitle on and off, which takes effect at the next command. Level jumps are
// read from the game loop's pending room, and delayed commands need frames to pass before their
// result can be checked.
class ChatSettings : public ChatRoom {};

TEST_F(ChatSettings, VotesNeedEveryPlayer) {
    StartChat(2, 1, false);
    gm::SetGlobal("dp_cheatm", 0);
    // The steps depend on their order, as votes persist. Player 0 withdraws after both have
    // agreed, which disables cheats at once. Voting again enables them immediately, because player
    // 1's vote still stands.
    const char* const cheats[][2] = {
        {"0", "P1 suggests to enable /cheats."},  // shown on player 2's machine too
        {"1", "Cheats enabled!"},
        {"0", "Cheats disabled!"},
        {"0", "Cheats enabled!"},
    };
    for (const auto& c : cheats) {
        // The first column is the sender's index, counted from 0, while the replies count from 1:
        // index 0 is P1.
        Send("/cheats", std::stoi(c[0]));
        EXPECT_EQ(Newest(), c[1]);
    }
    EXPECT_EQ(gm::GlobalReal("dp_cheats"), 1);
    // A withdrawn PVP vote while PVP is off says nothing.
    gm::SetGlobal("pvpf", 0);
    gm::SetGlobal("pvp", 0);
    Send("/pvp", 1);
    EXPECT_EQ(Newest(), "P2 suggests to enable /pvp.");
    const int lines = Lines();
    Send("/pvp", 1);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(gm::GlobalReal("pvp"), 0);
}

TEST_F(ChatSettings, TitleSettingsClampRoundAndRefuseInALevel) {
    StartChat();
    atTitle = true;
    // Out-of-range numbers are pulled to the nearest limit, and fractions are rounded: 7 lives
    // become 4, 2.6 becomes 3, and 0.4 becomes 0, which turns Jack mode off. Money keeps its sign
    // in the global, but the reply for -2 speaks of a penalty of 2.
    struct {
        const char* sent;
        const char* global;
        double value;
        const char* reply;
    } cases[] = {
        {"/rl 7", "reviveLives", 4, "Revive lives set to 4"},
        {"/revlives -2", "reviveLives", 0, "Revive lives set to 0"},
        {"/jl 2.6", "jackLives", 3, "Jack lives set to 3"},
        {"/jl 0.4", "jackLives", 0, "Jack mode disabled."},
        {"/jb -5", "jackBombs", -1, "Jack bombs set to -1"},
        {"/jr 2", "jackRopes", 2, "Jack ropes set to 2"},
        {"/jm -2", "jackMoney", -2, "Jack money penalty set to 2"},
        {"/jm 0", "jackMoney", 0, "Jack money multiplier set to 0"},
        {"/jt 12", "jackTime", 12, "Jack time penalty set to 12"},
    };
    for (const auto& c : cases) {
        Send(c.sent);
        EXPECT_EQ(gm::GlobalReal(c.global), c.value) << c.sent;
        EXPECT_EQ(Newest(), c.reply) << c.sent;
    }
    atTitle = false;
    Send("/rl 2");
    EXPECT_EQ(Newest(), "Revive lives can only be changed at title.");
    Send("/jl 5");
    EXPECT_EQ(Newest(), "Jack vars can only be changed at title");
    // Both zeros were left by the table above (-2 clamped, 0.4 rounded), so they show that the
    // refused 2 and 5 were not stored.
    EXPECT_EQ(gm::GlobalReal("reviveLives"), 0);
    EXPECT_EQ(gm::GlobalReal("jackLives"), 0);
    // "jt" swaps the colours: its refusal is public, so a remote player's shows here.
    SetLocal(1);
    Send("/jt 5");
    EXPECT_EQ(Newest(), "Jack vars can only be changed at title");
    atTitle = true;
    const int lines = Lines();
    // An accepted change from player 0 is silent on player 1's machine, but the value still has to
    // arrive here.
    Send("/jt 5");
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(gm::GlobalReal("jackTime"), 5);
}

TEST_F(ChatSettings, LocalSettingsAreSavedAndClamped) {
    StartChat(2, 0);
    gm::SetGlobal("music", 1);
    Send("/sound 150");
    // The global holds a fraction and the file a percentage, so the clamped 150 appears as 1 here
    // and as "100" in the settings file.
    EXPECT_EQ(gm::GlobalReal("soundVolume"), 1);
    EXPECT_EQ(Newest(), "Sound volume set to 100%");
    const std::string ini = ReadSaved("delvanix.ini");
    const size_t audio = ini.find("[audio]");
    ASSERT_NE(audio, std::string::npos) << ini;
    // Searching from the header's position keeps a match in an earlier section from counting.
    EXPECT_NE(ini.find("soundVolume=\"100\"", audio), std::string::npos) << ini;
    Send("/sv 33.3");
    // Volume keeps its decimals and rounds just the reply, whereas opacity is rounded before it is
    // stored: 33.3 gives 0.333, but 49.6 gives 0.5.
    EXPECT_DOUBLE_EQ(gm::GlobalReal("soundVolume"), 0.333);
    EXPECT_EQ(Newest(), "Sound volume set to 33%");
    Send("/sound");
    EXPECT_EQ(Newest(), "Current sound volume is 33%");
    Send("/alpha 49.6");
    EXPECT_DOUBLE_EQ(gm::GlobalReal("chatOpacity"), 0.5);
    EXPECT_NE(ReadSaved("delvanix.ini").find("opacity=\"50\""), std::string::npos);
    // Another player's settings command leaves this machine alone.
    const int lines = Lines();
    Send("/sound 0", 1);
    Send("/opacity 0", 1);
    EXPECT_EQ(Lines(), lines);
    EXPECT_DOUBLE_EQ(gm::GlobalReal("soundVolume"), 0.333);
    EXPECT_DOUBLE_EQ(gm::GlobalReal("chatOpacity"), 0.5);
}

TEST_F(ChatSettings, ScaleIsClampedOnTheScreenController) {
    StartChat();
    CObjectInstance* screen = Create(res::object::oScreen, 0, 0);
    ASSERT_NE(screen, nullptr);
    // The limits are 1 and 16. The 2.5 comes last because the two replies checked after the loop
    // report the scale it leaves behind.
    for (auto [typed, scale] : {std::pair{"0", 1.0}, {"20", 16.0}, {"2.5", 2.5}}) {
        Send(std::string("/scale ") + typed);
        EXPECT_EQ(gm::GetReal(screen, "screen_scale"), scale) << typed;
    }
    EXPECT_EQ(Newest(), "Screen scale set to 2.5x");
    Send("/scale");
    EXPECT_EQ(Newest(), "Current scale is 2.5x");
}

TEST_F(ChatSettings, GotoPicksTheRoomOfTheAreaOrTheNumber) {
    StartChat();
    struct {
        const char* typed;
        double level;
        int room;
    } cases[] = {
        {"12", 12, res::room::rLevel2},    {"16", 16, res::room::rRorir},
        {"13", 13, res::room::rLevel},     {"JUNGLE", 5, res::room::rLevel},
        {"ice", 9, res::room::rLevel2},    {"boss", 16, res::room::rRorir},
        {"nothing", 0, res::room::rLevel},  // no digits: level 0
        {"40", 40, res::room::rLevel},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the 1 expected below must come from this command and not
        // from the one before.
        gm::SetGlobal("firstLevelSkip", 0);
        Send(std::string("/goto ") + c.typed);
        EXPECT_EQ(gm::GlobalReal("currLevel"), c.level) << c.typed;
        EXPECT_EQ(gm::GlobalReal("firstLevelSkip"), 1) << c.typed;
        // The command only requests the room and no frame runs here, so the request can be read
        // and then withdrawn before the next case.
        EXPECT_EQ(g_GameLoop.pendingRoom, c.room) << c.typed;
        g_GameLoop.pendingRoom = kRoomNothingPending;
    }
    // The market jump keeps a level from 5 to 8 and otherwise goes to the nearer end: 3 becomes 5,
    // 7 stays, 11 becomes 8.
    for (auto [from, to] : {std::pair{3.0, 5.0}, {7.0, 7.0}, {11.0, 8.0}}) {
        gm::SetGlobal("currLevel", from);
        Send("/level market");
        EXPECT_EQ(gm::GlobalReal("currLevel"), to) << from;
        EXPECT_EQ(gm::GlobalReal("genBlackMarket"), 1);
    }
    // The market jumps above may have left a room request, which must not outlive the test.
    g_GameLoop.pendingRoom = kRoomNothingPending;
}

TEST_F(ChatSettings, CaptureSizesTheRingWithinItsLimits) {
    StartChat();
    Send("/cap 60");
    EXPECT_EQ(Newest(), "Capture enabled (60 frames)");
    EXPECT_EQ(gm::GlobalReal("deathFrames"), 60);
    // Without a second number, the post-death count is stored as -1.
    EXPECT_EQ(gm::GlobalReal("deathPost"), -1);
    EXPECT_TRUE(CallReal("directory_exists", {}, "captures"));
    Send("/cap 10 30");
    EXPECT_EQ(Newest(), "Capture enabled (10 frames, 30 post-death)");
    // Ten frames use slots 0 to 9, so this looks at the last surface of the ring.
    EXPECT_EQ(CallReal("surface_exists", {gm::GlobalReal("deathFrame", 9)}), 1);
    // A negative total is none at all; a huge one stops at 600.
    Send("/cap -5");
    EXPECT_EQ(Newest(), "Capture disabled.");
    EXPECT_EQ(gm::GlobalReal("deathFrames"), 0);
    Send("/cap 5000");
    EXPECT_EQ(gm::GlobalReal("deathFrames"), 600);
    // Capture is switched off first, so the bare command that follows is answered with capture
    // disabled.
    Send("/cap 0");
    Send("/cap");
    EXPECT_EQ(Newest(), "Usage: /cap (total frames) [post-death frames]");
}

TEST_F(ChatSettings, EmpathyStyleAndFreeze) {
    StartChat(2, 0);
    Send("/em 2", 1);
    EXPECT_EQ(gm::GlobalReal("empathy"), 0);  // refused in a level, and privately
    EXPECT_EQ(Lines(), 0);
    atTitle = true;
    struct {
        const char* sent;
        // Modes stay within 0 to 3: 7 becomes 3 and -2 becomes 0. A missing number gives 0, 1.5
        // becomes 1, and a digit in the command word counts even when the argument is no number.
        double mode;
    } cases[] = {{"/em 7", 3}, {"/empathy", 0}, {"/em3 x", 3}, {"/em -2", 0}, {"/em 1.5", 1}};
    for (const auto& c : cases) {
        Send(c.sent, 1);
        EXPECT_EQ(gm::GlobalReal("empathy"), c.mode) << c.sent;
    }
    // Player 1 sent this, yet it shows on player 0's machine: a successful change is announced to
    // all, unlike the refusal above.
    EXPECT_EQ(Newest(), "EM1: most things shared");
    Send("/style", 0);
    EXPECT_EQ(Newest(), "delvanaut damsel tunnelman cube");
    Send("/outfit Lady", 1);
    EXPECT_EQ(gm::Global("dp_style", 1).Str(), "Lady");
    // The freeze command has no word; it is called directly.
    gm::SetGlobal("freezeRegion", 1);
    gm::SetGlobal("freezeRegionFix", 0);
    Run("scrComFreeze", self_, {"yes"});
    EXPECT_EQ(Newest(), "Freeze region enabled.");
    // Any word other than a recognised "yes" can end up here: "whatever" switches the region off
    // and also sets freezeRegionFix.
    Run("scrComFreeze", self_, {"whatever"});
    EXPECT_EQ(gm::GlobalReal("freezeRegion"), 0);
    EXPECT_EQ(gm::GlobalReal("freezeRegionFix"), 1);
    EXPECT_EQ(Newest(), "Freeze region disabled.");
}

TEST_F(ChatSettings, DelayedCommandsRunInTheIssuersName) {
    StartChat(2, 1);
    CObjectInstance* p1 = Player(100, 100);
    ASSERT_NE(p1, nullptr);
    Send("/delay 30 spawn rock", 0);
    // Stopping one frame short pins the delay exactly: nothing after 29 steps, the rock on the
    // 30th.
    Frames(29);
    EXPECT_EQ(InstanceCount(res::object::oRock), 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oRock), 1);
    EXPECT_EQ(Newest(), "Spawned 1 of Rock");
    // Player 0 issued the command while this machine is player 1's, so the colour shows that the
    // sender was remembered through the delay.
    EXPECT_EQ(NewestColour(), LightOf(0));
    Send("/d 0 spawn rock", 0);
    // No frame passes between sending and counting, so a delay of 0 must run the command at once.
    EXPECT_EQ(InstanceCount(res::object::oRock), 2);
    Send("/delay 30", 1);
    EXPECT_EQ(Newest(), "Usage: /delay [ticks] [command]");
    Send("/count rock|nosuch", 1);
    EXPECT_EQ(Log()[1], "Could not find nosuch");
    EXPECT_EQ(Newest(), "There are 2 of Rock");
    Send("/help", 0);  // typed on another machine
    // The previous line is still the newest, which shows that a remote player's help request adds
    // nothing here.
    EXPECT_EQ(Newest(), "There are 2 of Rock");
    Send("/readme", 1);
    EXPECT_EQ(Newest(), "'readme' file in the game directory.");
}

}  // namespace
}  // namespace game_test
