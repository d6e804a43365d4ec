// Command queues: finding and creating them, running one line by line through the parser
// (muted while queue debug output is off), and the automatic runs at the start of a level.
#include "game/chat/chat_queues.h"

#include "game/chat/chat_budget.h"

#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace chat {

// Compares names by type as well as value, so a numeric 5 does not find a queue named "5". Slots
// are not checked against chatQfree.
int FindQueue(const Value& name) {
    const int count = Real_ToInt32(gm::GlobalReal("chatQcount"));
    for (int i = 0; i < count; ++i) {
        const Value held = gm::Global("chatQname", i);
        if (held.IsString() != name.IsString()) continue;
        if (held.IsString() ? held.Str() == name.Str() : Real_CompiledEq(held.Real(), name.Real()))
            return i;
    }
    return -1;
}

}  // namespace chat

namespace {

using chat::Value;
using namespace chat;

// A queue that runs itself, directly or through others, stops here instead of exhausting the
// stack; every machine stops at the same depth.
constexpr int kMaxNesting = 16;
// Counts the ChatQrun calls now in progress. The refusal returns before the increment, so the two
// stay balanced.
int g_nesting = 0;

VMValue* ChatQfind(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, FindQueue(gm::Arg(argc, args, 0)));
}

// Takes the lowest free slot, or a new one at the end. With 3 slots and slot 1 free it reuses 1
// and the count stays 3; with none free it takes 3 and the count becomes 4. It does not look for
// duplicate names.
VMValue* ChatQadd(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int count = Real_ToInt32(gm::GlobalReal("chatQcount"));
    int slot = count;
    for (int i = 0; i < count && slot == count; ++i)
        if (Truth(gm::GlobalReal("chatQfree", i))) slot = i;
    if (slot == count) gm::SetGlobal("chatQcount", count + 1);
    gm::SetGlobal("chatQname", gm::Arg(argc, args, 0), slot);
    gm::SetGlobal("chatQfree", 0, slot);
    // A reused slot still holds its former queue's values, so both the automatic run and the line
    // count must be cleared.
    gm::SetGlobal("chatQauto", 0, slot);
    gm::SetGlobal("chatQlines", 0, slot);
    return result;
}

// Runs the lines of slot q as the given player, counted from 0, and answers how many were run, or
// 0 if nested too deep.
VMValue* ChatQrun(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const CCommandWork work;
    const int q = gm::Arg(argc, args, 0).Int();
    const Value player = gm::Arg(argc, args, 1);
    const bool local = Real_CompiledEq(gm::GlobalReal("dp_index"), player.Real());
    if (g_nesting >= kMaxNesting) {
        if (Work_FirstDepthStop())
            Add(self, other, Format(self, other, "Queues can only run % deep.", {kMaxNesting}),
                local ? LightOf(player.Real()) : 0);
        return gm::Return(result, 0);
    }
    // Read once, so lines a queue adds to itself while running wait for the next run.
    const int n = QueueLines(q);
    // Saved rather than simply cleared afterwards: an inner run must hand the outer one its own
    // muting back.
    const Value saved = gm::Global("chatDismiss");
    gm::SetGlobal("chatDismiss", Truth(gm::GlobalReal("chatQdebug")) ? 0 : 1);
    ++g_nesting;
    int run = 0;
    for (; run < n; ++run) {
        if (!Work_TakeQueueLine()) {
            if (Work_FirstLineStop())
                Add(self, other,
                    Format(self, other, "Queues stop after % lines of one command.",
                           {kQueueLineBudget}),
                    local ? LightOf(player.Real()) : 0);
            // Breaks instead of returning, so the nesting count and chatDismiss are still restored
            // below.
            break;
        }
        gm::Script(self, other, res::script::scrChatCmd, {QueueLine(q, run), player});
    }
    --g_nesting;
    gm::SetGlobal("chatDismiss", saved);
    return gm::Return(result, run);
}

// Runs each queue with a non-zero chatQauto in slot order. The stored number counts players from
// 1, hence a - 1 for the index; the summary line is added whether or not debug output is on.
VMValue* ChatQauto(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const int count = Real_ToInt32(gm::GlobalReal("chatQcount"));
    for (int i = 0; i < count; ++i) {
        const double a = gm::GlobalReal("chatQauto", i);
        if (!Truth(a)) continue;
        const Value n = gm::Script(self, other, res::script::scrChatQrun, {i, a - 1});
        Add(self, other, Format(self, other, "Executed %[%]", {gm::Global("chatQname", i), n}),
            LightOf(a - 1));
    }
    return result;
}

}  // namespace

// The queue commands and the automatic run call these through gm::Script, so they depend on this
// registration.
void Chat_RegisterQueues(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatQfind", ChatQfind);
    table.AddScript("qvs_Script_scrChatQadd", ChatQadd);
    table.AddScript("qvs_Script_scrChatQrun", ChatQrun);
    table.AddScript("qvs_Script_scrChatQauto", ChatQauto);
}
