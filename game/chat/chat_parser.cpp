// The chat command parser: the command context on the running instance, the reply colours,
// the word table with its gates, the cheat refusal and the unknown-command reply.
#include <string>

#include "game/chat/chat_budget.h"
#include "game/chat/chat_commands.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

// Who may run a row. kLocal runs only on the issuing player's machine and is silent elsewhere;
// kCheats needs dp_cheats; kCheatsToSet needs it only when there is argument text, so "life" may
// always be asked but "life 5" is refused without cheats.
enum class EGate { kNone, kLocal, kCheats, kCheatsToSet };
// How a row runs: an inline command, a command script without arguments, or a script given
// the argument text.
enum class ERun { kInline, kScript, kScriptWithArgs, kEmpathyDigit };

struct SRow {
    const char* words;  // the row's words between spaces; a typed word never holds a space
    EGate gate;
    ERun run;
    // Used by kInline rows only, and null in the others, so a row's run kind must agree with
    // whether command or script is filled in.
    TCommand command;
    int script;
};

constexpr int kNoScript = -1;

// Adding a word to a row that shares a script is half the work: the queue scripts look at the
// typed word again, and one they do not list ends without a reply.
const SRow kRows[] = {
    {" t time ", EGate::kLocal, ERun::kInline, CmdTime, kNoScript},
    {" em0 em1 em2 em3 ", EGate::kNone, ERun::kEmpathyDigit, nullptr, res::script::scrComEmpathy},
    {" em empathy ", EGate::kNone, ERun::kScriptWithArgs, nullptr, res::script::scrComEmpathy},
    {" die suicide ", EGate::kNone, ERun::kInline, CmdDie, kNoScript},
    {" sound sv ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComSound},
    {" music mv ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComMusic},
    {" opacity alpha ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComOpacity},
    {" scale ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComScale},
    {" cap ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComDeathCam},
    {" life lives ", EGate::kCheatsToSet, ERun::kInline, CmdLife, kNoScript},
    {" bomb bombs ", EGate::kCheatsToSet, ERun::kInline, CmdBombs, kNoScript},
    {" rope ropes ", EGate::kCheatsToSet, ERun::kInline, CmdRopes, kNoScript},
    {" favor kali ", EGate::kCheats, ERun::kInline, CmdFavor, kNoScript},
    {" color ", EGate::kNone, ERun::kInline, CmdColor, kNoScript},
    {" style outfit ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComStyle},
    {" dstyle damselstyle ", EGate::kNone, ERun::kInline, CmdDamselStyle, kNoScript},
    {" dcolor ", EGate::kNone, ERun::kInline, CmdDamselColor, kNoScript},
    {" level goto ", EGate::kCheats, ERun::kScriptWithArgs, nullptr, res::script::scrComGoto},
    {" protect inv ", EGate::kCheats, ERun::kInline, CmdProtect, kNoScript},
    {" snap osnap msnap swap oswap mswap ", EGate::kCheats, ERun::kScript, nullptr,
     res::script::scrComSnap},
    {" spawn sp ospawn os mspawn ms ", EGate::kCheats, ERun::kScript, nullptr,
     res::script::scrComSpawnExt},
    {" replace change rc oreplace ochange or mreplace mchange mr ", EGate::kCheats, ERun::kScript,
     nullptr, res::script::scrComReplaceExt},
    {" count ", EGate::kCheats, ERun::kInline, CmdCount, kNoScript},
    {" delete remove kill destroy odelete oremove okill odestroy mdelete mremove mkill mdestroy ",
     EGate::kCheats, ERun::kScript, nullptr, res::script::scrComDestroyExt},
    {" cheat cheats ", EGate::kNone, ERun::kInline, CmdCheats, kNoScript},
    {" pvp ", EGate::kNone, ERun::kInline, CmdPvp, kNoScript},
    {" rl revlives revlife ", EGate::kNone, ERun::kInline, CmdReviveLives, kNoScript},
    {" jl jacklives ", EGate::kNone, ERun::kInline, CmdJackLives, kNoScript},
    {" jb jackbombs ", EGate::kNone, ERun::kInline, CmdJackBombs, kNoScript},
    {" jr jackropes ", EGate::kNone, ERun::kInline, CmdJackRopes, kNoScript},
    {" jm jackmoney ", EGate::kNone, ERun::kInline, CmdJackMoney, kNoScript},
    {" jt jacktime ", EGate::kNone, ERun::kInline, CmdJackTime, kNoScript},
    {" delay d ", EGate::kNone, ERun::kInline, CmdDelay, kNoScript},
    {" qdebug ", EGate::kLocal, ERun::kInline, CmdQdebug, kNoScript},
    {" qadd qnew qq ", EGate::kNone, ERun::kInline, CmdQadd, kNoScript},
    {" qdestroy qremove qz qpop qb qrun qr qshow qv qauto qa ", EGate::kNone, ERun::kScript,
     nullptr, res::script::scrComQueue1},
    {" qs qset qi qins ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComQueue3},
    {" qc qcmd qpush qd qdel qdelete ", EGate::kNone, ERun::kScript, nullptr,
     res::script::scrComQueue2},
    {" map remap ", EGate::kNone, ERun::kScript, nullptr, res::script::scrComRemap},
    {" help readme commands ", EGate::kLocal, ERun::kInline, CmdHelp, kNoScript},
};

// The first matching row wins, so a word repeated in a later row would never reach it. Words in
// the table are lower case, as the caller passes the lowered cmd.
const SRow* FindRow(const std::string& word) {
    for (const SRow& row : kRows)
        if (HasWord(row.words, word)) return &row;
    return nullptr;
}

// Sets the context on `self`; the private colour, which is also chatError and chatInfo.
double SetContext(CObjectInstance* self, const Value& text, const Value& player) {
    // Two reply colours come out of this: light, for replies meant for everyone, and the private
    // one, which is 0 except on the machine whose dp_index is the issuing player. Commands run on
    // the other machines too, so game state must not depend on the private colour.
    double light = LightOf(player.Real());
    const bool local = Real_CompiledEq(gm::GlobalReal("dp_index"), player.Real());
    double privateColour = local ? light : 0;
    // While a queue runs muted, both colours become 0, which silences replies without the commands
    // having to know about it.
    if (Dismissed()) light = privateColour = 0;
    Value word = text, args("");
    // Positions count from 1, and 0 means no space. For "bomb 5" p is 5, so the word is the first
    // 4 characters and the arguments are the 6 - 5 = 1 character from position 6. Only the first
    // space splits; later ones stay in the arguments.
    const double p = Pos(" ", text);
    if (Above(p, 0)) {
        word = Copy(text, 1, p - 1);
        args = Copy(text, p + 1, Length(text) - p);
    }
    gm::Set(self, "c1", light);
    // cmd is the lowered word used for the table lookup, while chatCommand keeps the typed
    // spelling.
    gm::Set(self, "cmd", Lower(word));
    gm::Set(self, "chatCommand", word);
    gm::Set(self, "chatArgs", args);
    gm::Set(self, "chatIndex", player);
    // chatIndex counts players from 0 and chatPlayer from 1; the player scripts and the "P1" style
    // replies take the latter.
    gm::Set(self, "chatPlayer", gm::Plus(player, 1));
    gm::Set(self, "chatLocal", local ? 1 : 0);
    gm::Set(self, "chatError", privateColour);
    gm::Set(self, "chatInfo", privateColour);
    gm::Set(self, "chatSuccess", light);
    return privateColour;
}

// Sets the context on self, finds the row, applies its gate and runs it. Queue lines come through
// here as well, so a call can happen inside another one, and it then overwrites the context on the
// same self.
VMValue* ChatCmd(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    // A named local, so it lasts until the command returns; a queue started by the command opens
    // its own while this one is still held.
    const chat::CCommandWork work;
    const double privateColour = SetContext(self, gm::Arg(argc, args, 0), gm::Arg(argc, args, 1));
    const bool noCheats = !Truth(gm::GlobalReal("dp_cheats"));
    const Value cmd = gm::Get(self, "cmd");
    const std::string word = cmd.Str();
    // Empty text ends here without a reply, and so does text that begins with a space: p is 1
    // there and the word gets 0 characters.
    if (word.empty()) return result;
    const SRow* row = FindRow(word);
    if (!row) {
        return gm::Return(
            result, Add(self, other, "\"" + word + "\" is not a known command.", Light(self)));
    }
    // Leaves before any state is touched, so the other machines neither act nor answer.
    if (row->gate == EGate::kLocal && !Local(self)) return result;
    const bool gated = row->gate == EGate::kCheats ||
                       (row->gate == EGate::kCheatsToSet && !ArgsText(self).empty());
    // The refusal gets the private colour, so only the issuing player reads it.
    if (gated && noCheats)
        return gm::Return(result,
                          gm::Script(self, other, res::script::scrChatNC, {cmd, privateColour}));
    switch (row->run) {
        case ERun::kInline:
            return gm::Return(result, row->command(self, other));
        case ERun::kScript:
            return gm::Return(result, gm::Script(self, other, row->script));
        case ERun::kScriptWithArgs:
            return gm::Return(result, gm::Script(self, other, row->script, {Args(self)}));
        // The level is part of the word: for "em2" the character at position 3, "2", is passed as
        // the argument that "em 2" would give.
        case ERun::kEmpathyDigit:
            return gm::Return(result,
                              gm::Script(self, other, row->script,
                                         {gm::Call(self, other, "string_char_at", {cmd, 3})}));
    }
    return result;
}

// Takes the command word and a colour. Colour 0 adds no line at all, which covers both the other
// machines and muted queue runs; the answer is 0 either way.
VMValue* ChatNC(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                VMValue** args) {
    const double colour = gm::ArgReal(argc, args, 1);
    if (!Real_CompiledEq(colour, 0))
        Add(self, other, "\"" + gm::Arg(argc, args, 0).Str() + "\" requires /cheats to be enabled.",
            colour);
    return gm::Return(result, 0);
}

}  // namespace

// ChatCmd and the queue runner reach these two through gm::Script by resource index, so they must
// be registered under these names before a command is run.
void Chat_RegisterParser(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatCmd", ChatCmd);
    table.AddScript("qvs_Script_scrChatNC", ChatNC);
}
