// The chat overlay of each frame: the players' status strips while typing, the pump that hands
// every player's frame text to the chat, the input row, and the log fading by display time.
#include <algorithm>
#include <string>

#include "game/chat/chat_context.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/text_outline.h"

namespace {

using chat::Value;
using namespace chat;

// Draws the chat from one anchor point, with the log running down or up according to the sign of
// the direction argument. ChatDraw first delivers the waiting texts, which may add log lines or
// run commands, and only then reads the line count, so a new line shows in the same frame. Display
// times live in globals and drop by one per call, so the fade depends on one call per frame.
constexpr double kRowStep = 10, kWrapStep = 8, kUpwardStart = 8;
constexpr double kVisibleWidth = 39, kFadeFrames = 30, kTypingTime = 31, kStripSpacing = 40;

double Players() {
    return gm::GetOn(res::object::dp, "players").Real();
}

// Outlined, so a line reads over brick walls and over the texts of the room beneath it.
void DrawText(CObjectInstance* self, CObjectInstance* other, double x, double y,
              const Value& text) {
    gm::WithTextOutline(self, other, x, y, [&](double tx, double ty) {
        gm::Script(self, other, res::script::ftx_draw, {tx, ty, text});
    });
}

void DrawStrips(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Script(self, other, res::script::isRealLevel).Truth() &&
        !gm::Script(self, other, res::script::isTransition).Truth())
        return;
    const int64_t local = Real_ToInt64(gm::GlobalReal("dp_index"));
    // The exclusive or swaps the pair for the second player: with local index 0 the strips get
    // numbers 1 and 2, with local index 1 they get 2 and 1.
    for (int i = 0; Real_CompiledLt(i, Players()); ++i)
        gm::Script(self, other, res::script::scrDrawHUDfor,
                   {double((i ^ local) + 1), 0, kStripSpacing * i, i});
}

// Every machine delivers the same texts in player order, so commands run in step.
void PumpText(CObjectInstance* self, CObjectInstance* other) {
    for (int i = 0; Real_CompiledLt(i, Players()); ++i) {
        const Value text = gm::Script(self, other, res::script::dp_text_get, {i});
        if (text.IsString() && !text.Str().empty())
            gm::Script(self, other, res::script::scrChatSend, {text, i});
    }
}

void DrawInput(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    gm::Script(self, other, res::script::scrChatKeys);
    const char* prompt = Truth(gm::GlobalReal("dp_chatqlen")) ? "@" : ">";
    Value s = gm::Plus(prompt, gm::Get(self, "keyboard_string"));
    const double length = Length(s);
    // Keeps the tail, so the end being typed stays in view: at length 50 it copies characters 12
    // to 50, and the prompt scrolls out.
    if (Real_CompiledGt(length, kVisibleWidth)) s = Copy(s, length - 38, kVisibleWidth);
    // Escaped after the cut, so the added backslashes do not count toward the width and no pair is
    // split.
    s = gm::Call(self, other, "string_replace_all", {s, "#", "\\#"});
    gm::Call(self, other, "draw_set_colour",
             {gm::Global("dp_color", Real_ToInt32(gm::GlobalReal("dp_index")))});
    DrawText(self, other, x, y, s);
}

VMValue* ChatDraw(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const double x = gm::ArgReal(argc, args, 0);
    double y = gm::ArgReal(argc, args, 1);
    const double dir = gm::ArgReal(argc, args, 2);
    const double typing = gm::GetOn(res::object::dp, "chatting").Real();
    if (Real_CompiledLt(dir, 0)) y -= kUpwardStart;
    if (Real_ToInt64(typing) > 0) DrawStrips(self, other);
    PumpText(self, other);
    if (Truth(typing)) DrawInput(self, other, x, y);
    // The input row is stepped over even when nobody types, so the log does not jump when typing
    // starts.
    y += dir * kRowStep;
    const int lines = Real_ToInt32(gm::GlobalReal("chatLines"));
    for (int i = 0; i < lines; ++i) {
        double t = gm::GlobalReal("chatTime", i);
        // The time runs down during typing as well; typing shows old lines again without extending
        // their life.
        gm::SetGlobal("chatTime", t - 1, i);
        // One above the fade length, so every line is fully opaque while typing.
        if (Truth(typing)) t = kTypingTime;
        if (Real_CompiledGt(t, 0)) {
            // Times of 30 and more give full opacity and 15 gives half; the opacity setting then
            // scales this when not typing.
            double alpha = std::min(1.0, t / kFadeFrames);
            if (!Truth(typing)) alpha *= gm::GlobalReal("chatOpacity");
            gm::Call(self, other, "draw_set_alpha", {alpha});
            gm::Call(self, other, "draw_set_colour", {gm::Global("chatColor", i)});
            const Value text = gm::Global("chatText", i);
            if (Real_CompiledGt(Length(text), kVisibleWidth)) {
                // A wrapped line needs extra height. Going up, the room is made before drawing,
                // since the second row hangs below y; going down, it is added afterwards.
                if (Real_CompiledLt(dir, 0)) y += dir * kWrapStep;
                const Value rest = gm::Script(self, other, res::script::string_sub, {text, 40});
                // This "#" is left unescaped on purpose as the row break: a text of 50 characters
                // draws 39, then the 11 from position 40 on.
                DrawText(self, other, x, y,
                         gm::Plus(gm::Plus(Copy(text, 1, kVisibleWidth), "#"), rest));
                if (Real_CompiledGt(dir, 0)) y += dir * kWrapStep;
            } else {
                DrawText(self, other, x, y, text);
            }
        }
        y += dir * kRowStep;
    }
    // The draw alpha is global state, so without this reset later drawing would inherit the last
    // line's fade.
    gm::Call(self, other, "draw_set_alpha", {1});
    return result;
}

}  // namespace

void Chat_RegisterDraw(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatDraw", ChatDraw);
}
