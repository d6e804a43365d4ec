// Command queues: building and editing them from the chat, running them muted or not, the
// automatic run at the start of a level, and the nesting limit.
#include <string>

#include "game/resource_index.h"
#include "tests/game/chat/chat_room.h"

namespace game_test {
namespace {

class ChatQueues : public ChatRoom {};

TEST_F(ChatQueues, AutoRunThreeStepsIntoTheNextLevel) {
    StartChat();
    for (const char* line : {"/qadd warmup", "/qc warmup spawn rock", "/qauto warmup"})
        Send(line);
    Send("/qa warmup");
    EXPECT_EQ(Newest(), "Auto-execution of warmup disabled.");
    Send("/qauto warmup");
    EXPECT_EQ(Newest(), "Auto-execution of warmup enabled.");
    GoTo(res::room::rLevel);
    Player(160, 160);
    Create(res::object::oGame, 0, 0);
    Frames(2);
    EXPECT_EQ(InstanceCount(res::object::oRock), 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oRock), 1);
    EXPECT_EQ(Newest(), "Executed warmup[1]");
    EXPECT_EQ(NewestColour(), LightOf(0));
}

TEST_F(ChatQueues, EditingReportsBoundsAndParameters) {
    StartChat();
    Send("/qadd q");
    for (const char* line : {"/qc q a", "/qpush q b", "/qc q c"})
        Send(line);
    EXPECT_EQ(Newest(), "Added a command to q[3]");
    struct {
        const char* sent;
        const char* reply;
    } cases[] = {
        {"/qset q 5 text", "5 is out of bounds for q[3]"},
        {"/qset q 4 d", "Changed line 4 in q[4]"},
        {"/qdel q 0", "0 is out of bounds for q[4]"},
        {"/qdel q x", "0 is out of bounds for q[4]"},
        {"/qd q 4", "Removed a command from q[3] at 4"},
        {"/qins q 1 first", "Added line 1 in q[4]"},
        {"/qset q 2", "qset takes three parameters."},
        {"/QS q2", "qs takes three parameters."},
        {"/qcmd q", "qcmd takes two parameters."},
        {"/qset nosuch 1 x", "No queue named nosuch"},
        {"/qadd q", "Queue q already exists."},
        {"/qadd", "Queue name can not be empty."},
        {"/qrun", "Not enough arguments for qrun."},
        {"/qpop q", "Removed a line from q[3]"},
    };
    for (const auto& c : cases) {
        Send(c.sent);
        EXPECT_EQ(Newest(), c.reply) << c.sent;
    }
    Send("/qv q");
    EXPECT_EQ(Log()[3], "1: first");
    EXPECT_EQ(Log()[1], "3: b");
    EXPECT_EQ(Newest(), "Shown q[3]@1");
    Send("/qv q 3");
    EXPECT_EQ(Newest(), "Shown q 3[3]@3");
    Send("/qadd r");
    Send("/qz q");
    EXPECT_EQ(Newest(), "Removed queue q");
    Send("/qshow");
    EXPECT_EQ(Newest(), "r ");
    Send("/qadd s");  // the removed slot is taken again
    EXPECT_EQ(Run("scrChatQfind", self_, {"s"}).Real(), 0);
}

TEST_F(ChatQueues, RunsMutedWithoutDebugOutputAndStopNesting) {
    StartChat();
    Player(160, 160);
    Send("/qadd q");
    Send("/qc q nosuch");
    Send("/qc q spawn rock");
    Send("/qdebug");
    EXPECT_EQ(Newest(), "Queue debug output disabled.");
    EXPECT_NE(ReadSaved("delvanix.ini").find("qdebug=\"0\""), std::string::npos);
    const int lines = Lines();
    Send("/qdebug", 1);  // another machine's switch is not this one's
    EXPECT_EQ(gm::GlobalReal("chatQdebug"), 0);
    Send("/qrun q");
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(InstanceCount(res::object::oRock), 1);
    EXPECT_EQ(gm::GlobalReal("chatDismiss"), 0);
    gm::SetGlobal("chatQdebug", 1);
    Send("/qr q");
    EXPECT_EQ(Newest(), "Executed q[2]");
    // A queue that runs itself stops 16 deep with one line; the outer runs go on.
    Send("/qadd loop");
    Send("/qc loop spawn rock");
    Send("/qc loop qrun loop");
    const int rocks = InstanceCount(res::object::oRock);
    gm::SetGlobal("chatQdebug", 0);
    gm::SetGlobal("chatLines", 0);
    Send("/qrun loop");
    EXPECT_EQ(InstanceCount(res::object::oRock), rocks + 16);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Newest(), "Queues can only run 16 deep.");
    EXPECT_EQ(gm::GlobalReal("chatDismiss"), 0);
}

// Queues whose lines run the queue again would run 2^16 or 3^16 lines before the depth limit;
// one command runs at most its budget of lines, tells of each limit once, and gives the same
// game every time, as each machine of a session runs it.
TEST_F(ChatQueues, ASelfRunningQueueEndsWithinItsBudget) {
    StartChat();
    Player(160, 160);
    for (int width : {2, 3}) {
        SCOPED_TRACE(width);
        const std::string name = "self" + std::to_string(width);
        Send("/qadd " + name);
        Send("/qc " + name + " spawn rock");
        for (int k = 0; k < width; ++k)
            Send("/qc " + name + " qrun " + name);
        gm::SetGlobal("chatQdebug", 0);
        int rocks[2] = {};
        for (int& made : rocks) {
            gm::SetGlobal("chatLines", 0);
            const int before = InstanceCount(res::object::oRock);
            Send("/qrun " + name);
            made = InstanceCount(res::object::oRock) - before;
            ASSERT_EQ(Lines(), 2);
            EXPECT_EQ(Log()[1], "Queues can only run 16 deep.");
            EXPECT_EQ(Newest(), "Queues stop after 1000 lines of one command.");
        }
        EXPECT_EQ(rocks[0], rocks[1]);
        EXPECT_GT(rocks[0], 16);
        EXPECT_LT(rocks[0], 1000);
        gm::SetGlobal("chatQdebug", 1);
    }
}

// Spawns run by one command's queues share its limit of instances.
TEST_F(ChatQueues, SpawnsInAQueueShareTheCommandsLimit) {
    StartChat();
    Player(160, 160);
    Send("/qadd many");
    Send("/qc many spawn rock 0 0 600");
    Send("/qc many spawn rock 0 0 600");
    Send("/qrun many");
    EXPECT_EQ(InstanceCount(res::object::oRock), 1000);
}

}  // namespace
}  // namespace game_test
