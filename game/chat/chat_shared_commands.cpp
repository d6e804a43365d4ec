// Commands that change state every machine shares: the empathy mode (at the title only), a
// player's character style and the freeze region.
#include "game/chat/chat_context.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

// Indexed by the empathy mode, so the order matters. Adding a mode also means changing the clamp
// to 3, the remainder by 4 and the mask in ComEmpathy.
const char* const kEmpathyText[] = {
    "EM0: most things separate",
    "EM1: most things shared",
    "EM2: items shared, stats separate",
    "EM3: life separate, else shared",
};

// A fractional mode is made whole, so every mode the game reads has a description.
VMValue* ComEmpathy(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    if (!gm::Script(self, other, res::script::isTitle).Truth())
        return gm::Return(
            result, Add(self, other, "Empathy can only be changed at title.", ErrorColour(self)));
    const Value mode = gm::Arg(argc, args, 0);
    double empathy;
    if (!mode.Str().empty()) {
        // The clamp runs first and the floor second, so "2.7" gives 2, "9" gives 3 and "-1" gives
        // 0.
        empathy = gm::Call(self, other, "clamp", {ToReal(mode), 0, 3}).Real();
        empathy = gm::Call(self, other, "floor", {empathy}).Real();
    } else {
        // Without an argument the command steps to the next mode and wraps round: 1 becomes 2, and
        // 3 becomes (3 + 1) % 4 = 0.
        empathy = double((Real_ToInt64(gm::GlobalReal("empathy")) + 1) % 4);
    }
    gm::SetGlobal("empathy", empathy);
    return gm::Return(result,
                      Add(self, other, kEmpathyText[Real_ToInt32(empathy) & 3], Success(self)));
}

VMValue* ComStyle(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const Value args = Args(self);
    const double info = Private(self);
    if (args.Str().empty()) {
        Add(self, other, "Usage: /style [name]", info);
        Add(self, other, "Available options:", info);
        Add(self, other, "delvanaut damsel tunnelman cube", info);
        return gm::Return(result, 0);
    }
    const double player = FindPlayer(self, other, PlayerNumber(self));
    // The style is stored under the issuer's index even when FindPlayer finds nobody. Only the
    // reload and the "Style set." reply depend on a living instance.
    gm::SetGlobal("dp_style", args, Real_ToInt32(Index(self)));
    if (Truth(player)) {
        // scrLoadStyle runs with the found player as its self, not the instance that issued the
        // command.
        gm::With(Real_ToInt32(player), self, other, [&](CObjectInstance* p, CObjectInstance*) {
            gm::Script(p, self, res::script::scrLoadStyle, {args});
        });
        Add(self, other, "Style set.", info);
    }
    return gm::Return(result, 0);
}

VMValue* ComFreeze(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const Value value = gm::Arg(argc, args, 0);
    const double now = gm::GlobalReal("freezeRegion");
    if (value.Str().empty()) {
        // Only the prefix is chosen here; "abled" is added in the message, giving "disabled" or
        // "enabled".
        const char* state = Real_CompiledEq(now, 0) ? "dis" : "en";
        Add(self, other, std::string("Freeze region is currently ") + state + "abled.",
            Private(self));
        return gm::Return(result, 0);
    }
    // The argument is lower-cased before the comparison, so "YES" and "yes" both turn the region
    // on. A word in neither list, such as "toggle", flips the present state, as the last branch
    // shows.
    const std::string word = Lower(value);
    double next;
    if (HasWord(" 1 + y yes ", word))
        next = 1;
    else if (HasWord(" 0 - n no ", word))
        next = 0;
    else
        next = Truth(now) ? 0 : 1;
    // Nothing is written when the requested state is already in force. On a change from on to off,
    // freezeRegionFix is raised before freezeRegion is cleared, so the fix flag is already set
    // when the region goes off.
    if (!Real_CompiledEq(next, now)) {
        if (next == 0) gm::SetGlobal("freezeRegionFix", 1);
        gm::SetGlobal("freezeRegion", next);
    }
    // The global is read again, so the reply gives the state now in force whether or not it was
    // changed.
    const char* state = Real_CompiledEq(gm::GlobalReal("freezeRegion"), 0) ? "dis" : "en";
    Add(self, other, std::string("Freeze region ") + state + "abled.", Success(self));
    return gm::Return(result, 0);
}

}  // namespace

void Chat_RegisterSharedCommands(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComEmpathy", ComEmpathy);
    table.AddScript("qvs_Script_scrComStyle", ComStyle);
    table.AddScript("qvs_Script_scrComFreeze", ComFreeze);
}
