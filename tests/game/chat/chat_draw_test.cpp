// The chat overlay: fading by display time, wrapped lines, the input row and the text pump.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

struct SDrawn {
    double x, y;
    std::string text;
    double alpha;
};
std::vector<SDrawn> g_drawn;
constexpr double kAlphaStep = 1.0 / 255;  // the drawing alpha is kept in eight bits

// Stands in for the bitmap text and keeps the alpha it would have drawn with.
VMValue* RecordText(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    g_drawn.push_back({gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
                       gm::Arg(argc, args, 2).Str(),
                       gm::Call(self, self, "draw_get_alpha").Real()});
    return result;
}

class ChatDraw : public ChatRoom {
protected:
    void SetUp() override {
        g_drawn.clear();
        ReplaceScript("ftx_draw", RecordText);
        StartChat(2, 0);
    }
    void Draw() {
        g_drawn.clear();
        Run("scrChatDraw", self_, {4, 236, -1});
    }
    void Typing(bool on) { gm::SetOn(res::object::dp, "chatting", on ? 1 : 0); }
};

TEST_F(ChatDraw, LinesFadeOverTheirLastThirtyFrames) {
    for (const char* text : {"old", "middle", "new"})
        Run("scrChatAdd", self_, {text, 100});
    const double left[] = {30, 15, 0};
    for (int i = 0; i < 3; ++i)
        gm::SetGlobal("chatTime", left[i], i);
    Draw();
    ASSERT_EQ(g_drawn.size(), 2u);
    EXPECT_EQ(g_drawn[0].text, "new");
    EXPECT_DOUBLE_EQ(g_drawn[0].alpha, 1);
    EXPECT_EQ(g_drawn[0].y, 218);
    EXPECT_NEAR(g_drawn[1].alpha, 0.5, kAlphaStep);
    EXPECT_EQ(g_drawn[1].y, 208);
    EXPECT_EQ(gm::GlobalReal("chatTime", 2), -1);
    EXPECT_EQ(CallReal("draw_get_alpha"), 1);
    // The log opacity scales the fade; typing shows every line at full opacity.
    gm::SetGlobal("chatOpacity", 0.5);
    gm::SetGlobal("chatTime", 30, 0);
    Draw();
    ASSERT_FALSE(g_drawn.empty());
    EXPECT_NEAR(g_drawn[0].alpha, 0.5, kAlphaStep);
    Typing(true);
    Draw();
    ASSERT_EQ(g_drawn.size(), 4u);  // the input row and all three lines
    for (size_t k = 1; k < 4; ++k)
        EXPECT_DOUBLE_EQ(g_drawn[k].alpha, 1) << k;
}

TEST_F(ChatDraw, LongLinesTakeTwoRowsAndTheInputShowsItsLast39Characters) {
    const std::string forty(40, 'a');
    Run("scrChatAdd", self_, {std::string(39, 'b'), 100});
    Run("scrChatAdd", self_, {forty, 100});
    Draw();
    ASSERT_EQ(g_drawn.size(), 2u);
    EXPECT_EQ(g_drawn[0].text, std::string(39, 'a') + "#a");
    EXPECT_EQ(g_drawn[0].y, 210);  // the first half 18 above the input row
    EXPECT_EQ(g_drawn[1].y, 200);
    Typing(true);
    std::string typed;
    for (int k = 0; k < 50; ++k)
        typed += char('a' + k % 26);
    gm::Set(self_, "keyboard_string", typed);
    Draw();
    ASSERT_FALSE(g_drawn.empty());
    EXPECT_EQ(g_drawn[0].text, typed.substr(11));
    EXPECT_EQ(g_drawn[0].y, 228);
    gm::Set(self_, "keyboard_string", "a#b");
    gm::SetGlobal("dp_chatqlen", 1);
    Draw();
    EXPECT_EQ(g_drawn[0].text, "@a\\#b");
}

TEST_F(ChatDraw, PumpHandsEachPlayersTextToTheChatInPlayerOrder) {
    gm::SetOn(res::object::dp, "p_text", "first", 0);
    gm::SetOn(res::object::dp, "p_text", "/nosuch", 1);
    Draw();
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Log()[1], "first");
    EXPECT_EQ(Log()[0], "\"nosuch\" is not a known command.");
    EXPECT_EQ(gm::GlobalReal("chatColor", 0), LightOf(1));
    // Empty texts and slots without text deliver nothing.
    gm::SetOn(res::object::dp, "p_text", "", 0);
    gm::SetOn(res::object::dp, "p_text", 0, 1);
    Draw();
    EXPECT_EQ(Lines(), 2);
}

}  // namespace
}  // namespace game_test
