// The Host and Join tabs: fields committed by Enter or a click, the server started on a free
// port and refused on a taken or impossible one, the settings file, masked passwords, and a
// connection attempt's progress, cancel and time-out on the fake clock.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/game/netplay/peer_process.h"
#include "tests/game/textui/pages_fixture.h"

namespace game_test {
namespace {

constexpr const char* kRefused = "Failed to start server.#Is port taken by other application?";

using TextyMenuTabs = TextyPagesTest;

TEST_F(TextyMenuTabs, TheGamesListOpensTheHostTabOnTheNextFrame) {
    StartPages();
    const char* expected[] = {"SINGLE", "JOIN", "HOST", "CONTROLS", "REPLAY"};
    ASSERT_EQ(Var("texty_menu_items"), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(gm::Get(Dp(), "texty_menu_text", k).Str(), expected[k]);
    ClickText("HOST");
    EXPECT_EQ(Var("texty_tab"), 1);
    EXPECT_TRUE(TextCalls("[Start server]").empty());
    EXPECT_EQ(Shows("[Start server]").size(), 1u);
    ClickText("[Back]");
    EXPECT_EQ(Var("texty_tab"), -1);
    EXPECT_FALSE(Shows("HOST").empty());
}

class TextyHostTab : public TextyPagesTest {
protected:
    void SetUp() override {
        StartPages();
        OpenTab(1);
    }
};

TEST_F(TextyHostTab, StartingOnAFreePortWritesOnlyThePort) {
    const int port = FreePort();
    Type("Port: ", std::to_string(port));
    Type("Password: ", "ab");
    // The password shows masked in its field, also once committed; the server gets the text.
    EXPECT_FALSE(Shows("\"**\"").empty());
    EXPECT_EQ(gm::Get(Dp(), "s_password").Str(), "ab");
    // Masked while edited too, and the edit starts from the plain text.
    ClickText("\"**\"");
    EXPECT_EQ(gm::Get(Dp(), "keyboard_string").Str(), "ab");
    gm::Set(Dp(), "keyboard_string", "abc");
    EXPECT_EQ(Shows("\"***\"").size(), 1u);
    gm::Set(Dp(), "keyboard_string", "ab");
    Enter();
    ClickText("[Start server]");
    EXPECT_EQ(Var("mode"), 2);
    EXPECT_EQ(Var("online"), 1);
    const std::string ini = ReadSaved("network.ini");
    EXPECT_NE(ini.find("port=\"" + std::to_string(port) + "\""), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Server]"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("password"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("ab"), std::string::npos) << ini;
    Run(res::script::dp_reset);
}

TEST_F(TextyHostTab, ATakenPortIsRefusedOnTwoLinesAndNothingIsWritten) {
    const int port = FreePort();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    Type("Port: ", std::to_string(port));
    ClickText("[Start server]");
    EXPECT_EQ(Var("mode"), 0);
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), kRefused);
    // The status line sits one gap below the button it follows.
    const auto button = Shows("[Start server]"), status = Shows(kRefused);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].args[0], button[0].args[0]);
    EXPECT_GT(status[0].args[1], button[0].args[1]);
    EXPECT_FALSE(Saved("network.ini"));
    ::close(listener);
}

TEST_F(TextyHostTab, PortTextsRoundToEvenAndOutOfRangePortsAreRefused) {
    const std::pair<const char*, double> rounded[] = {
        {"80.5", 80}, {"81.5", 82}, {" 90 ", 90}, {"7777abc", 7777}, {"abc", 0}};
    for (const auto& [text, port] : rounded) {
        Type("Port: ", text);
        EXPECT_EQ(Var("s_port"), port) << text;
    }
    // 70000 would listen on 4464: nothing is called and the refusal shows.
    for (const char* text : {"70000", "0", "-5"}) {
        Type("Port: ", text);
        ClickText("[Start server]");
        EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "Ports go from 1 to 65535.") << text;
        EXPECT_EQ(Var("mode"), 0);
    }
    EXPECT_FALSE(Saved("network.ini"));
}

// ---- the Join tab ---------------------------------------------------------------------------

// An attempt that never completes: an unconnected socket held as the client's.
VMValue* HeldJoin(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    gm::Set(self, "c_msocket", gm::Call(self, self, "network_create_socket", {0}));
    return gm::Return(result, 1);
}

class TextyJoinTab : public TextyPagesTest {
protected:
    void SetUp() override {
        StartPages([this] { ReplaceScript("dp_join", HeldJoin); });
        OpenTab(0);
    }
    // The status line of one frame drawn at this much time after the attempt began.
    std::string StatusAt(int64_t elapsed) {
        clock.Set(offset_ + int64_t(Var("texty_join_time")) + elapsed);
        Watched().clear();
        Frames(1);
        return gm::Get(Dp(), "ui_error").Str();
    }
    void Connect() {
        offset_ = clock.NowMicroseconds() - int64_t(CallReal("get_timer"));
        Watched().clear();
        ClickText("[Connect]");
    }
    int64_t offset_ = 0;  // the fake clock less get_timer
};

TEST_F(TextyJoinTab, APendingAttemptShowsItsProgressAndTimesOut) {
    Type("IP: ", "127.0.0.1");
    Type("Password: ", "ab");
    EXPECT_FALSE(Shows("\"**\"").empty());
    Connect();
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "");  // the click frame
    EXPECT_GE(Var("c_msocket"), 0);
    EXPECT_NE(ReadSaved("network.ini").find("ip=\"127.0.0.1\""), std::string::npos);
    EXPECT_EQ(ReadSaved("network.ini").find("ab"), std::string::npos);
    // The next frame comes a frame's time later; the others come late enough that no frame
    // waits, so each is drawn at the time set.
    EXPECT_EQ(StatusAt(0), "Connecting");
    EXPECT_FALSE(TextCalls("[Cancel]").empty());
    EXPECT_FALSE(TextCalls("Connecting").empty());
    EXPECT_EQ(StatusAt(300000), "Connecting.");
    EXPECT_EQ(StatusAt(599999), "Connecting.");
    EXPECT_EQ(StatusAt(900000), "Connecting...");
    EXPECT_EQ(StatusAt(1200000), "Connecting");
    EXPECT_EQ(StatusAt(7000000), "Connecting...");
    Frames(1);  // past the limit now
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "Failed to connect.");
    Connect();
    EXPECT_EQ(StatusAt(7000001), "Failed to connect.");
    EXPECT_LT(Var("c_msocket"), 0);
    Watched().clear();
    Frames(1);
    EXPECT_FALSE(TextCalls("[Connect]").empty());
}

TEST_F(TextyJoinTab, CancelEndsTheAttemptAndAnImmediateRefusalShows) {
    Connect();
    Frames(1);
    ClickText("[Cancel]");
    EXPECT_LT(Var("c_msocket"), 0);
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "");
    Type("Port: ", "65536");
    ClickText("[Connect]");
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "Ports go from 1 to 65535.");
    EXPECT_LT(Var("c_msocket"), 0);
}

TEST_F(TextyJoinTab, ReenteringTheTabKeepsAPendingAttempt) {
    clock.Advance(8000000);  // the game has run past the time limit before the attempt
    Frames(1);
    Connect();
    EXPECT_EQ(StatusAt(1000000), "Connecting...");
    ClickText("[Back]");
    EXPECT_EQ(Var("texty_tab"), -1);
    EXPECT_GE(Var("c_msocket"), 0);  // [Back] leaves the attempt running
    OpenTab(0);
    EXPECT_EQ(StatusAt(2000000), "Connecting..");
    EXPECT_GE(Var("c_msocket"), 0);
}

}  // namespace
}  // namespace game_test
