// The chat overlay: fading by display time, wrapped lines, the input row and the text pump;
// its text drawn as glyphs that fit the picture.
#include <string>
#include <vector>

#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"
#include "game/resource_index.h"
#include "game/shared/text_outline.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

struct SDrawn {
    double x, y;
    std::string text;
    double alpha, colour;
};
std::vector<SDrawn> g_drawn;
constexpr double kAlphaStep = 1.0 / 255;  // the drawing alpha is kept in eight bits

// Stands in for the bitmap text and keeps the alpha it would have drawn with.
VMValue* RecordText(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    g_drawn.push_back({gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
                       gm::Arg(argc, args, 2).Str(), gm::Call(self, self, "draw_get_alpha").Real(),
                       gm::Call(self, self, "draw_get_colour").Real()});
    return result;
}

class ChatDraw : public ChatRoom {
protected:
    void SetUp() override {
        g_drawn.clear();
        ReplaceScript("ftx_draw", RecordText);
        StartChat(2, 0);
    }
    // The lines drawn, each checked to stand on its outline: the same text drawn just before
    // it in black around its place, with the same alpha.
    void Draw() {
        g_drawn.clear();
        Run("scrChatDraw", self_, {4, 236, -1});
        constexpr size_t kGroup = gm::kTextOutlineCopies + 1;
        ASSERT_EQ(g_drawn.size() % kGroup, 0u);
        std::vector<SDrawn> lines;
        for (size_t k = 0; k + kGroup <= g_drawn.size(); k += kGroup) {
            const SDrawn& line = g_drawn[k + kGroup - 1];
            for (size_t c = 0; c + 1 < kGroup; ++c) {
                const SDrawn& copy = g_drawn[k + c];
                EXPECT_EQ(copy.text, line.text);
                EXPECT_EQ(copy.x - line.x, gm::kTextOutline[c][0]);
                EXPECT_EQ(copy.y - line.y, gm::kTextOutline[c][1]);
                EXPECT_EQ(copy.colour, 0) << line.text;
                EXPECT_EQ(copy.alpha, line.alpha);
            }
            lines.push_back(line);
        }
        g_drawn = lines;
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

// The chat drawn in its own font sheet onto a picture of the game's size (a unit test of the
// chat's drawing: the typed line is written by hand).
class ChatPixels : public ChatRoom {
protected:
    void SetUp() override { StartChat(2, 0); }
    // The drawn pixels of each row of the picture after the chat draws at (4, y).
    std::vector<int> InkByRow(double y) {
        const int surface = int(CallReal("surface_create", {320, 240}));
        Call("surface_set_target", {double(surface)});
        Call("draw_clear_alpha", {0, 0});
        Run("scrChatDraw", self_, {4, y, -1});
        Call("surface_reset_target");
        int w = 320, h = 240;
        const std::vector<uint32_t> pixels = Graphics_ReadTextureRegion(
            Texture_GetDeviceTexture(Surface_Get(surface)->texture), 0, 0, w, h);
        Call("surface_free", {double(surface)});
        std::vector<int> rows(size_t(h), 0);
        for (size_t k = 0; k < pixels.size(); ++k)
            rows[k / size_t(w)] += (pixels[k] >> 24) != 0;
        return rows;
    }
};

TEST_F(ChatPixels, TheInputLineAndRepliesAreGlyphsThatFitThePicture) {
    gm::SetOn(res::object::dp, "chatting", 1);
    gm::Set(self_, "keyboard_string", "Hello there, cave 42 {jg}");
    Send("/nosuch");  // answered with a reply line
    ASSERT_EQ(Lines(), 1);
    const std::vector<int> atBottom = InkByRow(236);
    const std::vector<int> higher = InkByRow(136);
    ASSERT_EQ(Lines(), 1);
    int total = 0, moved = 0, rowsInked = 0, widest = 0;
    for (size_t y = 0; y < atBottom.size(); ++y) {
        total += atBottom[y];
        rowsInked += atBottom[y] > 0;
        widest = std::max(widest, atBottom[y]);
        if (y >= 100) moved += higher[y - 100];
    }
    // The same text drawn 100 rows up loses nothing: nothing was cut at the bottom edge.
    EXPECT_EQ(total, moved);
    EXPECT_GT(total, 0);
    // Text, not boxes: rows of ink are sparse, the input row and the reply's apart.
    EXPECT_LT(widest, 200);
    EXPECT_GE(rowsInked, 10);
    // The glyphs end above row 236; their outline takes that one row, and nothing lies lower.
    for (int y = 237; y < 240; ++y)
        EXPECT_EQ(atBottom[size_t(y)], 0) << "row " << y << " is inked below the line";
}

}  // namespace
}  // namespace game_test
