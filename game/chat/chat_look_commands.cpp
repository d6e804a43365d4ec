// The looks commands: a player's own colour, and the damsel's style and colour.
#include "game/chat/chat_commands.h"
#include "game/resource_index.h"

namespace chat {
namespace {

// Both callers take a negative answer to mean an unknown name and test for it before they store
// anything.
double FindColour(CObjectInstance* self, CObjectInstance* other, const Value& name) {
    return gm::Script(self, other, res::script::color_find, {name}).Real();
}

}  // namespace

// The colour lives in two globals indexed by player: dp_color holds the value and useColor says
// whether it applies. Switching off clears only useColor, so the last dp_color stays stored.
Value CmdColor(CObjectInstance* self, CObjectInstance* other) {
    const Value args = Args(self);
    const int index = Real_ToInt32(Index(self));
    if (args.Str().empty()) {
        gm::SetGlobal("useColor", 0, index);
        return Add(self, other, "Custom color disabled.", Private(self));
    }
    const double c = FindColour(self, other, args);
    if (Real_CompiledLt(c, 0)) return Add(self, other, "Not a known color.", Private(self));
    gm::SetGlobal("dp_color", c, index);
    gm::SetGlobal("useColor", 1, index);
    // The reply below is drawn in c itself, not in a context colour that SetContext has already
    // zeroed for a dismissed command, so the muted case has to leave here.
    if (Dismissed()) return Value(0);
    // Shown in the new colour, and only on the issuing player's machine.
    return Add(self, other, "Color set to " + args.Str() + ".", Local(self) ? c : 0);
}

Value CmdDamselStyle(CObjectInstance* self, CObjectInstance* other) {
    const Value style = Args(self);
    gm::SetGlobal("damselStyle", style);
    const int damsels = gm::Call(self, other, "instance_number", {res::object::oDamsel}).Int();
    if (damsels > 0) {
        // Each damsel loads the style, while the reply waits until after the loop so that it is
        // given once however many there are.
        gm::With(res::object::oDamsel, self, other, [&](CObjectInstance* damsel, CObjectInstance*) {
            gm::Script(damsel, self, res::script::scrLoadStyle, {gm::Global("damselStyle")});
        });
        return Add(self, other, "Damsel style set.", Light(self));
    }
    // No damsel now: the style is loaded once on a throwaway instance, as it would be on one.
    const int ladder =
        gm::Call(self, other, "instance_create", {-16, -16, res::object::oLadder}).Int();
    Value last;
    gm::With(ladder, self, other, [&](CObjectInstance* carrier, CObjectInstance*) {
        gm::Script(carrier, self, res::script::scrLoadStyle, {gm::Global("damselStyle")});
        // The reply goes through self, not the carrier, because the command context was set on
        // self.
        last = Add(self, other, "Damsel style set.", Light(self));
        gm::Call(carrier, self, "instance_destroy");
    });
    return last;
}

Value CmdDamselColor(CObjectInstance* self, CObjectInstance* other) {
    const Value args = Args(self);
    if (args.Str().empty()) {
        // A single global serves here: -1 stands for no custom colour. That works because a
        // negative lookup result is turned away below and never stored.
        gm::SetGlobal("damselColor", -1);
        return Add(self, other, "Custom damsel color disabled.", Private(self));
    }
    const double c = FindColour(self, other, args);
    if (Real_CompiledLt(c, 0)) return Add(self, other, "Not a known color.", Private(self));
    gm::SetGlobal("damselColor", c);
    if (Dismissed()) return Value(0);
    return Add(self, other, "Damsel color set to " + args.Str() + ".", Private(self));
}

}  // namespace chat
