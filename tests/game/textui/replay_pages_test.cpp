// The replay browser and the playback strip: the stored replays listed once per visit with
// their durations, paged below the tab row, a foreign replay answered with its reason; the
// strip's times, speeds and machine buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/netplay/replay_fixture.h"
#include "tests/game/textui/pages_fixture.h"

namespace game_test {
namespace {

// The value of texty_tab for the replay browser; -1 means that no tab is open.
constexpr int kReplayTab = 2;

class TextyReplayPages : public TextyPagesTest {
protected:
    // Var gives a real. Going through int64_t keeps the low 32 bits even of a negative id, where a
    // direct cast from a negative real to uint32_t would be undefined.
    uint32_t GameId() { return uint32_t(int64_t(Var("game_id"))); }
    // Matches a whole text, so a caption such as "old (0:01)" checks the name and the duration
    // together.
    bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(TextyReplayPages, TheBrowserListsPlayableAndForeignReplaysAndPagesThem) {
    StartPages();
    // 2715 frames at 30 a second are 90.5 seconds, and the caption shows them as 1:31.
    WriteSaved("duel.replay", ReplayBytes(GameId(), 1111, 2715, {0}));
    // The literal is read as a C string and ends at its own \0, so the file holds seven characters
    // and then the 40 zero bytes. It must not count as an item.
    WriteSaved("bad.replay", "\x01replay\0" + std::string(40, '\0'));
    OpenTab(kReplayTab);
    std::vector<std::string> texts = Texts();  // the tab host's first frame of the visit
    texts = Texts();
    EXPECT_TRUE(Drawn(texts, "duel (1:31)"));
    EXPECT_EQ(Var("texty_replay_items"), 1);
    EXPECT_EQ(Var("mode"), 0) << "the list's last open replay is reset";
    EXPECT_EQ(Var("replay_in"), 0);

    // Another version: listed, answered with the reason, never opened.
    WriteSaved("old.replay", ReplayBytes(GameId(), 1110, 30, {0}));
    WriteSaved("zed.replay", ReplayBytes(GameId(), 1111, 60, {0}));
    // The list is made once per visit, so the new files show only after a frame without the tab
    // and a fresh opening.
    OpenTab(-1);
    Frames(1);
    OpenTab(kReplayTab);
    Frames(1);
    texts = Texts();
    ASSERT_TRUE(Drawn(texts, "old (0:01)"));
    EXPECT_FALSE(Drawn(texts, "bad (0:00)"));
    EXPECT_FALSE(Drawn(texts, "Page 1/2"));
    ClickText("old (0:01)");
    EXPECT_EQ(gm::Get(Dp(), "ui_error").Str(), "Version mismatch.");
    EXPECT_EQ(Var("mode"), 0);
    EXPECT_EQ(Var("replay_in"), 0);
    EXPECT_FALSE(Shows("Version mismatch.").empty());

    // Room for two rows: the third replay goes to a second page.
    // The rows stand one pitch apart from the first row's top on: one replay more than fits.
    std::vector<double> ys;
    // Each caption is looked up in a frame of its own, and at(0) throws if it was not drawn. The
    // heights are sorted below, so the test does not depend on the order of the list.
    for (const char* caption : {"duel (1:31)", "old (0:01)", "zed (0:02)"})
        ys.push_back(Shows(caption).at(0).args[1]);
    std::sort(ys.begin(), ys.end());
    const double top = ys[0], step = ys[1] - ys[0];
    ASSERT_GT(step, 0);
    // Whole rows between the first row's top and the bottom edge: with a top of 40, a pitch of 20
    // and a height of 240 that is 10.
    const int perPage = int((Var("game_height") - top) / step);
    ASSERT_GE(perPage, 3);
    // Adds perPage - 2 files to the three playable ones, which makes perPage + 1. With 10 rows,
    // more3 to more10 are 8 files and the total is 11, so exactly one goes to the second page.
    for (int k = 3; k <= perPage; ++k)
        WriteSaved("more" + std::to_string(k) + ".replay", ReplayBytes(GameId(), 1111, 0, {0}));
    OpenTab(-1);
    Frames(1);
    OpenTab(kReplayTab);
    Frames(1);
    texts = Texts();
    EXPECT_TRUE(Drawn(texts, "Page 1/2"));
    ClickText("<");
    EXPECT_EQ(Var("texty_replay_page"), 0) << "\"<\" is inactive on the first page";
    ClickText(">");
    EXPECT_EQ(Var("texty_replay_page"), 1);
    texts = Texts();
    EXPECT_TRUE(Drawn(texts, "Page 2/2"));
    int captions = 0;
    // Every duration here is under two minutes, so these two beginnings find each replay's caption
    // and leave out the paging texts.
    for (const std::string& text : texts)
        captions +=
            text.find(" (0:") != std::string::npos || text.find(" (1:") != std::string::npos;
    EXPECT_EQ(captions, 1);

    // Not one row fits: no paging row and no replay.
    gm::Set(Dp(), "game_height", 0);
    texts = Texts();
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("Page"), std::string::npos) << text;
    EXPECT_FALSE(Drawn(texts, "duel (1:31)"));
}

// The overlay script is run directly rather than through frames, so the pointer and click values
// set by the test are the ones it reads.
TEST_F(TextyReplayPages, TheStripShowsTimesSetsSpeedsAndFollowsMachines) {
    StartPages();
    gm::Set(Dp(), "framerate", 30);
    gm::Set(Dp(), "frequency", 5);
    // At 30 frames a second, 1950 frames are 65 seconds (1:05) and 6000 are 200 seconds (3:20).
    gm::Set(Dp(), "replay_in_pos", 1950);
    gm::Set(Dp(), "replay_in_frames", 6000);
    gm::Set(Dp(), "players", 3);
    Run(res::script::dp_player_set_remote, {0, -1, "PC1", 0});
    // The empty slot still gets its button: PC2 stands in the expected texts between the two
    // remote players.
    Run(res::script::dp_player_set_empty, {1});
    Run(res::script::dp_player_set_remote, {2, -1, "PC3", 0});
    gm::Set(Dp(), "room_speed", 150);
    // Draws the strip once with the given pointer and click, and returns the script's answer with
    // the draw_text calls of that run alone.
    auto strip = [&](double mouseX, double mouseY, bool click) {
        gm::Set(Dp(), "ui_mouse_x", mouseX);
        gm::Set(Dp(), "ui_mouse_y", mouseY);
        gm::Set(Dp(), "ui_clicked", click ? 1 : 0);
        Watched().clear();
        const double drawn = Run(res::script::dp_texty_replay_overlay).Real();
        std::vector<SDrawCall> calls;
        for (const SDrawCall& call : Watched())
            if (call.name == "draw_text" && call.texts.size() == 3) calls.push_back(call);
        return std::make_pair(drawn, calls);
    };
    // A pointer on the bottom edge brings the strip up; at height 0, as in the last check, it is
    // not drawn.
    const double bottom = Var("game_height");
    auto [drawn, calls] = strip(0, bottom, false);
    EXPECT_EQ(drawn, 1);
    std::vector<std::string> texts;
    for (const SDrawCall& call : calls)
        texts.push_back(call.texts[2]);
    const std::vector<std::string> expected = {"1:05", "/",  "3:20", "1/4x", "1/2x", "1x",
                                               "2x",   "4x", "PC3",  "PC2",  "PC1"};
    EXPECT_EQ(texts, expected);
    // Finds the label in a draw without a click, then draws again with a click one unit inside the
    // text's corner.
    auto click = [&](const std::string& label) {
        for (const SDrawCall& call : strip(0, bottom, false).second)
            if (call.texts[2] == label) {
                strip(call.args[0] + 1, call.args[1] + 1, true);
                return;
            }
        ADD_FAILURE() << "no " << label;
    };
    click("2x");
    EXPECT_EQ(Var("room_speed"), 300);
    click("1/4x");
    // Speeds count from the normal 30 * 5 = 150 and not from the 300 just set: a quarter is 37.5,
    // stored as 38.
    EXPECT_EQ(Var("room_speed"), 38);
    click("PC3");
    EXPECT_EQ(At("p_follow", 0), 0);
    EXPECT_EQ(At("p_follow", 2), 1);

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so the hours appear as a third part.
    gm::Set(Dp(), "replay_in_frames", 3725 * 30);
    gm::Set(Dp(), "replay_in_pos", 3725 * 30);
    const auto later = strip(0, bottom, false).second;
    ASSERT_GE(later.size(), 3u);
    EXPECT_EQ(later[0].texts[2], "1:02:05");
    EXPECT_EQ(later[2].texts[2], "1:02:05");

    // A click above the strip pauses and draws nothing.
    gm::Set(Dp(), "replay_in_paused", 0);
    EXPECT_EQ(strip(0, 0, true).first, 0);
    EXPECT_EQ(Var("replay_in_paused"), 1);
}

}  // namespace
}  // namespace game_test
