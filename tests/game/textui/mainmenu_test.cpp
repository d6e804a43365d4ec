// The netplay main menu page: the game's own menu script or a placed menu with
// its information line, and the entries acting by their ids.
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

class TextyMainMenu : public TextyTest {
protected:
    void SetUp() override {
        StartWithPage({}, [this] {
            StubScript("dp_texty_tabs");
            StubScript("dp_quickplay");
        });
        Watch({"draw_text"});
    }
    int Calls(const char* script) const {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script;
        return n;
    }
    void ClickAt(double x, double y) {
        PointAt(x, y);
        Frames(1);
        Press();
        Release();
    }
};

TEST_F(TextyMainMenu, TheGamesMenuOpensTheHostTabAndStartsASingleGame) {
    Frames(1);
    EXPECT_EQ(TextCalls("HOST").size(), 2u);
    ClickAt(130, 124);  // HOST
    EXPECT_EQ(Var("texty_tab"), 1);
    EXPECT_EQ(Var("texty_tabloaded"), 0);
    Frames(1);
    EXPECT_GE(Calls("dp_texty_tabs"), 1);
    gm::Set(Dp(), "texty_tab", -1);
    ClickAt(114, 84);  // SINGLE
    ASSERT_EQ(Calls("dp_quickplay"), 1);
    EXPECT_EQ(StubCalls().back().arguments, std::vector<double>{0});
    ClickAt(98, 144);  // CONTROLS
    EXPECT_EQ(Var("texty_override"), -2);
}

TEST_F(TextyMainMenu, ANegativeMenuDrawsNothingAndTakesNoClick) {
    gm::Set(Dp(), "texty_mainmenu", -1);
    Watched().clear();
    ClickAt(130, 124);
    EXPECT_TRUE(Watched().empty());
    EXPECT_EQ(Var("texty_tab"), -1);
}

TEST_F(TextyMainMenu, ALayoutCodePlacesTheMenuAndTheInformationLine) {
    struct SCase {
        const char* code;
        std::pair<double, double> single, info;  // info x -1: no line
    };
    // The small font: 8 pixels a character, 8 high; entries 8 apart in a row, 4
    // in a column.
    const SCase cases[] = {{"TLH", {10, 10}, {10, 222}},
                           {"BCV", {136, 174}, {10, 10}},
                           {"bcv", {136, 174}, {10, 10}},
                           {"mrh", {-1, 0}, {10, 222}},
                           {"TLHX", {10, 10}, {-1, 0}}};
    for (const SCase& c : cases) {
        gm::Set(Dp(), "texty_mainmenu", c.code);
        Watched().clear();
        Frames(1);
        const auto single = TextCalls("SINGLE"), info = TextCalls("v1111");
        ASSERT_EQ(single.size(), 1u) << c.code;
        if (c.single.first >= 0) {
            EXPECT_EQ(single[0].args[0], c.single.first) << c.code;
            EXPECT_EQ(single[0].args[1], c.single.second) << c.code;
        }
        ASSERT_EQ(info.size(), c.info.first < 0 ? 0u : 1u) << c.code;
        if (c.info.first < 0) continue;
        EXPECT_EQ(info[0].args[0], c.info.first) << c.code;
        EXPECT_EQ(info[0].args[1], c.info.second) << c.code;
        EXPECT_NEAR(info[0].alpha, 0.5, 1.0 / 255) << c.code;
    }
    // The row at the right: its last entry ends at the right margin, its middle
    // at mid-height.
    gm::Set(Dp(), "texty_mainmenu", "mrh");
    Watched().clear();
    Frames(1);
    const auto replay = TextCalls("REPLAY");
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(replay[0].args[0] + 48, 310);
    EXPECT_EQ(replay[0].args[1], 116);
}

}  // namespace
}  // namespace game_test
