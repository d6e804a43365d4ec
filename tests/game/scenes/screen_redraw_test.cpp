// The frame overlay: the message lines centred without clamping and counted down only in
// drawn level frames, and the pause screen's level line.
#include <algorithm>
#include <string>

#include "game/shared/text_outline.h"
#include "tests/game/scenes/overlay_room.h"

namespace game_test {
namespace {

constexpr int kStart = 0;

class ScreenRedraw : public OverlayRoom {
protected:
    // Its pause presses come in frames one after another: the stand-in's.
    ScreenRedraw() { controller = EController::kStandIn; }
    // The message lines drawn since the recording began, as "x y text", each checked to lie
    // over its outline: the copies drawn just before it, around its place.
    std::vector<std::string> MessageLines() {
        const std::vector<SBuiltinCall>& drawn = Recorded();
        std::vector<std::string> lines;
        for (size_t k = 0; k < drawn.size(); ++k) {
            const double y = drawn[k].args[1];
            if (drawn[k].name != "draw_text" || (y != 216 && y != 224)) continue;
            if (k < size_t(gm::kTextOutlineCopies) || drawn[k - 1].args[0] != drawn[k].args[0] + 1)
                continue;  // a copy of the outline, not the line
            for (int c = 0; c < gm::kTextOutlineCopies; ++c) {
                const SBuiltinCall& copy = drawn[k - size_t(gm::kTextOutlineCopies - c)];
                EXPECT_EQ(copy.texts[2], drawn[k].texts[2]);
                EXPECT_EQ(copy.args[0] - drawn[k].args[0], gm::kTextOutline[c][0]);
                EXPECT_EQ(copy.args[1] - y, gm::kTextOutline[c][1]);
            }
            lines.push_back(std::to_string(int(drawn[k].args[0])) + " " + std::to_string(int(y)) +
                            " " + drawn[k].texts[2]);
        }
        return lines;
    }
    void ShowMessage(const std::string& text, double frames) {
        gm::SetGlobal("message", text);
        gm::SetGlobal("message2", "");
        SetGlobal("messageTimer", frames);
    }
};

TEST_F(ScreenRedraw, AMessageIsCentredByItsLengthWithoutClamping) {
    EnterWithPlayer();
    Record({"draw_text"});
    const std::string forty(40, 'A'), fortyOne(41, 'B');
    struct SCase {
        const std::string& text;
        const char* line;
    } cases[] = {{forty, "0 216 "}, {fortyOne, "-4 216 "}};
    for (const SCase& c : cases) {
        Recorded().clear();
        ShowMessage(c.text, 1);
        Frames(1);
        const std::vector<std::string> lines = MessageLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.line + c.text);
        EXPECT_EQ(lines[1], "160 224 ");
    }
}

TEST_F(ScreenRedraw, AMessageLastsItsFramesAndThePauseKeepsTheCount) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    EnterWithPlayer();
    Record({"draw_text"});
    ShowMessage("HELLO", 3);
    Frames(1);
    EXPECT_EQ(MessageLines().size(), 2u);
    EXPECT_EQ(GetGlobalReal("messageTimer"), 2);

    Press(0, kStart);
    ASSERT_EQ(GetReal(Screen(), "paused"), 1);
    Recorded().clear();
    Frames(3);
    EXPECT_TRUE(MessageLines().empty());
    EXPECT_EQ(GetGlobalReal("messageTimer"), 2);
    Recorded().clear();
    Press(0, kStart);  // the frame that resumes draws the level again
    ASSERT_EQ(GetReal(Screen(), "paused"), 0);
    EXPECT_EQ(MessageLines().size(), 2u);
    EXPECT_EQ(GetGlobalReal("messageTimer"), 1);

    Recorded().clear();
    Frames(3);
    EXPECT_EQ(MessageLines().size(), 2u);  // the third frame, then none
    EXPECT_EQ(GetGlobalReal("messageTimer"), 0);
}

bool Drawn(const std::vector<std::string>& texts, const char* text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ScreenRedraw, ThePauseScreenNamesTheTutorialAndNumberedLevels) {
    EnterWithPlayer();
    Set(Screen(), "paused", 1);
    Record({"draw_text"});
    struct SCase {
        double level;
        const char* line;
    } cases[] = {{0, "40 80 TUTORIAL CAVE"}, {3, "40 80 LEVEL 3"}};
    for (const SCase& c : cases) {
        Recorded().clear();
        SetGlobal("currLevel", c.level);
        Frames(1);
        EXPECT_TRUE(Drawn(Texts(), c.line)) << c.line;
        EXPECT_TRUE(Drawn(Texts(), "112 200 PAUSED"));
    }
}

// The level's clock runs on its own; the pause screen reads it against the run's.
TEST_F(ScreenRedraw, ThePauseScreenShowsTheRunningLevelTime) {
    StubScript("scrPlayersAlive", [](const SStubCall&) { return 1; });
    EnterWithPlayer();
    // The run's start sets this; the test room is entered without it.
    SetGlobal("gameStart", 1);
    Frames(30 * 4 + 2);
    Press(0, kStart);
    ASSERT_EQ(GetReal(Screen(), "paused"), 1);
    Record({"draw_text"});
    Frames(1);
    const std::vector<std::string> texts = Texts();
    const auto stats = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("40 88 Depth: ", 0) == 0;
    });
    ASSERT_NE(stats, texts.end());
    EXPECT_NE(stats->find("#Time: 0:04 / 0:04#"), std::string::npos) << *stats;
}

TEST_F(ScreenRedraw, ThePauseScreenNamesALoadedLevelAndItsAuthor) {
    EnterWithPlayer(res::room::rLoadLevel);
    SetGlobal("currLevel", 2);
    gm::SetGlobal("levelName", "Cave");
    gm::SetGlobal("author", "Me");
    Set(Screen(), "paused", 1);
    Record({"draw_text"});
    Frames(1);
    EXPECT_TRUE(Drawn(Texts(), "40 80 LEVEL: Cave BY Me"));
}

}  // namespace
}  // namespace game_test
