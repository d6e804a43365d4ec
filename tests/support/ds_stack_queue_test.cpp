// ds_stack and ds_queue builtins: order, empty answers, the queue's move down, copies and
// the exact string forms.
#include "engine/support/ds_queue.h"
#include "tests/support/ds_test_support.h"

namespace {

class DSStackQueue : public DSTest {};

TEST_F(DSStackQueue, StackOrderAndEmptyAnswers) {
    const double s = Num("ds_stack_create", {});
    CallNone("ds_stack_push", {s, 1, 2, 3});
    EXPECT_EQ(Num("ds_stack_top", {Real(s)}), 3);
    for (double expected : {3, 2, 1, 0})
        EXPECT_EQ(Num("ds_stack_pop", {Real(s)}), expected);
    EXPECT_EQ(Num("ds_stack_empty", {Real(s)}), 1);
    EXPECT_EQ(Num("ds_stack_top", {Real(s)}), 0);
    EXPECT_EQ(Text(Do("ds_stack_write", {Real(s)})), "\"6500000000000000\"");
    CallNone("ds_stack_push", {s});
    EXPECT_TRUE(MissingReported());
    CallNone("ds_stack_destroy", {s});
    CallNone("ds_stack_destroy", {s});  // an empty slot inside the table reports too
    EXPECT_TRUE(MissingReported());
}

TEST_F(DSStackQueue, QueueOrderAndMoveDown) {
    const double q = Num("ds_queue_create", {});
    CallNone("ds_queue_enqueue", {q, 1, 2, 3});
    EXPECT_EQ(Num("ds_queue_tail", {Real(q)}), 3);
    for (double expected : {1, 2, 3, 0})
        EXPECT_EQ(Num("ds_queue_dequeue", {Real(q)}), expected);
    CallNone("ds_queue_enqueue", {q});  // the id alone: nothing, no report
    EXPECT_FALSE(MissingReported());

    struct {
        int enqueued, dequeued;
        double next;
        int size;
    } cases[] = {{20, 17, 18, 3}, {40, 17, 18, 23}, {40, 21, 22, 19}};
    for (auto& c : cases) {
        const double r = Num("ds_queue_create", {});
        for (int i = 1; i <= c.enqueued; ++i)
            CallNone("ds_queue_enqueue", {r, static_cast<double>(i)});
        for (int i = 1; i <= c.dequeued; ++i)
            EXPECT_EQ(Num("ds_queue_dequeue", {Real(r)}), i);  // the taken value survives a move
        EXPECT_EQ(Num("ds_queue_size", {Real(r)}), c.size - 0);
        EXPECT_EQ(Num("ds_queue_head", {Real(r)}), c.next);
    }
    // After 20 in and 17 out the three left sit at slots 0 to 2: the written head is 0.
    const std::string moved = Text(Do("ds_queue_write", {Real(1)}));
    EXPECT_EQ(moved.substr(1, 24), "C90000000300000000000000");
}

TEST_F(DSStackQueue, QueueFormsAndCopies) {
    const double q = Num("ds_queue_create", {});
    EXPECT_EQ(Text(Do("ds_queue_write", {Real(q)})), "\"C9" + std::string(30, '0') + "\"");
    CallNone("ds_queue_enqueue", {q, 1});
    const std::string one = Text(Do("ds_queue_write", {Real(q)}));
    // Marker, tail 1, head 0, 16 slots: the value 1 and 15 reals 0.
    std::string expected = std::string("\"C9000000") + "01000000" + "00000000" + "10000000" +
                           "00000000" + "000000000000F03F";
    for (int i = 0; i < 15; ++i)
        expected += "000000000000000000000000";
    EXPECT_EQ(one, expected + "\"");

    // A dequeued value stays in its slot and a read restores head and tail.
    CallNone("ds_queue_enqueue", {q, 2});
    EXPECT_EQ(Num("ds_queue_dequeue", {Real(q)}), 1);
    VMValue written = Do("ds_queue_write", {Real(q)});
    const double r = Num("ds_queue_create", {});
    Do("ds_queue_read", {Real(r), written});
    EXPECT_EQ(Num("ds_queue_size", {Real(r)}), 1);
    EXPECT_EQ(Num("ds_queue_head", {Real(r)}), 2);

    // A copy of a queue filled to its capacity keeps its last value.
    const double full = Num("ds_queue_create", {});
    for (int i = 1; i <= 16; ++i)
        CallNone("ds_queue_enqueue", {full, static_cast<double>(i)});
    const double copy = Num("ds_queue_create", {});
    CallNone("ds_queue_copy", {copy, full});
    EXPECT_EQ(Num("ds_queue_tail", {Real(copy)}), 16);
    // A copy onto a longer queue takes the source's slot count too: its text is the source's.
    const double longer = Num("ds_queue_create", {});
    for (int i = 1; i <= 20; ++i)
        CallNone("ds_queue_enqueue", {longer, static_cast<double>(i)});
    CallNone("ds_queue_copy", {longer, q});
    EXPECT_EQ(Text(Do("ds_queue_write", {Real(longer)})), Text(Do("ds_queue_write", {Real(q)})));

    // A stack ignores a queue's text.
    const double s = Num("ds_stack_create", {});
    CallNone("ds_stack_push", {s, 5});
    Do("ds_stack_read", {Real(s), Str(one.substr(1, one.size() - 2).c_str())});
    EXPECT_EQ(Num("ds_stack_top", {Real(s)}), 5);
}

TEST_F(DSStackQueue, EngineSideQueueAccess) {
    const double q = Num("ds_queue_create", {});
    Do("ds_queue_enqueue", {Real(q), Str("call"), Real(2)});
    EXPECT_EQ(DS_QueueSize(static_cast<int>(q)), 2);
    VMValue out = Undefined();
    DS_QueueDequeue(static_cast<int>(q), &out);
    EXPECT_EQ(Text(out), "\"call\"");
    EXPECT_EQ(DS_QueueSize(-1), 0);
    out = Undefined();
    DS_QueueDequeue(-1, &out);  // nothing, no report
    EXPECT_EQ(out.kind, KIND_UNDEFINED);
    EXPECT_FALSE(MissingReported());
    EXPECT_EQ(DS_QueueSize(5), 0);
    EXPECT_TRUE(MissingReported());
}

}  // namespace
