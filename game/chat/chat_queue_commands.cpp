// The queue chat commands: debug output, creating, running, showing, auto-running, removing
// queues and adding, changing, inserting and deleting their lines.
#include <algorithm>
#include <string>

#include "game/chat/chat_commands.h"
#include "game/chat/chat_queues.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/settings_file.h"

namespace chat {

// The parser runs this only on the issuing player's machine, so chatQdebug can differ between
// machines. It should therefore steer replies and nothing that has to match everywhere.
Value CmdQdebug(CObjectInstance* self, CObjectInstance* other) {
    const double debug = Truth(gm::GlobalReal("chatQdebug")) ? 0 : 1;
    gm::SetGlobal("chatQdebug", debug);
    // Stored at once, so the setting does not depend on a later save.
    Settings_Write(ESetting::kChatQdebug, Value(debug).Str());
    return Add(self, other,
               std::string("Queue debug output ") + (debug == 1 ? "en" : "dis") + "abled.",
               Private(self));
}

Value CmdQadd(CObjectInstance* self, CObjectInstance* other) {
    const Value name = Args(self);
    const double colour = Private(self);
    if (name.Str().empty()) return Add(self, other, "Queue name can not be empty.", colour);
    // The duplicate check has to be here: scrChatQadd itself takes a slot for whatever name it is
    // given.
    if (FindQueue(name) >= 0)
        return Add(self, other, "Queue " + name.Str() + " already exists.", colour);
    gm::Script(self, other, res::script::scrChatQadd, {name});
    return Add(self, other, "Added queue " + name.Str(), colour);
}

}  // namespace chat

namespace {

using chat::Value;
using namespace chat;

// Tells apart the words that share one script. The typed spelling is lowered first, so "QRUN"
// matches "qrun".
bool Typed(CObjectInstance* self, const char* words) {
    return HasWord(words, Lower(gm::Get(self, "chatCommand")));
}

// The names of the queues in use, wrapped so that no line passes 78 characters.
Value ListQueues(CObjectInstance* self, CObjectInstance* other) {
    const double info = Private(self);
    Add(self, other, "Existing queues: ", info);
    std::string line;
    const int count = Real_ToInt32(gm::GlobalReal("chatQcount"));
    for (int i = 0; i < count; ++i) {
        // Removed queues keep their slot below chatQcount, so the free ones have to be skipped.
        if (Truth(gm::GlobalReal("chatQfree", i))) continue;
        const Value piece = gm::Plus(gm::Global("chatQname", i), " ");
        // A name moves to the next line whole. With 70 characters held and a piece of 10 including
        // its space, 80 passes 78, so the held line is sent and the piece starts a new one.
        if (Length(Value(line)) + Length(piece) > 78) {
            Add(self, other, line, info);
            line = piece.Str();
        } else {
            line += piece.Str();
        }
    }
    // Sends what the loop still holds; with no queues in use this is an empty line below the
    // heading.
    return Add(self, other, line, info);
}

Value ShowQueue(CObjectInstance* self, CObjectInstance* other, const Value& a, int q, int words) {
    const double info = Private(self);
    const int lines = QueueLines(q);
    double s = words >= 2 ? std::max(0.0, ToReal(Word(1)) - 1) : std::max(0, lines - 9);
    const double first = s;
    const int64_t c = Real_ToInt64(std::min(9.0, lines - s));
    for (int64_t k = 0; k < c; ++k) {
        Add(self, other, Format(self, self, "%: %", {s + 1, QueueLine(q, Real_ToInt32(s))}), info);
        s += 1;
    }
    return Add(self, other, Format(self, self, "Shown %[%]@%", {a, lines, first + 1}), info);
}

// Handles the words that take a queue name first. The parser passes no arguments to this script,
// so everything is read from the context on self.
VMValue* ComQueue1(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const Value a = Args(self);
    const int words = SplitWords(self, other, a);
    const double info = Private(self), error = ErrorColour(self);
    if (words < 1) {
        // Showing is the one word that means something without a name: it lists the queues.
        if (Typed(self, " qshow qv ")) return gm::Return(result, ListQueues(self, other));
        return gm::Return(
            result,
            Add(self, other,
                Format(self, self, "Not enough arguments for %.", {gm::Get(self, "cmd")}), error));
    }
    const int q = FindQueue(Word(0));
    if (q < 0) return gm::Return(result, Add(self, other, gm::Plus("No queue named ", a), error));
    if (Typed(self, " qrun qr ")) {
        // Each queued line passes through the parser with this same self and replaces its context.
        // What is needed afterwards, such as a, must already be in a local.
        const Value k = gm::Script(self, other, res::script::scrChatQrun, {q, Index(self)});
        // Without debug output a run adds no summary of its own.
        if (!Truth(gm::GlobalReal("chatQdebug"))) return result;
        return gm::Return(
            result, Add(self, other, Format(self, self, "Executed %[%]", {a, k}), Success(self)));
    }
    if (Typed(self, " qdestroy qremove qz ")) {
        gm::SetGlobal("chatQname", "", q);
        // Marks the slot for reuse by scrChatQadd. The line count is left alone here, as it is
        // reset when the slot is taken again.
        gm::SetGlobal("chatQfree", 1, q);
        // Without this the automatic run would still pick up the removed queue, since it looks at
        // chatQauto and not at chatQfree.
        gm::SetGlobal("chatQauto", 0, q);
        return gm::Return(result, Add(self, other, gm::Plus("Removed queue ", a), info));
    }
    if (Typed(self, " qshow qv ")) return gm::Return(result, ShowQueue(self, other, a, q, words));
    if (Typed(self, " qauto qa ")) {
        const double was = gm::GlobalReal("chatQauto", q);
        // chatQauto holds the player number counted from 1, so 0 can mean off. Player 2 switching
        // it on stores 2, and the automatic run later uses index 1. Any player's command switches
        // it off again, whoever set it.
        const double now = Real_CompiledEq(was, 0) ? PlayerNumber(self) : 0;
        gm::SetGlobal("chatQauto", now, q);
        const char* state = Real_CompiledEq(now, 0) ? "dis" : "en";
        return gm::Return(result,
                          Add(self, other, "Auto-execution of " + a.Str() + " " + state + "abled.",
                              Success(self)));
    }
    if (Typed(self, " qpop qb ")) {
        const int lines = QueueLines(q);
        if (lines <= 0)
            return gm::Return(result, Add(self, other, gm::Plus("No lines in ", a), error));
        // Only the count goes down; the text stays in chatQline, out of reach, until a later line
        // overwrites it.
        gm::SetGlobal("chatQlines", lines - 1, q);
        return gm::Return(
            result,
            Add(self, other, Format(self, self, "Removed a line from %[%]", {a, lines - 1}), info));
    }
    return result;
}

// A line number as typed, 0-based.
double LineIndex(CObjectInstance* self, CObjectInstance* other, const Value& text) {
    return gm::Call(self, other, "round", {ToReal(text) - 1}).Real();
}

Value OutOfBounds(CObjectInstance* self, CObjectInstance* other, double k, const Value& name,
                  int lines) {
    return Add(self, other, Format(self, self, "% is out of bounds for %[%]", {k + 1, name, lines}),
               ErrorColour(self));
}

// Adds a line at the end or deletes one. The text is cut at its first space only, so "qpush a bomb
// 5" stores the whole "bomb 5" in queue a.
VMValue* ComQueue2(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const Value a = Args(self);
    const double error = ErrorColour(self), info = Private(self);
    if (!Above(Pos(" ", a), 0))
        return gm::Return(
            result,
            Add(self, other, gm::Plus(gm::Get(self, "cmd"), " takes two parameters."), error));
    const Value name = BeforeSpace(a);
    const int q = FindQueue(name);
    if (q < 0)
        return gm::Return(result, Add(self, other, gm::Plus("No queue named ", name), error));
    const Value rest = AfterSpace(a);
    const int lines = QueueLines(q);
    if (Typed(self, " qcmd qpush qc ")) {
        // Line numbers count from 0 in the store, so the old count is the index of the new line.
        SetQueueLine(q, lines, rest);
        gm::SetGlobal("chatQlines", lines + 1, q);
        return gm::Return(
            result, Add(self, other,
                        Format(self, self, "Added a command to %[%]", {name, lines + 1}), info));
    }
    if (Typed(self, " qdel qdelete qd ")) {
        const double k = LineIndex(self, other, rest);
        // Deleting needs an existing line, so k must lie in 0 to lines - 1; an empty queue refuses
        // every number.
        if (Real_CompiledLt(k, 0) || Real_CompiledGe(k, lines))
            return gm::Return(result, OutOfBounds(self, other, k, name, lines));
        gm::SetGlobal("chatQlines", lines - 1, q);
        for (int j = Real_ToInt32(k); j <= lines - 2; ++j)
            SetQueueLine(q, j, QueueLine(q, j + 1));
        return gm::Return(result, Add(self, other,
                                      Format(self, self, "Removed a command from %[%] at %",
                                             {name, lines - 1, k + 1}),
                                      info));
    }
    return result;
}

// Sets or inserts a line: name, line number, then the command, which keeps its own spaces.
VMValue* ComQueue3(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    Value a = Args(self);
    const double info = Private(self);
    const Value usage = gm::Plus(gm::Get(self, "cmd"), " takes three parameters.");
    if (!Above(Pos(" ", a), 0))
        return gm::Return(result, Add(self, other, usage, ErrorColour(self)));
    const Value name = BeforeSpace(a);
    const int q = FindQueue(name);
    if (q < 0)
        return gm::Return(result,
                          Add(self, other, gm::Plus("No queue named ", name), ErrorColour(self)));
    int lines = QueueLines(q);
    // With the name cut off, a second space must remain between the number and the command.
    a = AfterSpace(a);
    if (!Above(Pos(" ", a), 0))
        return gm::Return(result, Add(self, other, usage, ErrorColour(self)));
    const Value command = AfterSpace(a);
    const double k = LineIndex(self, other, BeforeSpace(a));
    // Unlike deleting, k may equal lines here, which means the place just after the last line.
    if (Real_CompiledLt(k, 0) || Real_CompiledGt(k, lines))
        return gm::Return(result, OutOfBounds(self, other, k, name, lines));
    const int line = Real_ToInt32(k);
    if (Typed(self, " qset qs ")) {
        // Setting that place appends. The count grows before the reply is built, so the reply
        // shows the new one.
        if (line == lines) gm::SetGlobal("chatQlines", ++lines, q);
        SetQueueLine(q, line, command);
        return gm::Return(
            result, Add(self, other,
                        Format(self, self, "Changed line % in %[%]", {k + 1, name, lines}), info));
    }
    if (Typed(self, " qins qi ")) {
        for (int j = lines; j >= line + 1; --j)
            SetQueueLine(q, j, QueueLine(q, j - 1));
        SetQueueLine(q, line, command);
        gm::SetGlobal("chatQlines", lines + 1, q);
        return gm::Return(
            result,
            Add(self, other, Format(self, self, "Added line % in %[%]", {k + 1, name, lines + 1}),
                info));
    }
    return result;
}

}  // namespace

// The three scripts are split by how many parameters their words take, and the parser table must
// send each word to the one that lists it.
void Chat_RegisterQueueCommands(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComQueue1", ComQueue1);
    table.AddScript("qvs_Script_scrComQueue2", ComQueue2);
    table.AddScript("qvs_Script_scrComQueue3", ComQueue3);
}
