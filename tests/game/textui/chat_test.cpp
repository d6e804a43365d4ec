// The chat overlay turned on over a game: the store of ten lines, the fade by age, the
// players' texts taken in, and the typed line when no player is followed.
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

constexpr double kWhite = 16777215;

// A player 2 beyond the colours (maxplayers 2) sends a text with a "#" and a line break.
VMValue* ThirdPlayerTalks(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                          VMValue** args) {
    const bool third = gm::ArgReal(argc, args, 0) == 2;
    return gm::Return(result, third ? gm::Value("a#b\r\nc") : gm::Value(""));
}

class TextyChat : public TextyTest {
protected:
    void StartChat(const std::function<void()>& before = {}) {
        StartWithPage({}, before);
        gm::Set(Dp(), "texty_chat_ingame", 1);
        gm::Set(Dp(), "ingame", 1);
        Watch({"draw_text"});
    }
    void Add(const char* text, double seconds = 0) {
        Run(res::script::dp_texty_chat_add, {text, -1, seconds});
    }
};

TEST_F(TextyChat, TheStoreKeepsTenLinesNewestFirst) {
    StartChat();
    for (int k = 1; k <= 11; ++k)
        Run(res::script::dp_texty_chat_add, {"line " + std::to_string(k)});
    EXPECT_EQ(Var("texty_chat_lines"), 10);
    EXPECT_EQ(gm::Get(Dp(), "texty_chat_line_text", 0).Str(), "line 11");
    EXPECT_EQ(gm::Get(Dp(), "texty_chat_line_text", 9).Str(), "line 2");
    EXPECT_EQ(At("texty_chat_line_color", 0), -1);
    EXPECT_EQ(Var("i"), 0);
}

TEST_F(TextyChat, LinesFadeFromFourToSevenSecondsAndAnExpiredOneHidesTheOlder) {
    StartChat();
    Add("fresh");
    Add("half", -5.5);
    Frames(1);
    // One line step ("Q" of the small font, 8) per line above the input line's place.
    const auto half = TextCalls("half"), fresh = TextCalls("fresh");
    ASSERT_EQ(half.size(), 1u);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(half[0].args[0], 10);
    EXPECT_EQ(half[0].args[1], 214);
    EXPECT_EQ(fresh[0].args[1], 206);
    EXPECT_NEAR(half[0].alpha, 0.5, 0.02);
    EXPECT_NEAR(fresh[0].alpha, 1, 1.0 / 255);
    EXPECT_EQ(half[0].colour, kWhite);
    Add("gone", -7.5);
    Watched().clear();
    Frames(1);
    EXPECT_TRUE(Watched().empty());
    EXPECT_NEAR(CallReal("draw_get_alpha"), 1, 1.0 / 255);
}

TEST_F(TextyChat, TextsBeyondThePlayerColoursAndNoFollowedPlayerFallBackToTheDefault) {
    StartChat([this] { ReplaceScript("dp_text_get", ThirdPlayerTalks); });
    gm::Set(Dp(), "players", 3);
    gm::Set(Dp(), "chatting", 1);
    gm::Set(Dp(), "keyboard_string", "hi#");
    Frames(1);
    gm::Set(Dp(), "players", 0);
    EXPECT_EQ(Var("texty_chat_lines"), 1);
    EXPECT_EQ(gm::Get(Dp(), "texty_chat_line_text", 0).Str(), "< a\\#bc");
    EXPECT_EQ(At("texty_chat_line_color", 0), -1);
    // The typed line, in the interface's white, with its "#" escaped.
    const auto typed = TextCalls("> hi\\#");
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].colour, kWhite);
    EXPECT_EQ(typed[0].args[1], 222);
    EXPECT_EQ(Var("texty_chat_open"), 1);
}

}  // namespace
}  // namespace game_test
