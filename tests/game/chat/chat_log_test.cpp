// The chat log, the routing of chat texts, and the parser's context, gates and replies.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

class ChatLog : public ChatRoom {};

TEST_F(ChatLog, KeepsTenLinesNewestFirstAndEscapesHashes) {
    StartChat();
    for (int k = 1; k <= 11; ++k)
        Run("scrChatAdd", self_, {"line " + std::to_string(k), 100 + k});
    ASSERT_EQ(Lines(), 10);
    EXPECT_EQ(Log().front(), "line 11");
    EXPECT_EQ(Log().back(), "line 2");
    EXPECT_EQ(gm::GlobalReal("chatColor", 0), 111);
    // A newer line does not renew the others' display time.
    gm::SetGlobal("chatTime", 7, 0);
    Run("scrChatAdd", self_, {"a#b", 5});
    EXPECT_EQ(Newest(), "a\\#b");
    EXPECT_EQ(gm::GlobalReal("chatTime", 0), 150);
    EXPECT_EQ(gm::GlobalReal("chatTime", 1), 7);
    // Colours not above 0 add nothing.
    for (double colour : {0.0, -3.0})
        Run("scrChatAdd", self_, {"muted", colour});
    EXPECT_EQ(Newest(), "a\\#b");
    // A chat line takes its player's own colour; "/" only in first place makes a command.
    Send("hi / there", 1);
    EXPECT_EQ(Newest(), "hi / there");
    EXPECT_EQ(NewestColour(), kColours[1]);
}

TEST_F(ChatLog, CommandsReachTheParserWithoutTheirSlash) {
    StartChat();
    Send("/");
    EXPECT_EQ(Lines(), 0);
    Send("/ life 3");  // a leading space makes the word empty
    EXPECT_EQ(Lines(), 0);
    Send("//x");
    EXPECT_EQ(Newest(), "\"/x\" is not a known command.");
    EXPECT_EQ(NewestColour(), LightOf(0));
    Send("/NoSuch thing");
    EXPECT_EQ(Newest(), "\"nosuch\" is not a known command.");
    // The context stays on the running instance, the word as typed and lower-cased.
    Send("/LIFE 3");
    EXPECT_EQ(gm::Get(self_, "chatCommand").Str(), "LIFE");
    EXPECT_EQ(gm::Get(self_, "cmd").Str(), "life");
    EXPECT_EQ(gm::Get(self_, "chatArgs").Str(), "3");
    EXPECT_EQ(gm::GlobalReal("plife", 1), 3);
    EXPECT_EQ(Newest(), "Set life to 3");
}

TEST_F(ChatLog, CheatGateRefusesOnlyOnTheIssuersMachine) {
    StartChat(2, 0, false);
    const double life = gm::GlobalReal("plife", 2);
    Send("/life 3", 1);  // this machine is player 0's
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(gm::GlobalReal("plife", 2), life);
    SetLocal(1);  // the issuer's machine runs the same command
    Send("/life 3", 1);
    EXPECT_EQ(Log(), std::vector<std::string>{"\"life\" requires /cheats to be enabled."});
    EXPECT_EQ(NewestColour(), LightOf(1));
    EXPECT_EQ(gm::GlobalReal("plife", 2), life);
    // Showing a counter needs no cheats; the favour does.
    Send("/bombs", 1);
    EXPECT_EQ(Newest(), "Currently at 4bombs");
    Send("/favor", 1);
    EXPECT_EQ(Newest(), "\"favor\" requires /cheats to be enabled.");
    // Muted: no reply at all, even the unknown-command one, while effects still happen.
    SetCheats(true);
    gm::SetGlobal("chatDismiss", 1);
    const int before = Lines();
    Send("/nosuch", 1);
    Send("/life 1", 1);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(gm::GlobalReal("plife", 2), 1);
}

TEST_F(ChatLog, PlayerValueRepliesAndChanges) {
    StartChat();
    struct {
        const char* sent;
        double bombs, ropes, life;
        const char* reply;
    } cases[] = {
        {"/life 2.7", 4, 4, 2, "Set life to 2"}, {"/life", 4, 4, 2, "Currently at 2lives"},
        {"/lives 1", 4, 4, 1, "Set life to 1"},  {"/life", 4, 4, 1, "Currently at 1life"},
        {"/bombs 1", 1, 4, 1, "Set bombs to 1"}, {"/bombs", 1, 4, 1, "Currently at 1bomb"},
        {"/rope 1", 1, 1, 1, "Set ropes to 1"},  {"/ropes", 1, 1, 1, "Currently at 1 rope"},
        {"/ropes x", 1, 0, 1, "Set ropes to 0"}, {"/rope", 1, 0, 1, "Currently at 0 ropes"},
        {"/die", 1, 0, 0, "P1 suicided."},
    };
    for (const auto& c : cases) {
        Send(c.sent);
        EXPECT_EQ(Newest(), c.reply) << c.sent;
        EXPECT_EQ(gm::GlobalReal("bombs", 1), c.bombs) << c.sent;
        EXPECT_EQ(gm::GlobalReal("rope", 1), c.ropes) << c.sent;
        EXPECT_EQ(gm::GlobalReal("plife", 1), c.life) << c.sent;
    }
    // A dead player's suicide does nothing.
    const int lines = Lines();
    Send("/suicide");
    EXPECT_EQ(Lines(), lines);
    Send("/kali 12.5");
    EXPECT_EQ(Newest(), "Set favor to 12.50");
    Send("/favor");
    EXPECT_EQ(Newest(), "Current favor is 12.50");
}

TEST_F(ChatLog, ProtectReachesEveryPlayerAndTimeOnlyTheLocalMachine) {
    StartChat(2, 0);
    CObjectInstance* one = Player(100, 100);
    CObjectInstance* two = Player(200, 100);
    Send("/inv 90", 1);
    EXPECT_EQ(gm::GetReal(one, "invincible"), 90);
    EXPECT_EQ(gm::GetReal(two, "invincible"), 90);
    EXPECT_EQ(Newest(), "Protecting for 90.");
    const int lines = Lines();
    Send("/time", 1);
    EXPECT_EQ(Lines(), lines);
    Send("/t", 0);  // two players: the total and both players' times
    EXPECT_EQ(Lines(), lines + 3);
    EXPECT_EQ(Log()[2].rfind("Total time: ", 0), 0u);
    EXPECT_EQ(Log()[0].rfind("P2 time: ", 0), 0u);
}

TEST_F(ChatLog, ColourAndDamselLooks) {
    StartChat(2, 0);
    Send("/color #f00", 1);  // a remote player's colour changes; its reply stays on its machine
    EXPECT_EQ(gm::GlobalReal("dp_color", 1), 255);
    EXPECT_EQ(gm::GlobalReal("useColor", 1), 1);
    EXPECT_EQ(Lines(), 0);
    Send("/color #00f", 0);
    EXPECT_EQ(Newest(), "Color set to \\#00f.");
    EXPECT_EQ(NewestColour(), 16711680);
    Send("/color nosuchcolour", 0);
    EXPECT_EQ(Newest(), "Not a known color.");
    Send("/color", 0);
    EXPECT_EQ(Newest(), "Custom color disabled.");
    EXPECT_EQ(gm::GlobalReal("useColor", 0), 0);
    Send("/dcolor", 1);
    EXPECT_EQ(gm::GlobalReal("damselColor"), -1);
    Send("/dstyle Lady", 1);  // no damsel: the style waits for the next one, the reply is public
    EXPECT_EQ(gm::Global("damselStyle").Str(), "Lady");
    EXPECT_EQ(Newest(), "Damsel style set.");
    EXPECT_EQ(InstanceCount(res::object::oLadder), 0);
}

}  // namespace
}  // namespace game_test
