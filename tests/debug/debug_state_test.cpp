// The debugger's views of a small game held in memory (two objects, a room of instances,
// globals, ds containers): instances, state, arrays, containers and their edits, watches,
// images (missing ones, and a surface and a texture read back on the software device), the game
// structure, profiler samples, the keep-alive and the announcement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/vm_array.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_watch.h"
#include "engine/debug/profiler.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/io/io_state.h"
#include "engine/loader/game_data.h"
#include "engine/object/instance_directory.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_opcodes.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_priority.h"
#include "engine/support/ds_queue.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"
#include "engine/texture/texture_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"
#include "tests/code/value_test_support.h"
#include "tests/debug/debugger_client.h"
#include "tests/object/object_fixture.h"

namespace {

// Each test starts with a logged-in client and two instances: first_ of object 3 at (10, 20) with
// hp = 7, and second_ of object 4 at (30, 40) with no variables. The replies are checked against
// these numbers, so a change in SetUp changes what many tests expect.
class DebugLinkGame : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The structure reply reads the loaded data: none here, whatever a suite before loaded.
        GameData() = SGameData{};
        MakeObject(3);
        // The zeros give object 4 a Create event: type 0, number 0. The structure test counts on
        // it being the one event in the game.
        GiveHandler(MakeObject(4), 0, 0, 0);
        first_ = Make(3, 10, 20);
        second_ = Make(4, 30, 40);
        VMValue hp = Real(7);
        ASSERT_NE(first_->variables, nullptr);
        first_->variables->SetVar(Code_Variable_Lookup("hp"), ARRAY_NO_INDEX, &hp);
        VMValue score = Real(42);
        Variable_SetGlobalVar(Code_Variable_Lookup("score"), ARRAY_NO_INDEX, &score);
        // Port 0 lets the system pick a free port, so a run does not depend on a fixed one; the
        // port picked is returned.
        port_ = Debug_OpenServer(0, kSecret);
        ASSERT_GT(port_, 0);
        client_ = std::make_unique<CDebuggerClient>(port_);
        ASSERT_TRUE(client_->Login(kSecret));
    }
    void TearDown() override {
        client_.reset();
        Debug_CloseServer();
        // A test may end with the game still paused, as the mouse test does; the flag is global
        // and would hold the next test too.
        g_RunGlobals.paused = false;
        // The containers that tests hand to the ds tables are released here, so no test deletes
        // its own.
        DS_DestroyAll();
        ObjectTest::TearDown();
    }
    std::vector<uint8_t> Ask(uint32_t command, const CPayload& payload) {
        return client_->AskBytes(command, payload.bytes);
    }

    CObjectInstance* first_ = nullptr;
    CObjectInstance* second_ = nullptr;
    int port_ = -1;
    std::unique_ptr<CDebuggerClient> client_;
};

TEST_F(DebugLinkGame, InstancesAnswerTheirRecordsAndMissingIdsAnswerZero) {
    // The request is a count and then the ids. The reply keeps their order and gives, for each,
    // the id again, a 1 or 0 for found, and after a 1 the record.
    const std::vector<uint8_t> reply =
        Ask(7, CPayload().U32(4).I32(first_->id).I32(999999).I32(-1).I32(second_->id));
    CReplyReader r(reply);
    ASSERT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    ASSERT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    EXPECT_EQ(r.U32(), 3u);  // object_index
    EXPECT_EQ(r.F32(), 10.0f);
    EXPECT_EQ(r.F32(), 20.0f);
    // A record has 79 fixed words before its variables. Four were read above (id, object_index, x,
    // y), so 75 are passed over.
    r.Skip((79 - 4) * 4);    // the other fixed fields
    ASSERT_EQ(r.U32(), 1u);  // the named variables: hp
    EXPECT_EQ(r.U32(), uint32_t(Code_Variable_Lookup("hp")));
    EXPECT_EQ(r.Value(), "r:7");
    EXPECT_EQ(r.U32(), 999999u);
    EXPECT_EQ(r.U32(), 0u);  // not in the instance table
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(), 0u);  // negative ids are never found
    EXPECT_EQ(r.U32(), uint32_t(second_->id));
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), uint32_t(second_->id));
    EXPECT_EQ(r.U32(), 4u);
    r.Skip((79 - 2) * 4);
    EXPECT_EQ(r.U32(), 0u);  // no named variables
    // Nothing left and nothing read past the end: together they prove the sizes skipped above,
    // which no single field would show.
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_FALSE(r.Short());
}

TEST_F(DebugLinkGame, RunningStateThenPausedStateWithTheKeptError) {
    // One list makes one of the six container counts differ from the others, so a count in the
    // wrong place would be seen.
    DS_ListTable().Add(new CDS_List);
    // Running, flags: instance list (1) and globals (8).
    std::vector<uint8_t> reply = Ask(10, CPayload().I32(1 | 8));
    // The reply of a running game is the shorter layout: the paused flag, globals, six container
    // counts, then the instances as pairs of id and object index.
    CReplyReader r(reply);
    EXPECT_EQ(r.U32(), 0u);  // not paused
    ASSERT_EQ(r.U32(), 1u);  // global score
    EXPECT_EQ(r.U32(), uint32_t(Code_Variable_Lookup("score")));
    EXPECT_EQ(r.Value(), "r:42");
    EXPECT_EQ(r.U32(), 1u);  // one ds_list slot
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 2u);  // the room's instances in list order
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_EQ(r.U32(), uint32_t(second_->id));
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.Left(), 0u);

    // A runtime error while connected: the state asked meanwhile carries its text, and the
    // resume queued behind it lets the game go on.
    client_->Send(CDebuggerClient::Unit(10, CPayload().I32(0).bytes));
    // Command 4 resumes. Both units must be on their way before Debug_TakeError, which holds this
    // thread while it serves the debugger; sent after it, the resume would never go out.
    client_->Send(CDebuggerClient::Unit(4, {}));
    EXPECT_TRUE(Debug_TakeError("ERROR in action 1"));
    EXPECT_FALSE(Debug_IsPaused());
    reply = client_->ReadReply(10);
    CReplyReader p(reply);
    EXPECT_EQ(p.U32(), 1u);  // paused
    EXPECT_GT(p.U32(), 0u);  // memory in use
    EXPECT_EQ(p.U64(), 0u);
    // All bits set in place of the code's handle means that no code is stopped. The offset, self,
    // other, locals and call stack that follow a real handle are then left out, and the globals
    // come next.
    EXPECT_EQ(p.U64(), ~uint64_t{0});  // not stopped inside bytecode
    EXPECT_EQ(p.U32(), 0u);            // globals not asked for
    EXPECT_EQ(p.String(), "");         // the log
    // The six container counts, which a running game sends too.
    p.Skip(6 * 4);
    EXPECT_EQ(p.U32(), 0u);  // instance list not asked for
    EXPECT_EQ(p.U32(), 0u);  // render state
    EXPECT_EQ(p.U32(), 0u);  // surfaces
    EXPECT_EQ(p.String(), "ERROR in action 1");
    EXPECT_EQ(p.Left(), 0u);
}

TEST_F(DebugLinkGame, PausedInsideBytecodeTheStateNamesTheCodeAndItsSelf) {
    CodeEngine_Install();
    VM_Init();
    // `a` is a local and `b` goes to self, but neither exists yet when the state is taken, since
    // the run is held before its first instruction.
    CCode code("{ var a; a = 5; b = a }", false);
    ASSERT_TRUE(code.Compile("watched"));
    ASSERT_NE(code.bytecode, nullptr);
    // The debugger asks for the state with locals (16), the self record (32) and the call
    // stack (64), then resumes; the interpreter is held at its first instruction meanwhile.
    client_->Send(CDebuggerClient::Unit(10, CPayload().I32(16 | 32 | 64).bytes));
    // A second request with the locals alone shows how the reply looks without the self record and
    // the stack. The resume goes last, because commands are answered in the order sent.
    client_->Send(CDebuggerClient::Unit(10, CPayload().I32(16).bytes));
    client_->Send(CDebuggerClient::Unit(4, {}));
    // VM_Debugger is shared by the whole interpreter, so its hook is kept here and put back after
    // the run.
    const SVMDebuggerState saved = VM_Debugger;
    // The request makes the interpreter stop at its next instruction, here the first, and call
    // waitWhilePaused. That hook serves the queued commands on this same thread until the resume
    // is read.
    VM_Debugger.pauseRequested = true;
    VM_Debugger.waitWhilePaused = [] { Debug_WaitWhilePaused(); };
    VMValue result;
    VMValue_SetUndefined(&result);
    // Returns once the resume has been handled. By then both replies have been sent and wait in
    // the client's socket to be read below.
    const bool ran = Code_Run(first_, second_, &code, &result);
    VMValue_Free(&result);
    VM_Debugger.waitWhilePaused = saved.waitWhilePaused;
    VM_FreeLocalsPool();
    EXPECT_TRUE(ran);
    const std::vector<uint8_t> reply = client_->ReadReply(10);
    CReplyReader r(reply);
    EXPECT_EQ(r.U32(), 1u);  // paused
    r.U32();
    EXPECT_EQ(r.U64(), 0u);
    // A piece of code is named by the address of its bytecode, the same handle that call-stack
    // frames carry.
    EXPECT_EQ(r.U64(), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(code.bytecode->Data())));
    EXPECT_EQ(r.U32(), 0u);  // the first instruction
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    EXPECT_EQ(r.U32(), uint32_t(second_->id));
    EXPECT_EQ(r.U32(), 0u);  // no local made yet
    ASSERT_EQ(r.U32(), 1u);  // the self record follows
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    // The record's id was just read, so 78 of its 79 fixed words remain.
    r.Skip(78 * 4);
    ASSERT_EQ(r.U32(), 1u);  // self's hp
    r.U32();
    EXPECT_EQ(r.Value(), "r:7");
    EXPECT_EQ(r.U32(), 0u);  // argument_count
    // A 0 here says that the stack was asked for and has no calling frames; a stack not asked for
    // is 0xFFFFFFFF, as the second reply shows.
    EXPECT_EQ(r.U32(), 0u);  // no calling frames
    EXPECT_EQ(r.U32(), 0u);  // globals not asked for
    EXPECT_FALSE(r.Short());
    // Without the self record and the call stack asked for: a 0, then none for the stack.
    const std::vector<uint8_t> bare = client_->ReadReply(10);
    CReplyReader b(bare);
    EXPECT_EQ(b.U32(), 1u);
    b.U32();
    b.U64();
    b.U64();
    // Offset, self and other are sent whatever the flags are.
    b.Skip(3 * 4);
    EXPECT_EQ(b.U32(), 0u);  // no local made yet
    EXPECT_EQ(b.U32(), 0u);  // no self record
    EXPECT_EQ(b.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(b.U32(), 0u);  // globals not asked for
}

TEST_F(DebugLinkGame, ArraysAreSentOnlyForLiveHandles) {
    VMValue rows;
    VMValue_SetUndefined(&rows);
    // Writing column 1 of each row makes column 0 as well, filled with 0. Row 5 therefore reads
    // back as 0 and 5.
    for (int row = 0; row < 12; ++row) {
        VMValue cell = Real(row);
        Code_WriteIndexed(&rows, &cell, row * ARRAY_ROW_STRIDE + 1);
    }
    Variable_SetGlobalVar(Code_Variable_Lookup("grid"), ARRAY_NO_INDEX, &rows);
    // The test lets go of its own value; from here on the global keeps the array alive.
    VMValue_Free(&rows);
    VMValue held;
    VMValue_SetUndefined(&held);
    ASSERT_TRUE(Variable_GetGlobalVar(Code_Variable_Lookup("grid"), ARRAY_NO_INDEX, &held));
    // An array's handle is its address. It is read back from the global, so it names the array the
    // game holds, and it stays good after `held` is freed because the global still refers to it.
    const auto handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(held.arr));
    VMValue_Free(&held);
    // A well-formed array that the engine did not make. Its address must be answered with 0 rows,
    // which shows that a handle is looked up among the live arrays and not just followed.
    static VMArray stranger{1, nullptr, nullptr, 0};
    const auto fake = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&stranger));

    // `rows` is the array's full height, `start_` the start as the reply gives it back and `sent`
    // the number of rows that follow.
    struct SCase {
        uint64_t handle;
        int32_t start;
        uint32_t rows, start_, sent;
    };
    // Of 12 rows, -1 asks for the height alone and gets start 0; 3 gets the remaining 9; 0 gets
    // 10, the most one reply holds; 40 is given back as it came, with no rows.
    for (const SCase& c :
         {SCase{handle, -1, 12, 0, 0}, SCase{handle, 3, 12, 3, 9}, SCase{handle, 0, 12, 0, 10},
          SCase{handle, 40, 12, 40, 0}, SCase{fake, -1, 0, 0, 0}}) {
        const std::vector<uint8_t> reply = Ask(11, CPayload().U32(1).U64(c.handle).I32(c.start));
        CReplyReader r(reply);
        ASSERT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U64(), c.handle);
        EXPECT_EQ(r.U32(), c.rows) << c.start;
        EXPECT_EQ(r.U32(), c.start_) << c.start;
        ASSERT_EQ(r.U32(), c.sent) << c.start;
        for (uint32_t i = 0; i < c.sent; ++i) {
            ASSERT_EQ(r.U32(), 2u);  // each row: columns 0 and 1
            EXPECT_EQ(r.Value(), "r:0");
            // Column 1 holds the row's number, so a reply from 3 must begin with 3 and go up by
            // one: this proves which rows were sent, not just how many.
            EXPECT_EQ(r.Value(), "r:" + std::to_string(c.start_ + i));
        }
        EXPECT_EQ(r.Left(), 0u);
    }
}

TEST_F(DebugLinkGame, ContainerViewsFollowTheRangeRules) {
    // Long enough that a request from -1 gets its length without items, while the three-item queue
    // below comes whole for the same -1.
    auto* list = new CDS_List;
    for (int i = 0; i < 120; ++i) {
        VMValue v = Real(i);
        list->Add(&v);
    }
    const int listId = DS_ListTable().Add(list);
    // The two grids lie on either side of a size limit: from -1, the 30 x 20 one sends its size
    // and no columns, the 20 x 20 one all of its columns.
    auto* wide = new CDS_ValueGrid(30, 20);
    const int wideId = DS_GridTable().Add(wide);
    auto* square = new CDS_ValueGrid(20, 20);
    VMValue nine = Real(9);
    // Column 2, row 3. Columns are sent top to bottom, so the reply for column 2 starts 0, 0, 0,
    // 9; with the axes swapped the 9 would not be there.
    square->SetCell(2, 3, &nine);
    const int squareId = DS_GridTable().Add(square);
    auto* stack = new CDS_Stack;
    auto* queue = new CDS_Queue;
    // The same three numbers go into both, so the order tells them apart: the stack counts from
    // its top (3, 2, 1), the queue from its head (1, 2, 3).
    for (int i = 1; i <= 3; ++i) {
        VMValue v = Real(i);
        stack->Push(&v);
        queue->Enqueue(&v);
    }
    const int stackId = DS_StackTable().Add(stack);
    const int queueId = DS_QueueTable().Add(queue);
    auto* map = new CDS_KeyMap;
    VMValue key, value = Real(5);
    VMValue_SetString(&key, "k");
    map->Add(&key, &value);
    // The map still answers with "k" after this, so the key's text does not depend on the test's
    // value.
    VMValue_Free(&key);
    const int mapId = DS_MapTable().Add(map);
    auto* priority = new CDS_Priority;
    // The item is sent as a value record but its priority as a bare double, hence the "f:" in the
    // expected text.
    VMValue p = Real(2.5), item = Real(8);
    priority->Add(&item, &p);
    const int priorityId = DS_PriorityTable().Add(priority);
    auto* texts = new CDS_List;
    VMValue noText;
    VMValue_SetUndefined(&noText);
    noText.kind = KIND_STRING;  // a string value whose text is missing
    texts->Add(&noText);
    const int textsId = DS_ListTable().Add(texts);

    struct SCase {
        const char* title;
        uint32_t kind, index;
        int32_t start;
        // Holds what follows the echoed kind, index and start. The first word is the length, or
        // 4294967295 (0xFFFFFFFF) for a container that does not exist; an empty list here means
        // that nothing follows.
        std::vector<std::string> expect;  // words as "w:N", values as their record text
    };
    const std::vector<SCase> cases = {
        {"list of 120 from -1", 0, uint32_t(listId), -1, {"w:120", "w:0"}},
        {"list of 120 from 118", 0, uint32_t(listId), 118, {"w:120", "w:2", "r:118", "r:119"}},
        {"missing list", 0, 77, 0, {"w:4294967295"}},
        {"a missing text", 0, uint32_t(textsId), 0, {"w:1", "w:1", "s:<null>"}},
        {"stack from the top", 2, uint32_t(stackId), 1, {"w:3", "w:2", "r:2", "r:1"}},
        {"queue from the head", 3, uint32_t(queueId), -1, {"w:3", "w:3", "r:1", "r:2", "r:3"}},
        {"map pairs", 1, uint32_t(mapId), -1, {"w:1", "w:1", "s:k", "r:5"}},
        {"priority", 4, uint32_t(priorityId), 0, {"w:1", "w:1", "r:8", "f:2.5"}},
        {"30 x 20 grid sends no columns", 5, uint32_t(wideId), -1, {"w:30", "w:20", "w:0"}},
        {"20 x 20 grid, one column",
         5,
         uint32_t(squareId),
         2,
         {"w:20", "w:20", "w:1", "r:0", "r:0", "r:0", "r:9"}},
        {"not a kind", 9, 0, 0, {}},
    };
    for (const SCase& c : cases) {
        const std::vector<uint8_t> reply =
            Ask(12, CPayload().U32(1).U32(c.kind).U32(c.index).I32(c.start));
        CReplyReader r(reply);
        ASSERT_EQ(r.U32(), 1u) << c.title;
        EXPECT_EQ(r.U32(), c.kind) << c.title;
        EXPECT_EQ(r.U32(), c.index) << c.title;
        // A negative start comes back as 0; other starts come back as they were sent.
        EXPECT_EQ(r.U32(), uint32_t(std::max(c.start, 0))) << c.title;
        // The prefix picks the reader: "w:" a bare word, "f:" a bare double, the rest a value
        // record with its kind in front. A wrong choice would put every later read out of step.
        for (const std::string& want : c.expect) {
            if (want.rfind("w:", 0) == 0)
                EXPECT_EQ("w:" + std::to_string(r.U32()), want) << c.title;
            else if (want.rfind("f:", 0) == 0)
                EXPECT_EQ(r.F64(), std::stod(want.substr(2))) << c.title;
            else
                EXPECT_EQ(r.Value(), want) << c.title;
        }
        // The table spells out four of the column's twenty cells; the rest are passed over so that
        // the check below holds for this case too.
        if (c.kind == 5 && c.start == 2) r.Skip(r.Left());  // the rest of the column
        EXPECT_EQ(r.Left(), 0u) << c.title;
    }
    // A 20 x 20 grid from -1 sends all 20 columns of 20 cells (each 12 bytes).
    const std::vector<uint8_t> all = Ask(12, CPayload().U32(1).U32(5).U32(squareId).I32(-1));
    // Request count, kind, index, start, width and height fill bytes 0 to 23, so the column count
    // is at 24 and the cells begin at 28. In all that is 28 + 400 * 12 = 4828 bytes.
    EXPECT_EQ(WordAt(all, 24), 20u);
    EXPECT_EQ(all.size(), 28u + 400u * 12u);
}

TEST_F(DebugLinkGame, SetElementEditsOnlyPositionsInsideTheContainer) {
    auto* list = new CDS_List;
    auto* queue = new CDS_Queue;
    VMValue one = Real(1);
    list->Add(&one);
    queue->Enqueue(&one);
    queue->Enqueue(&one);
    const int listId = DS_ListTable().Add(list);
    const int queueId = DS_QueueTable().Add(queue);
    // Four columns by three rows, so (3, 2) is the last cell and row 3 the first one outside.
    const int gridId = DS_GridTable().Add(new CDS_ValueGrid(4, 3));
    struct SCase {
        const char* title;
        uint32_t kind, index, position, row;
        bool text;
        uint32_t answer;
    };
    for (const SCase& c :
         {SCase{"list 0 to a text", 0, uint32_t(listId), 0, 0, true, 1},
          SCase{"list past its end", 0, uint32_t(listId), 1, 0, false, 0},
          SCase{"queue at its length", 3, uint32_t(queueId), 2, 0, false, 0},
          SCase{"queue behind the head", 3, uint32_t(queueId), 1, 0, false, 1},
          SCase{"grid cell (3, 2)", 5, uint32_t(gridId), 3, 2, false, 1},
          SCase{"grid row 3", 5, uint32_t(gridId), 0, 3, false, 0},
          SCase{"missing map", 1, 5, 0, 0, false, 0}, SCase{"not a kind", 8, 0, 0, 0, false, 0}}) {
        // Kind, index, position, row and a text flag, then the new value as a string or a double.
        // The row is sent for every kind, though just the grid cases use it.
        CPayload payload;
        payload.U32(c.kind).U32(c.index).U32(c.position).U32(c.row).U32(c.text ? 1 : 0);
        if (c.text)
            payload.String("edited");
        else
            payload.F64(6.5);
        const std::vector<uint8_t> reply = Ask(16, payload);
        ASSERT_EQ(reply.size(), 4u) << c.title;
        // One word is the whole reply: 1 for an edit made, 0 for one refused.
        EXPECT_EQ(WordAt(reply, 0), c.answer) << c.title;
    }
    // The list held a number: an edit replaces the value's kind and not just its contents.
    ASSERT_EQ(list->GetItem(0)->Kind(), KIND_STRING);
    EXPECT_STREQ(list->GetItem(0)->str, "edited");
    // Position 1 counts from the head, so the head keeps its 1 and the item behind it becomes 6.5.
    // The refused edit at position 2 changed neither.
    EXPECT_EQ(queue->Head()->real, 1.0);
    EXPECT_EQ((queue->Head() + 1)->real, 6.5);
    EXPECT_EQ(DS_GridTable().Get(gridId)->Cell(3, 2)->real, 6.5);
}

// Watch bytecode: words and operands in the interpreter's encoding.
struct SCode {
    std::vector<uint8_t> bytes;
    // Appends the four bytes in the machine's own order, which is how the interpreter reads them
    // from memory. Returning the object lets a whole program be written as one chain.
    SCode& Word(uint32_t w) {
        bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&w),
                     reinterpret_cast<uint8_t*>(&w) + 4);
        return *this;
    }
    // A double operand takes eight bytes right after its instruction. Later offsets must count it:
    // an instruction after push.d at 0 is at 12, not at 8.
    SCode& Double(double d) {
        bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&d),
                     reinterpret_cast<uint8_t*>(&d) + 8);
        return *this;
    }
};

struct SWatchCase {
    const char* title;
    SCode code;
    std::vector<std::string> variables;  // fixed up at offset 0
    std::vector<std::string> functions;  // fixed up at offset 0
    std::vector<std::string> strings;
    // Offsets of the operands that index `strings`. Each is four bytes past its push instruction:
    // 4 for a push at 0, 12 for a push at 8.
    std::vector<uint32_t> pushes;
    std::string expect;
};

// Writes one watch as command 9 expects it: id, title, code, then variables, functions, strings
// and pushes, each list with its count in front even when empty. Each name gets a single use at
// offset 0, so a case that names something must have that instruction first in its code.
void AddWatch(CPayload& payload, uint32_t id, const SWatchCase& c) {
    payload.U32(id).String(c.title).U32(uint32_t(c.code.bytes.size()));
    payload.Raw(c.code.bytes.data(), c.code.bytes.size());
    payload.U32(uint32_t(c.variables.size()));
    for (const std::string& name : c.variables)
        payload.String(name).U32(1).U32(0);
    payload.U32(uint32_t(c.functions.size()));
    for (const std::string& name : c.functions)
        payload.String(name).U32(1).U32(0);
    payload.U32(uint32_t(c.strings.size()));
    for (const std::string& text : c.strings)
        payload.String(text);
    payload.U32(uint32_t(c.pushes.size()));
    for (uint32_t o : c.pushes)
        payload.U32(o);
}

TEST_F(DebugLinkGame, WatchesRunVerifiedBoundedCodeAndNeverReportErrors) {
    // The target field has 16 bits, so -5, which selects the globals, is stored as 0xFFFB. The
    // variable's number is absent from the reference word; the server fills it in from the name.
    const uint32_t pushGlobal = VM_Word(kOpPush, kVMVariable, 0, uint16_t(-5));
    // All failures give the same text, so each case must fail for one reason. A branch distance is
    // in words from the branch itself: 0 jumps to itself, and a bound on the run has to end it.
    // The branch into an operand stands at 12 and goes back one word to 8, the second half of the
    // double at 4 to 11.
    const std::vector<SWatchCase> cases = {
        {"a constant",
         SCode().Word(VM_Word(kOpPush, kVMDouble, 0, 0)).Double(3.5),
         {},
         {},
         {},
         {},
         "r:3.5"},
        {"a global by name",
         SCode().Word(pushGlobal).Word(kRefInstanceImmediate | kRefNoIndex),
         {"score"},
         {},
         {},
         {},
         "r:42"},
        {"a string constant", SCode().Word(0).Word(0), {}, {}, {"hi"}, {4}, "s:hi"},
        {"an unknown function",
         SCode().Word(VM_Word(kOpCall, kVMInt, 0, 0)).Word(0),
         {},
         {"no_such_function"},
         {},
         {},
         "s:Unable to evaluate"},
        {"an endless loop",
         SCode().Word(VM_Word(kOpB, 0, 0, 0)),
         {},
         {},
         {},
         {},
         "s:Unable to evaluate"},
        {"an unknown instruction",
         SCode().Word(0x01000000),
         {},
         {},
         {},
         {},
         "s:Unable to evaluate"},
        {"a branch into an operand",
         SCode().Word(VM_Word(kOpPush, kVMDouble, 0, 0)).Double(1).Word(0xB7FFFFFF),
         {},
         {},
         {},
         {},
         "s:Unable to evaluate"},
        {"a stop word", SCode().Word(kBreakpointWord), {}, {}, {}, {}, "s:Unable to evaluate"},
        {"a run-time error",
         SCode().Word(VM_Word(kOpPopz, 0, 0, 0)),
         {},
         {},
         {},
         {},
         "s:Unable to evaluate"},
    };
    // A marker in the game's own error text: a failing watch that wrote its error there would
    // replace it.
    CodeErrorState.errorText = "kept";
    CPayload payload;
    payload.U32(uint32_t(cases.size()));
    // All cases go in one request, so a watch that fails must leave the ones after it able to run.
    // Ids start at 100 so that they cannot be taken for positions.
    for (size_t i = 0; i < cases.size(); ++i)
        AddWatch(payload, uint32_t(100 + i), cases[i]);
    const std::vector<uint8_t> reply = Ask(9, payload);
    CReplyReader r(reply);
    ASSERT_EQ(r.U32(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r.U32(), 100 + i) << cases[i].title;
        EXPECT_EQ(r.Value(), cases[i].expect) << cases[i].title;
    }
    EXPECT_EQ(r.Left(), 0u);
    // The game's own error state is as it was, and nothing is held.
    EXPECT_EQ(CodeErrorState.errorText, "kept");
    EXPECT_FALSE(CodeErrorState.errorFlag);
    // An error of the game's own code would pause it for the debugger; a watch that fails must
    // not.
    EXPECT_FALSE(Debug_IsPaused());
}

// A watch's push.s names a text of the game's string pool; the texts the watch brings are the
// debugger's table, which only its push type 7 reads.
TEST_F(DebugLinkGame, AWatchPushesTheGamesTextsAndItsOwnFromTheirTables) {
    // A pool of one entry, {length, characters, 0}, referenced by its characters' offset.
    std::vector<uint8_t> form(24, 0);
    // Copied to byte 4: the count 1 lands at 4, the entry's offset 12 at 8 and its length 4 at 12,
    // which is the place that offset names. The characters follow at 16.
    const uint32_t words[] = {1, 12, 4};
    std::memcpy(form.data() + 4, words, sizeof(words));
    // Five bytes, so that the terminating 0 is copied along with the four letters.
    std::memcpy(form.data() + 16, "game", 5);
    Code_SetGameData(form.data(), form.size(), nullptr, 0);
    Code_SetGameStrings(4);
    // The push at 0 reads the game's pool and the one at 8, listed by its operand's offset 12, the
    // watch's own table. Both use index 0, so a mix-up of the tables would give "gamegame" or
    // "hihi" in place of "gamehi".
    const SWatchCase both{"a text of each",
                          SCode()
                              .Word(VM_Word(kOpPush, kVMString, 0, 0))
                              .Word(0)
                              .Word(0)
                              .Word(0)
                              .Word(VM_Word(kOpAdd, kVMString, kVMString, 0)),
                          {},
                          {},
                          {"hi"},
                          {12},
                          "s:gamehi"};
    CPayload payload;
    payload.U32(1);
    AddWatch(payload, 7, both);
    const std::vector<uint8_t> reply = Ask(9, payload);
    // `form` is local to this test, so the engine must stop using it as game data before it goes
    // away.
    Code_SetGameData(nullptr, 0, nullptr, 0);
    CReplyReader r(reply);
    ASSERT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), 7u);
    EXPECT_EQ(r.Value(), both.expect);
}

// Stopped at a breakpoint inside a script: its `var` locals are the paused state's, the
// caller's are its call-stack record's, and a watch reads one of them and sets it.
TEST_F(DebugLinkGame, AtABreakpointInAScriptItsLocalsAreShownReadAndSetByAWatch) {
    // The resolvers let the compiler find `probe` by name as a script. With compiledAheadOfTime
    // answering false, it is bound from its text to bytecode that a breakpoint can stop.
    SFunctionResolvers resolvers;
    resolvers.findScript = Script_IndexOf;
    resolvers.compiledAheadOfTime = [] { return false; };
    Code_Function_SetResolvers(resolvers);
    CodeEngine_Install();
    VM_Init();
    Code_SetCompiledTable(nullptr, 0);  // scripts made from text
    IInstanceDirectory* const previousDirectory = Variable_InstanceDirectory();
    Instance_InstallDirectory();  // the caller's result is written to self
    auto* script = new CScript("probe");
    script->Load(SScriptRecord{"probe", 0, "var k, m; k = 4; m = k * 2; return k + m"});
    Script_Add(script, "probe");
    ASSERT_TRUE(script->Bind()) << CodeErrorState.errorText;
    ASSERT_NE(script->GetCode(), nullptr);
    ASSERT_NE(script->GetCode()->bytecode, nullptr);
    // Compiled after the script was added, since the call to `probe` needs its name to be known.
    // `r` has no `var`, so the sum ends up on self, where the test can read it after the run.
    CCode caller("{ var outer; outer = 3; r = probe() + outer }", false);
    ASSERT_TRUE(caller.Compile("caller"));
    // The breakpoint goes on the read of k in the return, three instructions before its ret.
    const VMBuffer* words = script->GetCode()->bytecode;
    // Offsets of the script's instructions, up to its first ret.
    std::vector<int32_t> starts;
    for (int32_t at = 0; at + 4 <= words->Size();) {
        uint32_t word;
        std::memcpy(&word, words->Data() + at, 4);
        if (VM_Opcode(word) == kOpRet) break;
        starts.push_back(at);
        // An instruction is one word plus an operand whose size depends on its type. Stepping by a
        // fixed four bytes would take half of a double for an instruction.
        at += 4 + ((VM_Opcode(word) & kOpHasOperand) ? VM_OperandSize(VM_FirstType(word)) : 0);
    }
    ASSERT_GE(starts.size(), 3u);
    // The list ends with the read of k, the read of m and the add, so size - 3 is the read of k.
    // By then k = 4 and m = 8 are set, and a new k can still change the result.
    VM_AddBreakpoint(const_cast<uint8_t*>(words->Data()) + starts[starts.size() - 3]);
    VM_ArmBreakpoints();

    // k = 9, then k: push.d 9; pop.v.v local k; push.v local k.
    const SCode setK = SCode()
                           .Word(VM_Word(kOpPush, kVMDouble, 0, 0))
                           .Double(9)
                           .Word(VM_Word(kOpPop, kVMVariable, kVMVariable, uint16_t(kTargetLocal)))
                           .Word(kRefInstanceImmediate | kRefNoIndex)
                           .Word(VM_Word(kOpPush, kVMVariable, 0, uint16_t(kTargetLocal)))
                           .Word(kRefInstanceImmediate | kRefNoIndex);
    CPayload watch;
    // Written by hand and not with AddWatch, because k is used twice and neither use is at offset
    // 0.
    watch.U32(1).U32(7).String("k = 9, then k").U32(uint32_t(setK.bytes.size()));
    watch.Raw(setK.bytes.data(), setK.bytes.size());
    // The push.d takes bytes 0 to 11, the pop starts at 12 with its reference at 16, and the
    // second push starts at 20. The offsets name the instructions, not their reference words.
    watch.U32(1).String("k").U32(2).U32(12).U32(20);  // the pop and the push name k
    watch.U32(0).U32(0).U32(0);
    // The order matters: the state is taken first and still shows k = 4, then the watch sets it to
    // 9, then the resume lets the script go on.
    client_->Send(CDebuggerClient::Unit(10, CPayload().I32(16 | 64).bytes));
    client_->Send(CDebuggerClient::Unit(9, watch.bytes));
    client_->Send(CDebuggerClient::Unit(4, {}));
    const SVMDebuggerState saved = VM_Debugger;
    VM_Debugger.waitWhilePaused = [] { Debug_WaitWhilePaused(); };
    VMValue result;
    VMValue_SetUndefined(&result);
    // The breakpoint is hit inside this call, which comes back after the queued resume has been
    // read.
    const bool ran = Code_Run(first_, second_, &caller, &result);
    VMValue_Free(&result);
    VM_Debugger.waitWhilePaused = saved.waitWhilePaused;
    // Breakpoints belong to the interpreter and not to this test, so they are taken out before
    // other code runs.
    VM_DisarmBreakpoints();
    VM_ClearBreakpoints();
    EXPECT_TRUE(ran) << CodeErrorState.errorText;

    // Reads a count and then pairs of variable id and value. The map makes the order of the pairs
    // unimportant, and the Short test ends the loop if the count promises more than the reply
    // holds.
    const auto readLocals = [](CReplyReader& r) {
        std::map<int, std::string> locals;
        for (uint32_t n = r.U32(); n > 0 && !r.Short(); --n) {
            const int id = int(r.U32());
            locals[id] = r.Value();
        }
        return locals;
    };
    const int k = Code_Variable_Lookup("k"), m = Code_Variable_Lookup("m");
    const int outer = Code_Variable_Lookup("outer");
    const std::vector<uint8_t> state = client_->ReadReply(10);
    CReplyReader r(state);
    EXPECT_EQ(r.U32(), 1u);  // paused
    r.U32();
    r.U64();
    // The handle is that of the script's bytecode and not of the code that called it; the caller
    // has its own record below.
    EXPECT_EQ(r.U64(), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(words->Data())));
    EXPECT_EQ(r.U32(), uint32_t(starts[starts.size() - 3]));
    r.U32();
    r.U32();
    EXPECT_EQ(readLocals(r), (std::map<int, std::string>{{k, "r:4"}, {m, "r:8"}}));
    EXPECT_EQ(r.U32(), 0u);  // no self record asked for
    EXPECT_EQ(r.U32(), 0u);  // probe has no arguments
    // A frame gives its code's handle and offset, self and other, one more word and then its
    // locals, read with the same pair format as the paused code's.
    ASSERT_EQ(r.U32(), 1u);  // the caller's frame
    EXPECT_EQ(r.U64(), static_cast<uint64_t>(reinterpret_cast<uintptr_t>(caller.bytecode->Data())));
    r.U32();
    EXPECT_EQ(r.U32(), uint32_t(first_->id));
    EXPECT_EQ(r.U32(), uint32_t(second_->id));
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(readLocals(r), (std::map<int, std::string>{{outer, "r:3"}}));
    const std::vector<uint8_t> answers = client_->ReadReply(9);
    CReplyReader a(answers);
    ASSERT_EQ(a.U32(), 1u);
    EXPECT_EQ(a.U32(), 7u);
    EXPECT_EQ(a.Value(), "r:9");
    // The script went on with the k the watch set: 9 + 8, and the caller's 3.
    VMValue r2;
    VMValue_SetUndefined(&r2);
    first_->variables->GetVar(Code_Variable_Lookup("r"), ARRAY_NO_INDEX, &r2);
    // m was worked out before the stop and stays 8, so the result is 9 + 8 + 3 = 20. Without the
    // watch's write it would be 4 + 8 + 3 = 15.
    EXPECT_EQ(r2.real, 20.0);
    VMValue_Free(&r2);
    VM_FreeLocalsPool();
    // Frees the script that was handed to Script_Add. The resolvers and the instance directory are
    // put back as well, since all of them are shared with other tests.
    Script_Free();
    Code_Function_SetResolvers(SFunctionResolvers{});
    Variable_SetInstanceDirectory(previousDirectory);
}

TEST_F(DebugLinkGame, VerifierTable) {
    struct SCase {
        const char* title;
        SCode code;
        bool ok;
    };
    // The verifier looks at the bytes without running them. In the second case the branch at 12
    // with distance 1 goes to 16, exactly the end, which is allowed. In the last, distance 2 from
    // 0 goes to 8, past the end at 4.
    const std::vector<SCase> cases = {
        {"empty", SCode(), true},
        {"push and branch to the end",
         SCode().Word(VM_Word(kOpPush, kVMDouble, 0, 0)).Double(1).Word(VM_Word(kOpB, 0, 0, 1)),
         true},
        {"not whole words", SCode().Word(VM_Word(kOpPopz, 0, 0, 0)).Word(0).Word(0), false},
        {"an operand past the end", SCode().Word(VM_Word(kOpPush, kVMDouble, 0, 0)).Word(0), false},
        {"a branch before the start", SCode().Word(VM_Word(kOpB, 0, 0, 0xFFFFFF)), false},
        {"a branch past the end", SCode().Word(VM_Word(kOpB, 0, 0, 2)), false},
    };
    // Taken by value because one case is changed in the loop: dropping a byte leaves 11 of its 12,
    // a length that SCode cannot build by itself.
    for (SCase c : cases) {
        if (std::string(c.title) == "not whole words") c.code.bytes.pop_back();
        // An empty text means that the code was accepted; otherwise it is the reason for the
        // refusal.
        EXPECT_EQ(Debug_VerifyWatchCode(c.code.bytes.data(), c.code.bytes.size()).empty(), c.ok)
            << c.title;
    }
}

TEST_F(DebugLinkGame, APressWhilePausedPicksTheInstanceUnderTheMouse) {
    SSpriteFacts facts;
    facts.bboxRight = facts.bboxBottom = 15;
    facts.width = facts.height = 16;
    facts.frameCount = 1;
    sprites.sprites[5] = facts;
    second_->SetSpriteIndex(5);  // its box: (30, 40) to (45, 55)
    SIOStepState& mouse = IO_State().step;
    struct SCase {
        int x, y;
        int32_t picked;
    };
    // Command 3 pauses the game. Nothing here resumes it; TearDown clears the flag.
    client_->Ask(3, {}, false);
    // The second press is on empty ground and must replace the instance picked by the first with
    // -1, not leave it in place.
    for (const SCase& c : {SCase{33, 44, second_->id}, SCase{100, 100, -1}}) {
        mouse.deviceX[0] = c.x;
        mouse.deviceY[0] = c.y;
        // Held for one update and let go for the next, so that the second case is a new press and
        // not the first one still held.
        mouse.buttonHeld[0] = 1;
        Debug_Update();
        mouse.buttonHeld[0] = 0;
        Debug_Update();
        const std::vector<uint8_t> reply = client_->Ask(14, {});
        EXPECT_EQ(WordAt(reply, 0), uint32_t(c.picked)) << c.x << "," << c.y;
    }
    // The mouse state is global; a position left in it would reach later tests.
    mouse = SIOStepState{};
}

TEST_F(DebugLinkGame, MissingImagesAnswerMinusOneOnly) {
    const std::vector<uint8_t> reply =
        Ask(17, CPayload().I32(2).U32(424242).U32(0).U32(31337).U32(1));
    CReplyReader r(reply);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.I32(), -1);  // no such surface
    EXPECT_EQ(r.I32(), -1);  // no such texture
    EXPECT_EQ(r.Left(), 0u);
}

TEST_F(DebugLinkGame, ImagesReadARealSurfaceAndTextureWholeAfterThePendingBatch) {
    ASSERT_TRUE(GR_D3D_Init(nullptr, 32, 32, 0));
    Texture_Init();
    // Three texels by two, with a half-transparent and a fully transparent one: alpha must come
    // back as it was put in, and the odd width would show up any padding between rows.
    const uint32_t texels[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                0x80FFFFFFu, 0xFF000000u, 0x00000000u};
    const int texture =
        Texture_Create(3, 2, reinterpret_cast<const uint8_t*>(texels), int(sizeof texels));
    ASSERT_GE(texture, 0);
    const int surface = Surface_Create(4, 2, -1);
    ASSERT_GE(surface, 0);
    // The surface cleared blue, then its left half covered green by a draw still batched.
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    // The clear colour has blue in its high byte, so 0xFF0000 reads back as the ARGB pixel
    // 0xFF0000FF.
    Draw_ClearAlpha(0xFF0000, 1);
    // Reserved vertices wait in the batch until something flushes it. Nothing does so here, so
    // reading the surface has to.
    auto* v = static_cast<SVertexPC*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, 6));
    ASSERT_NE(v, nullptr);
    // Two triangles over (0, 0) to (2, 2), the left two columns of the 4 x 2 surface.
    const float corners[6][2] = {{0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}};
    for (int i = 0; i < 6; ++i)
        v[i] = {corners[i][0], corners[i][1], 0, 0xFF00FF00u};
    const std::vector<uint8_t> reply =
        Ask(17, CPayload().I32(2).U32(uint32_t(surface)).U32(0).U32(uint32_t(texture)).U32(1));
    // The surface was still the target while it was read; this succeeding shows that the request
    // left the target in place.
    EXPECT_TRUE(Surface_ResetTarget());
    CReplyReader r(reply);
    ASSERT_EQ(r.U32(), 2u);
    struct SImage {
        int32_t texture, surface;
        uint32_t width, height;
        std::vector<uint32_t> pixels;
    };
    const auto image = [&r]() {
        // Values in braces are evaluated from left to right, so the fields are read in the order
        // they were sent. Constructor arguments in round brackets would not promise that.
        SImage i{r.I32(), r.I32(), r.U32(), r.U32(), {}};
        EXPECT_EQ(r.U32(), i.width * i.height * 4);
        for (uint32_t k = 0; k < i.width * i.height; ++k)
            i.pixels.push_back(r.U32());
        return i;
    };
    const SImage s = image();
    EXPECT_EQ(s.texture, Surface_GetTexture(surface));
    EXPECT_EQ(s.surface, surface);
    EXPECT_EQ(s.width, 4u);
    EXPECT_EQ(s.height, 2u);
    const uint32_t g = 0xFF00FF00u, b = 0xFF0000FFu;
    // Both rows are green, green, blue, blue. If the batch had not been drawn before the read, all
    // eight pixels would be blue.
    EXPECT_EQ(s.pixels, (std::vector<uint32_t>{g, g, b, b, g, g, b, b}));
    const SImage t = image();
    EXPECT_EQ(t.texture, texture);
    // A plain texture has -1 in the surface's place, while a surface gives both its own id and
    // that of its texture.
    EXPECT_EQ(t.surface, -1);
    EXPECT_EQ(t.width, 3u);
    EXPECT_EQ(t.height, 2u);
    EXPECT_EQ(t.pixels, std::vector<uint32_t>(texels, texels + 6));
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_FALSE(r.Short());
    // Surfaces and textures are freed while the device they were made on still exists.
    Surface_FreeAll();
    Texture_Shutdown();
    GR_D3D_Shutdown();
}

TEST_F(DebugLinkGame, TheGameStructureIsOnePacketOfItsOwnLength) {
    std::string engineLog, releaseLog;
    // Each console gets a log of its own, because the test is about which of the two receives the
    // line.
    auto engineSink = RunnerConsole().SetSink([&](std::string_view l) { engineLog += l; });
    auto releaseSink = DebugConsole().SetSink([&](std::string_view l) { releaseLog += l; });
    client_->Send(CDebuggerClient::Unit(2, {}));
    const std::vector<uint8_t> reply = client_->ReadReply(2);
    // Put back before the first ASSERT. A failed one returns at once and would leave the consoles
    // writing into strings that no longer exist.
    RunnerConsole().SetSink(engineSink);
    DebugConsole().SetSink(releaseSink);
    ASSERT_FALSE(reply.empty());
    // The packet's size is the engine's log line, not the game's.
    EXPECT_NE(engineLog.find("Debug_SendGameStructure: packet size "), std::string::npos);
    EXPECT_EQ(releaseLog.find("Debug_SendGameStructure"), std::string::npos);
    CReplyReader r(reply);
    // Chunk tags are words with the first letter in the high byte: 0x56 is V, 0x45 is E.
    EXPECT_EQ(r.U32(), 0x5645525Fu);  // VER_
    EXPECT_EQ(r.U32(), 4u);
    EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 0x434F4445u);  // CODE
    const uint32_t codes = r.U32();
    // The number of code entries is not fixed here, so the loop follows the count sent. It still
    // has to read every field, or the OBJ_ tag would not be found where it is expected.
    for (uint32_t i = 0; i < codes; ++i) {
        r.U32();
        r.String();
        EXPECT_TRUE(r.Block().empty());  // compiled code carries no bytecode
    }
    ASSERT_EQ(r.U32(), 0x4F424A5Fu);  // OBJ_
    ASSERT_EQ(r.U32(), 2u);
    for (int object : {3, 4}) {
        EXPECT_EQ(r.U32(), uint32_t(object));
        r.Skip(5 * 4);
        EXPECT_EQ(r.String(), "obj" + std::to_string(object));
        // Each object lists eleven event types, each with a count in front, so types without
        // events still take one word.
        for (int type = 0; type < 11; ++type) {
            const uint32_t defined = r.U32();
            // Only object 4 has an event: its Create event.
            ASSERT_EQ(defined, object == 4 && type == 0 ? 1u : 0u) << object << " " << type;
            for (uint32_t e = 0; e < defined; ++e) {
                EXPECT_EQ(r.U32(), 0u);  // event number
                r.U32();
                EXPECT_NE(r.U64(), 0u);  // a handle
                r.String();
            }
        }
    }
    ASSERT_EQ(r.U32(), 0x53435254u);  // SCRT
    EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 0x46554E43u);  // FUNC
    for (uint32_t n = r.U32(); n > 0; --n)
        r.String();
    for (uint32_t n = r.U32(); n > 0; --n)
        r.String();
    const uint32_t named = r.U32();
    bool sawScore = false;
    for (uint32_t n = 0; n < named; ++n) {
        const uint32_t id = r.U32();
        const std::string name = r.String();
        // Finding the name is not enough: its id must be the one the engine uses, since replies
        // about globals carry the id alone.
        if (name == "score") sawScore = id == uint32_t(Code_Variable_Lookup("score"));
    }
    EXPECT_TRUE(sawScore);
    r.U64();
    for (uint32_t n = r.U32(); n > 0; --n)
        r.String();
    ASSERT_EQ(r.U32(), 0x43434F44u);  // CCOD
    EXPECT_EQ(r.U32(), 0u);
    ASSERT_EQ(r.U32(), 0x544D4C4Eu);  // TMLN
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_FALSE(r.Short());
}

TEST_F(DebugLinkGame, StatusCarriesTheHeapAndTheProfilersSamples) {
    ASSERT_TRUE(Profiler::Initialised());                  // made for the samples on connecting
    // The first word of a status request comes back in the reply, as the 6 does below; the second
    // switches profiling.
    std::vector<uint8_t> reply = client_->Ask(1, {5, 1});  // profiling on
    ASSERT_GE(reply.size(), 33u);
    // Each frame holds one step, and begin and end calls are nested, so the tree has two nodes and
    // the step lies under the root.
    for (int frame = 0; frame < 2; ++frame) {
        Profiler::BeginFrame();
        Profiler::BeginStep();
        Profiler::EndStep();
        Profiler::EndFrame();
    }
    reply = client_->Ask(1, {6, 1});
    CReplyReader r(reply);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U32(), 6u);
    r.I32();
    EXPECT_GT(r.U32(), 0u);  // the heap in use
    EXPECT_EQ(r.U64(), 0u);
    EXPECT_EQ(r.String(), "");
    ASSERT_EQ(r.I32(), 2);  // frames
    r.Skip(3 * 4);
    const int32_t nodes = r.I32();
    ASSERT_EQ(nodes, 2);  // the root and the step
    // Five words for each node of the tree.
    r.Skip(size_t(nodes) * 5 * 4);
    ASSERT_EQ(r.U32(), 1u);  // the sample log follows
    // Each frame's sample has 3 words and 3 more for each node: 2 * (3 + 3 * 2) * 4 = 72 bytes for
    // two frames and two nodes.
    EXPECT_EQ(r.Left(), 2u * (3u + 3u * uint32_t(nodes)) * 4u);
    // The profiler is shared, and switched on it would go on recording in later tests.
    Profiler::SetEnabled(false);
}

TEST_F(DebugLinkGame, TheKeepAliveAnswersWhileTheMainThreadIsHeld) {
    Debug_StartKeepAlive();
    // The client now waits without calling Debug_Update, so an answer can come from the keep-alive
    // alone.
    client_->serviceUpdates = false;  // the main thread is inside a dialog
    const std::vector<uint8_t> reply = client_->Ask(7, {1, uint32_t(first_->id)});
    // Stopped before the client serves updates again, so that the keep-alive and this thread do
    // not both answer commands.
    Debug_StopKeepAlive();
    client_->serviceUpdates = true;
    // Twelve bytes cover the count, the id and the found flag at offset 8.
    ASSERT_GE(reply.size(), 12u);
    EXPECT_EQ(WordAt(reply, 0), 1u);
    EXPECT_EQ(WordAt(reply, 8), 1u);
}

// Needs no game, so it uses no fixture and must open and close the server itself.
TEST(DebugLinkAnnouncement, PingsGoToTheLoopbackPortUntilADebuggerConnects) {
    const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t length = sizeof a;
    // The address was bound with port 0; this call reads back the port the system chose, which the
    // ping is then sent to.
    getsockname(receiver, reinterpret_cast<sockaddr*>(&a), &length);
    const int port = Debug_OpenServer(0, kSecret);
    ASSERT_GT(port, 0);
    // A port above 65535 is refused and starts nothing, so the valid call after it still succeeds.
    EXPECT_FALSE(Debug_StartPing(70000));
    ASSERT_TRUE(Debug_StartPing(ntohs(a.sin_port)));
    Debug_Update();
    pollfd p{receiver, POLLIN, 0};
    // Waits up to two seconds for the first datagram, so a slow machine does not fail the test.
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    uint8_t datagram[64];
    const ssize_t got = recv(receiver, datagram, sizeof datagram, 0);
    // Twelve bytes of header and the eight characters compared below, with no terminating 0 sent.
    ASSERT_EQ(got, 20);
    EXPECT_EQ(Net_ReadWord(datagram), kPacketMagic);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(datagram) + 12, 8), "QVV:Ping");
    {
        CDebuggerClient client(port);
        ASSERT_TRUE(client.Login(kSecret));
        usleep(600000);  // past the next announcement's time
        Debug_Update();
        // poll gives 0 when its 100 milliseconds run out with nothing to read, which is the result
        // wanted here.
        EXPECT_EQ(poll(&p, 1, 100), 0) << "no announcement once connected";
    }
    Debug_CloseServer();
    close(receiver);
}

}  // namespace
