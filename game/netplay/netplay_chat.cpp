// Chat in lockstep frames: typing the line in every engine step of a game, queueing it, and
// moving one queued line per frame into its sender's frame record.
#include "game/netplay/netplay.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace np;

// Typing and sending are joined by a queue on the controller. Each step OnChatFreq edits the
// engine's keyboard_string, and Enter hands the line to TextSend, which appends it to chat_qfrom
// and chat_qtext. OnChat takes one queued line per frame into f_text, and TextGet reads what was
// later published as p_text. The variable chatting holds the state of the line: 0 closed, 3 opened
// in this step, 1 open, 2 closed in this step.
constexpr int kEnter = 13, kEscape = 27, kControl = 17, kBackspace = 8;
constexpr int kKeyC = 67, kKeyV = 86, kKeyX = 88;

bool Pressed(CObjectInstance* dp, int key) {
    return gm::Call(dp, dp, "keyboard_check_pressed", {key}).Truth();
}

Value Typed(CObjectInstance* dp) {
    return gm::Get(dp, "keyboard_string");
}
void SetTyped(CObjectInstance* dp, const Value& text) {
    gm::Set(dp, "keyboard_string", text);
}

VMValue* OnChatFreq(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    int sender = -1;
    // The first active local slot speaks for this machine; the loop stops as soon as it is found.
    for (int i = 0; sender < 0 && Real_CompiledLt(i, R(self, "players")); ++i)
        if (Flag(AtR(self, "p_active", i)) && Flag(AtR(self, "p_local", i))) sender = i;
    const double key = R(self, "chat_key");
    if (sender < 0 || key <= 0 || F(self, "ui_active")) return result;
    // State 2 lasts until the next call, so whatever reads chatting later in the closing step
    // still sees it as nonzero.
    if (Real_CompiledEq(R(self, "chatting"), 2)) gm::Set(self, "chatting", 0);
    const double chatting = R(self, "chatting");
    if (Pressed(self, Real_ToInt32(key))) {
        // With Enter as the chat key, a press on an open line must not close it here, because the
        // send below handles it. Another chat key closes the open line and discards its text.
        if (!Real_CompiledEq(key, kEnter) || Real_CompiledEq(chatting, 0)) {
            SetTyped(self, "");
            gm::Set(self, "chatting", Real_CompiledEq(chatting, 0) ? 3 : 2);
        }
    } else if (Pressed(self, kEscape) && Real_ToInt64(chatting) > 0) {
        SetTyped(self, "");
        gm::Set(self, "chatting", 2);
    }
    if (Real_CompiledEq(R(self, "chatting"), 0)) return result;
    if (Real_ToInt64(R(self, "chat_clipboard")) > 0 &&
        gm::Call(self, self, "keyboard_check", {kControl}).Truth()) {
        if (Pressed(self, kKeyV)) {
            SetTyped(self, gm::Plus(Typed(self), gm::Call(self, self, "clipboard_get_text")));
        } else if (Pressed(self, kKeyC)) {
            gm::Call(self, self, "clipboard_set_text", {Typed(self)});
        } else if (Pressed(self, kKeyX)) {
            gm::Call(self, self, "clipboard_set_text", {Typed(self)});
            SetTyped(self, "");
        } else if (Pressed(self, kBackspace)) {
            SetTyped(self, "");
        }
    }
    // The cut comes after the paste and before the send, so a pasted line obeys the limit too.
    // With a limit of 5, "abcdefg" becomes "abcde"; string_copy counts from 1.
    const Value limit = gm::Get(self, "chat_charlimit");
    if (gm::Call(self, self, "string_length", {Typed(self)}).Real() > limit.Real())
        SetTyped(self, gm::Call(self, self, "string_copy", {Typed(self), 1, limit}));
    // The press that opens the line must not also send it. With chat_key 13, the first Enter sets
    // state 3 and is skipped here, the end of the step makes it 1, and the next Enter sends.
    if (Pressed(self, kEnter) &&
        (!Real_CompiledEq(key, kEnter) || !Real_CompiledEq(R(self, "chatting"), 3))) {
        Run(self, res::script::dp_text_send, {sender, Typed(self)});
        SetTyped(self, "");
        gm::Set(self, "chatting", 2);
    }
    if (Real_CompiledEq(R(self, "chatting"), 3)) gm::Set(self, "chatting", 1);
    return result;
}

// Argument 0 is the ring entry to fill, which OnFrame passes as the frame whose local input it is
// gathering.
VMValue* OnChat(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                VMValue** args) {
    const int entry = gm::Arg(argc, args, 0).Int();
    // Ring entries are reused, so the local cells are emptied first; otherwise a line from an
    // earlier lap would be said again.
    for (int i = 0; Real_CompiledLt(i, R(self, "players")); ++i)
        if (Flag(AtR(self, "p_active", i)) && Flag(AtR(self, "p_local", i)))
            Put2(self, "f_text", "", i, entry);
    const int k = I(self, "chat_qpos");
    if (Real_CompiledLt(k, R(self, "chat_qlength"))) {
        const double from = AtR(self, "chat_qfrom", k);
        // A queued sender outside the session's slots carries nothing.
        if (SlotInRange(self, from))
            Put2(self, "f_text", At(self, "chat_qtext", k), Real_ToInt32(from), entry);
        // The position advances even when the sender was out of range, so such an entry cannot
        // hold up the lines behind it.
        gm::Set(self, "chat_qpos", k + 1);
    } else if (R(self, "chat_qlength") > 0) {
        for (const char* name : {"chat_qlength", "chat_qpos", "chat_qfrom", "chat_qtext"})
            gm::Set(self, name, 0);
    }
    return result;
}

VMValue* TextSend(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    if (!dp) return result;
    const double slot = gm::ArgReal(argc, args, 0);
    const int s = Real_ToInt32(slot);
    // The range test comes first because the slot is used as an index right after it.
    if (!SlotInRange(dp, slot) || !Flag(AtR(dp, "p_active", s))) {
        Fatal(dp, "Can't send messages on behalf of inactive players.");
        return result;
    }
    if (!Flag(AtR(dp, "p_local", s))) {
        Fatal(dp, "Can't send messages on behalf of remote players.");
        return result;
    }
    // New lines go in at chat_qlength, not at chat_qpos, so sending while older lines still wait
    // keeps their order.
    const int k = I(dp, "chat_qlength");
    Put(dp, "chat_qfrom", slot, k);
    Put(dp, "chat_qtext", gm::Arg(argc, args, 1), k);
    gm::Set(dp, "chat_qlength", k + 1);
    return result;
}

// Gives the number 0, not an empty string, when there is no controller or the slot is out of
// range.
VMValue* TextGet(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    CObjectInstance* dp = Bindings_Dp();
    const double slot = gm::ArgReal(argc, args, 0);
    if (!dp || !SlotInRange(dp, slot)) return gm::Return(result, 0);
    return gm::Return(result, At(dp, "p_text", Real_ToInt32(slot)));
}

}  // namespace

void Netplay_RegisterChat(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_onchatfreq", OnChatFreq);
    table.AddScript("qvs_Script_dp_onchat", OnChat);
    table.AddScript("qvs_Script_dp_text_send", TextSend);
    table.AddScript("qvs_Script_dp_text_get", TextGet);
}
