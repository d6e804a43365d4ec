// Running a command some steps later on a carrier object, counting instances, and the help.
#include <algorithm>

#include "game/chat/chat_commands.h"
#include "game/resource_index.h"

namespace chat {

// The carrier counts the steps on every machine alike, so the command runs in the same step
// everywhere.
Value CmdDelay(CObjectInstance* self, CObjectInstance* other) {
    // For "30 die" the space is at 3: the first two characters give 30 steps and the rest gives
    // "die". The command is written without its slash, the form in which scrChatCmd gets it from
    // the chat too.
    const Value a = Args(self);
    const double p = Pos(" ", a);
    if (!Above(p, 0)) return Add(self, other, "Usage: /delay [ticks] [command]", Private(self));
    // A negative delay becomes 0, and so does a first word that is no number, so the command then
    // runs at once.
    const double steps =
        std::max(0.0, gm::Call(self, other, "round", {ToReal(Copy(a, 1, p - 1))}).Real());
    const Value text = Copy(a, p + 1, Length(a) - p);
    // The steps are already whole, so this only parts 0 from 1 and more.
    if (Above(steps, 0.5)) {
        const int carrier =
            gm::Call(self, other, "instance_create", {0, 0, res::object::oDelayCmd}).Int();
        // Read before entering the carrier, whose own variables are the ones set inside the block.
        const Value player = gm::Get(self, "chatIndex");
        gm::With(carrier, self, other, [&](CObjectInstance* c, CObjectInstance*) {
            gm::Set(c, "command", text);
            gm::Set(c, "player", player);
            gm::Set(c, "alarm", steps, 0);
        });
        return Value(0);
    }
    return gm::Script(self, other, res::script::scrChatCmd, {text, gm::Get(self, "chatIndex")});
}

Value CmdCount(CObjectInstance* self, CObjectInstance* other) {
    const double colour = Private(self);
    // The matches are written to row 0 of splitTable, which the loop reads; with none, the loop is
    // skipped and 0 is returned.
    const int n =
        gm::Script(self, other, res::script::scrChatFindObjects, {Args(self), 0, colour}).Int();
    Value last(0);
    for (int i = 0; i < n; ++i) {
        const Value object = Row(0, i);
        const Value count = gm::Call(self, other, "instance_number", {object});
        const Value tag = gm::Script(self, other, res::script::object_get_tag, {object});
        last = Add(self, other, Format(self, other, "There are % of %", {count, tag}), colour);
    }
    return last;
}

Value CmdHelp(CObjectInstance* self, CObjectInstance* other) {
    Add(self, other, "A wise man once said that there was a", Light(self));
    return Add(self, other, "'readme' file in the game directory.", Light(self));
}

}  // namespace chat
