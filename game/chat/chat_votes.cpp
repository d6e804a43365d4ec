// The cheats and PVP votes (a rule is on only while every player votes for it) and the
// revive-lives and jack-mode settings, which change only on the title screens.
#include <algorithm>

#include "game/chat/chat_commands.h"
#include "game/resource_index.h"

namespace chat {
namespace {

// Flips the issuing player's bit in the mask; whether the mask is now every player's.
bool Vote(CObjectInstance* self, const char* maskName, bool* own) {
    // Each player owns the bit at their index, and XOR flips it, so repeating the command
    // withdraws the vote. With index 1 the bit is 2: a mask of 1 becomes 3, and a second call
    // makes it 1 again. The & 63 keeps the shift within the 64-bit width.
    const int64_t bit = int64_t(1) << (Real_ToInt64(Index(self)) & 63);
    const int64_t mask = Real_ToInt64(gm::GlobalReal(maskName)) ^ bit;
    gm::SetGlobal(maskName, double(mask));
    *own = (mask & bit) != 0;
    const int64_t players = Real_ToInt64(gm::GetOn(res::object::dp, "players").Real());
    // The lowest bits, one for each player, are set: two players give (1 << 2) - 1 = 3. The mask
    // must equal this exactly for the vote to pass.
    const int64_t full = (int64_t(1) << (players & 63)) - 1;
    return mask == full;
}

// Casts the vote first and then picks one of four outcomes: the rule goes on, the rule goes off, a
// suggestion is announced, or nothing is said. The mask changes in every case.
Value Tally(CObjectInstance* self, CObjectInstance* other, const char* maskName,
            const char* flagName, const char* rule, const char* word, bool suggestWhenWithdrawn) {
    bool own = false;
    const double c1 = Light(self);
    if (Vote(self, maskName, &own)) {
        gm::SetGlobal(flagName, 1);
        return Add(self, other, std::string(rule) + " enabled!", c1);
    }
    // Reached only when the mask is not full, so a single withdrawn vote is enough to turn off a
    // rule that was on.
    if (Truth(gm::GlobalReal(flagName))) {
        gm::SetGlobal(flagName, 0);
        return Add(self, other, std::string(rule) + " disabled!", c1);
    }
    // own is false when this call withdrew the player's vote. PVP then returns 0 without a
    // message, while cheats passes true and still announces the suggestion.
    if (!own && !suggestWhenWithdrawn) return Value(0);
    return Add(self, other,
               "P" + gm::Get(self, "chatPlayer").Str() + " suggests to enable /" + word + ".", c1);
}

bool AtTitle(CObjectInstance* self, CObjectInstance* other) {
    return gm::Script(self, other, res::script::isTitle).Truth();
}

double ArgRounded(CObjectInstance* self, CObjectInstance* other) {
    return gm::Call(self, other, "round", {ToReal(Args(self))}).Real();
}

// Shared by JackSetting and CmdJackTime, which make the title check separately.
constexpr const char* kJackRefusal = "Jack vars can only be changed at title";

// A jack setting: refused away from the title, else set and announced.
template <typename Set>
Value JackSetting(CObjectInstance* self, CObjectInstance* other, Set&& set) {
    // set runs only after the title check passes. It stores the value and returns the text to
    // announce, so a refused command changes nothing.
    if (!AtTitle(self, other)) return Add(self, other, kJackRefusal, Private(self));
    return Add(self, other, set(), Light(self));
}

}  // namespace

Value CmdCheats(CObjectInstance* self, CObjectInstance* other) {
    return Tally(self, other, "dp_cheatm", "dp_cheats", "Cheats", "cheats", true);
}
Value CmdPvp(CObjectInstance* self, CObjectInstance* other) {
    return Tally(self, other, "pvpf", "pvp", "PVP", "pvp", false);
}

Value CmdReviveLives(CObjectInstance* self, CObjectInstance* other) {
    if (!AtTitle(self, other))
        return Add(self, other, "Revive lives can only be changed at title.", Private(self));
    // Clamped to 0 .. 4 without rounding, so "9" gives 4 and "2.5" stays 2.5. The reply reads the
    // global back and so shows the clamped value.
    gm::SetGlobal("reviveLives", gm::Call(self, other, "clamp", {ToReal(Args(self)), 0, 4}));
    return Add(self, other, "Revive lives set to " + gm::Global("reviveLives").Str(), Light(self));
}

Value CmdJackLives(CObjectInstance* self, CObjectInstance* other) {
    return JackSetting(self, other, [&] {
        // Rounded and then kept from going below 0: "2.4" gives 2, and "-3" gives 0, which is
        // announced as jack mode being disabled.
        gm::SetGlobal("jackLives", std::max(ArgRounded(self, other), 0.0));
        const Value lives = gm::Global("jackLives");
        return lives.Truth() ? "Jack lives set to " + lives.Str()
                             : std::string("Jack mode disabled.");
    });
}

Value CmdJackBombs(CObjectInstance* self, CObjectInstance* other) {
    return JackSetting(self, other, [&] {
        // The floor is -1 here, not 0 as for lives, so "-5" is stored as -1.
        gm::SetGlobal("jackBombs", std::max(ArgRounded(self, other), -1.0));
        return "Jack bombs set to " + gm::Global("jackBombs").Str();
    });
}

Value CmdJackRopes(CObjectInstance* self, CObjectInstance* other) {
    return JackSetting(self, other, [&] {
        // Rounded with the same floor of -1 as the bombs.
        gm::SetGlobal("jackRopes", std::max(ArgRounded(self, other), -1.0));
        return "Jack ropes set to " + gm::Global("jackRopes").Str();
    });
}

Value CmdJackMoney(CObjectInstance* self, CObjectInstance* other) {
    return JackSetting(self, other, [&] {
        const double money = ToReal(Args(self));
        gm::SetGlobal("jackMoney", money);
        // The sign picks the meaning, and the amount is neither rounded nor limited. "-50" is
        // stored as -50 but announced as a penalty of 50, while "1.5" is announced as a multiplier
        // of 1.5.
        if (Real_CompiledLt(money, 0)) return "Jack money penalty set to " + Value(-money).Str();
        return "Jack money multiplier set to " + Value(money).Str();
    });
}

// Unlike the other jack words, the reply is private and the refusal public.
Value CmdJackTime(CObjectInstance* self, CObjectInstance* other) {
    if (!AtTitle(self, other)) return Add(self, other, kJackRefusal, Light(self));
    // Negative times become 0, but fractions are kept, unlike for lives, bombs and ropes.
    gm::SetGlobal("jackTime", std::max(0.0, ToReal(Args(self))));
    return Add(self, other, "Jack time penalty set to " + gm::Global("jackTime").Str(),
               Private(self));
}

}  // namespace chat
