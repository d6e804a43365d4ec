// The player value commands: play time, suicide, life, bombs, ropes, the altar favour and
// invincibility.
#include "game/chat/chat_commands.h"
#include "game/resource_index.h"

namespace chat {
namespace {

// Turns a time value into the text the replies show.
Value Elapsed(CObjectInstance* self, CObjectInstance* other, const Value& seconds) {
    return gm::Script(self, other, res::script::string_elapsed, {seconds});
}

// The show-or-set form of the three counters; the words differ only in their replies.
struct SCounterWords {
    // Called with the player number it reads the counter; called with a number and a value it sets
    // it.
    int script;
    const char* one;    // after the number when it is 1
    const char* many;   // otherwise
    const char* setTo;  // the set reply's start
};

// Without arguments it shows the counter to the issuing player alone; with them it sets the
// counter and replies in the light colour. Cheats are not checked here: the parser's kCheatsToSet
// gate has already refused a set when they are off.
Value Counter(CObjectInstance* self, CObjectInstance* other, const SCounterWords& words) {
    const double player = PlayerNumber(self);
    const Value args = Args(self);
    if (args.Str().empty()) {
        const Value n = gm::Script(self, other, words.script, {player});
        const char* unit = Real_CompiledEq(n.Real(), 1) ? words.one : words.many;
        return Add(self, other, "Currently at " + n.Str() + unit, Private(self));
    }
    // Fractions are dropped downwards, so "bombs 3.7" sets 3.
    const double v = gm::Call(self, other, "floor", {ToReal(args)}).Real();
    const Value set = gm::Script(self, other, words.script, {player, v});
    // Quotes what the script answered to the set, not the v that was asked for.
    return Add(self, other, words.setTo + set.Str(), Light(self));
}

}  // namespace

// The lines depend on the mode. With dp_single 0 it prints the total, P1 and P2; with dp_single 1
// only the total, or the total and P1 if jackLives is on. The result is that of the last line
// added.
Value CmdTime(CObjectInstance* self, CObjectInstance* other) {
    const double c1 = Light(self);
    Value last =
        Add(self, other, gm::Plus("Total time: ", Elapsed(self, other, gm::Global("xtime"))), c1);
    const double single = gm::GlobalReal("dp_single");
    if (Real_ToInt64(single) <= 0 || Truth(gm::GlobalReal("jackLives"))) {
        const Value p1 = gm::Script(self, other, res::script::scrPlayerTime, {1});
        last = Add(self, other, gm::Plus("P1 time: ", Elapsed(self, other, p1)), c1);
        if (!Truth(single)) {
            const Value p2 = gm::Script(self, other, res::script::scrPlayerTime, {2});
            last = Add(self, other, gm::Plus("P2 time: ", Elapsed(self, other, p2)), c1);
        }
    }
    return last;
}

Value CmdDie(CObjectInstance* self, CObjectInstance* other) {
    const Value player = gm::Get(self, "chatPlayer");
    // A player with no life left is passed over without a reply, so repeating the command does not
    // announce a second suicide.
    if (!gm::Script(self, other, res::script::scrPlayerLife, {player}).Truth()) return Value(0);
    gm::Script(self, other, res::script::scrPlayerLife, {player, 0});
    return Add(self, other, "P" + player.Str() + " suicided.", Light(self));
}

Value CmdLife(CObjectInstance* self, CObjectInstance* other) {
    return Counter(self, other, {res::script::scrPlayerLife, "life", "lives", "Set life to "});
}
Value CmdBombs(CObjectInstance* self, CObjectInstance* other) {
    return Counter(self, other, {res::script::scrPlayerBombs, "bomb", "bombs", "Set bombs to "});
}
Value CmdRopes(CObjectInstance* self, CObjectInstance* other) {
    return Counter(self, other, {res::script::scrPlayerRopes, " rope", " ropes", "Set ropes to "});
}

Value CmdFavor(CObjectInstance* self, CObjectInstance* other) {
    const Value args = Args(self);
    if (args.Str().empty())
        return Add(self, other, "Current favor is " + gm::Global("favor").Str(), Private(self));
    gm::SetGlobal("favor", ToReal(args));
    // Reads the global back, so the reply shows the number stored and not the text typed.
    return Add(self, other, "Set favor to " + gm::Global("favor").Str(), Light(self));
}

Value CmdProtect(CObjectInstance* self, CObjectInstance* other) {
    // Read before the loop, since the arguments are part of the context on self and not on the
    // player instances.
    const double t = ToReal(Args(self));
    // Applies to every oPlayer instance, not just the one of the player who typed the command.
    gm::With(res::object::oPlayer, self, other,
             [&](CObjectInstance* player, CObjectInstance*) { gm::Set(player, "invincible", t); });
    return Add(self, other, Format(self, other, "Protecting for %.", {t}), Light(self));
}

}  // namespace chat
