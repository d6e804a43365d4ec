// oPreSplash, the splash page: the notice texts, the text link and three buttons drawn every
// frame, the hand cursor over anything clickable, and leaving on a key or "Start the game!".
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// The page's texts and link address are kept encoded and decoded when the page opens.
constexpr const char* kNotice =
    "VGhpbmdzIGFyZSBzbGlnaHRseSBiZXRhLCN0aHVzIG1heSBleHBsb2RlIG9jYXNzaW9uYWxseS4jRG9uJ3Qgc2F5IE"
    "kgZGlkbid0IHdhcm4geW91ISMjR2FtZSBieSB0aGUgRGVsdmFuaXggY2F2ZSBjcmV3LiNBcnQgYW5kIHNvdW5kIGJ5"
    "IHRoZSBzYW1lIGNyZXcuI1ZlcnNpb24g";
constexpr const char* kHelp =
    "DQpJZiBpbiBkb3VidCwgc2VlIHJlYWRtZS50eHQhDQoNCkZvciB1cGRhdGVzL3N1cHBvcnQvc3VnZ2VzdGlvbnMsDQ"
    "pzZWUgICAgICAgICAgcGFnZS4=";
constexpr const char* kPrompt =
    "DQoNClByZXNzIGFueSBrZXkgdG8gcHJvY2VlZC4NCihvciB1c2UgdGhlIG1vdXNlIGhlcmUp";
constexpr const char* kLinkLabel = "Y2F2ZW5vdGUgcGFnZQ==";
constexpr const char* kLinkAddress = "aHR0cDovL2NhdmVub3RlLmV4YW1wbGUvZGVsdmFuaXg=";

// Colours hold blue in the high byte and red in the low one, so 0x00FFFF is full green and red,
// which gives yellow.
constexpr double kYellow = 0x00FFFF, kWhite = 0xFFFFFF;
// Built-in cursor numbers as window_set_cursor takes them; -1 hides the cursor.
constexpr double kArrow = -2, kHand = -21, kNoCursor = -1;
constexpr double kLeftButton = 1;

// One row of the button list: y is its top edge, r, g and b tint its face, and the label is
// upper-cased when drawn. The first character of action picks what a click does: "/" opens the
// rest as a web address, "!" goes to the next room, and anything else does nothing.
struct SButton {
    double y;
    int r, g, b;
    const char* label;
    const char* action;
};
// Rows start 20 apart and PageButton tests 12 pixels of height, so 172 ends at 184 before 192
// begins and no point hits two buttons.
constexpr SButton kButtons[] = {
    {172, 255, 115, 100, "Start the game!", "!"},
    {192, 105, 185, 255, "Follow @cavenotecrew", "/social.example/cavenotecrew"},
    {212, 95, 235, 200, "Check out the original", "/archive.example/delvanix"},
};

Value Decoded(CObjectInstance* self, CObjectInstance* other, const char* text) {
    return gm::Call(self, other, "base64_decode", {text});
}

bool LeftReleased(CObjectInstance* self, CObjectInstance* other) {
    return gm::Call(self, other, "mouse_check_button_released", {kLeftButton}).Truth();
}

// All body text starts at 8, 32 and wraps at 304 pixels; -1 keeps the font's own line spacing.
// Separate pieces line up only through leading blanks and line breaks in the text.
Value DrawText(CObjectInstance* self, CObjectInstance* other, const Value& text) {
    return gm::Call(self, other, "draw_text_ext", {8, 32, text, -1, 304});
}

// The texts are decoded once here because PageDraw reads them every frame. The link address is
// decoded only when the link is clicked.
void PageCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrSetVersion);
    gm::Set(self, "main1", Decoded(self, other, kNotice));
    gm::Set(self, "main2", gm::Plus(Decoded(self, other, kHelp), Decoded(self, other, kPrompt)));
    gm::Set(self, "main3", Decoded(self, other, kLinkLabel));
}

// bth carries the "something clickable is under the mouse" state through one frame: the link test
// sets it afresh, the yeti and the buttons can only raise it, a click on "!" clears it, and the
// last call picks the cursor from it. That order has to stay.
void PageDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_font", {gm::Global("myFont")});
    gm::Call(self, other, "draw_set_colour", {kYellow});
    gm::Call(self, other, "draw_set_halign", {1});
    gm::Call(self, other, "draw_text", {160, 8, "DELVANIX XJ"});
    gm::Call(self, other, "draw_set_halign", {0});
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kYellow});
    gm::Call(self, other, "draw_text", {8, 32, "DISCLAIMER: "});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    // The white body is drawn over the yellow heading, so it begins with as many blanks as the
    // heading has characters, 12. This lines up only in a font whose blanks are as wide as its
    // letters.
    const std::string blanks(std::string("Disclaimer: ").size(), ' ');
    Value body = gm::Plus(gm::Plus(blanks.c_str(), gm::Get(self, "main1")),
                          gm::Call(self, other, "string", {gm::Global("dp_version_s")}));
    DrawText(self, other, gm::Plus(body, gm::Get(self, "main2")));

    // The text link over the gap of the "see ... page." line; its test resets bth.
    const double bx = 40, by = 112;
    gm::Set(self, "btx", bx);
    gm::Set(self, "bty", by);
    // The hit box follows the label's measured width in the small font, so that font must still be
    // set here.
    const double width = gm::Call(self, other, "string_width", {gm::Get(self, "main3")}).Real();
    const Value mx = gm::Get(self, "mouse_x"), my = gm::Get(self, "mouse_y");
    gm::Set(self, "bth",
            gm::Call(self, other, "point_in_rectangle",
                     {mx, my, bx - 2, by - 2, bx + width + 2, by + 10}));
    // Kept as a local because bth may be raised for the yeti below, which must not count as
    // hovering over the link.
    const bool linkHovered = Real_CompiledGt(gm::GetReal(self, "bth"), 0.5);
    gm::Call(self, other, "draw_set_colour", {linkHovered ? 0x32F0FF : 0x0059FF});
    DrawText(self, other, gm::Plus("##########    ", gm::Get(self, "main3")));
    if (linkHovered) {
        // The yeti's pointer keeps looping while the link is hovered.
        gm::With(res::object::oSplashYeti, self, other,
                 [](CObjectInstance* yeti, CObjectInstance*) {
                     if (Real_CompiledLt(gm::GetReal(yeti, "pFrame"), 1)) {
                         gm::Set(yeti, "pFrame", 0);
                         gm::Set(yeti, "pRun", 1);
                     }
                 });
        if (LeftReleased(self, other))
            gm::Call(self, other, "url_open", {Decoded(self, other, kLinkAddress)});
    }
    // The yeti can be clicked too, so it also gets the hand. This has to follow the link test,
    // which overwrites bth.
    if (gm::Call(self, other, "position_meeting", {mx, my, res::object::oSplashYeti}).Truth())
        gm::Set(self, "bth", 1);

    // White and centred alignment are set for the button labels, since PageButton relies on the
    // current draw state.
    gm::Call(self, other, "draw_set_colour", {kWhite});
    gm::Call(self, other, "draw_set_halign", {1});
    // A left edge of 40 and a width of 240 centre the buttons on 160, the same axis as the title.
    // This replaces the link's btx.
    gm::Set(self, "btw", 240);
    gm::Set(self, "btx", 40);
    for (const SButton& button : kButtons) {
        gm::Set(self, "bty", button.y);
        gm::Set(self, "btc",
                gm::Call(self, other, "make_colour_rgb", {button.r, button.g, button.b}));
        gm::Set(self, "btt", button.label);
        gm::Set(self, "btq", button.action);
        // User event 0 is registered as Other_10, which is PageButton. An event takes no
        // arguments, so the bt variables must all be set before this call.
        gm::Call(self, other, "event_user", {0});
    }
    // Back to left alignment, which would otherwise carry over to whatever is drawn next.
    gm::Call(self, other, "draw_set_halign", {0});
    gm::Call(self, other, "window_set_cursor",
             {Real_CompiledEq(gm::GetReal(self, "bth"), 1) ? kHand : kArrow});
}

// One button from btx, bty, btw, btc, btt and btq: drawn, hovered, and acted on when the left
// button is released over it.
void PageButton(CObjectInstance* self, CObjectInstance* other) {
    const double bx = gm::GetReal(self, "btx"), by = gm::GetReal(self, "bty");
    const double bw = gm::GetReal(self, "btw");
    // The 0 or 1 is used as a number below: it selects the face image, moves the label down one
    // pixel and decides whether a click counts.
    const double hover =
        gm::Call(self, other, "point_in_rectangle",
                 {gm::Get(self, "mouse_x"), gm::Get(self, "mouse_y"), bx, by, bx + bw, by + 12})
            .Real();
    // The backing starts one pixel further left and is two wider than the face, leaving a dark
    // edge on both sides. The width is passed as a horizontal scale, so it equals pixels only for
    // a sprite one pixel wide.
    gm::Call(self, other, "draw_sprite_ext",
             {res::sprite::sPreButton, 0, bx - 1, by - 1, bw + 2, 1, 0, 0x2F3C49, 1});
    gm::Call(self, other, "draw_sprite_ext",
             {res::sprite::sPreButton, hover + 1, bx, by - 1, bw, 1, 0, gm::Get(self, "btc"), 1});
    // Mode 1 adds the label's colour to the face beneath it; mode 0 must follow, or later drawing
    // would be additive too.
    gm::Call(self, other, "draw_set_blend_mode", {1});
    // Half the width is cut to a whole pixel: 240 gives 120, so the label is centred on 160.
    gm::Call(self, other, "draw_text",
             {bx + double(Real_ToInt64(bw) / 2), by + 2 + hover,
              gm::Call(self, other, "string_upper", {gm::Get(self, "btt")})});
    gm::Call(self, other, "draw_set_blend_mode", {0});
    // An earlier hit is kept: with the first button hovered, the other two find hover 0 but bth
    // stays 1.
    const bool clickable = Real_ToInt64(gm::GetReal(self, "bth")) >= 1 || Real_CompiledGe(hover, 1);
    gm::Set(self, "bth", clickable ? 1 : 0);
    if (!Real_CompiledEq(hover, 1) || !LeftReleased(self, other)) return;
    const Value action = gm::Get(self, "btq");
    // String positions count from 1, here and in string_delete.
    const Value first = gm::Call(self, other, "string_char_at", {action, 1});
    if (first.Is("/")) {
        const Value rest = gm::Call(self, other, "string_delete", {action, 1, 1});
        gm::Call(self, other, "url_open", {gm::Plus("http://", rest)});
    } else if (first.Is("!")) {
        gm::Call(self, other, "room_goto_next");
        // The room changes only after the running event, so PageDraw still finishes this frame;
        // with bth cleared it ends on the arrow.
        gm::Set(self, "bth", 0);
    }
}

// Tab and Alt are left out so that switching windows does not leave the page.
void PageKeyRelease(CObjectInstance* self, CObjectInstance* other) {
    // 18 is Alt in general, 164 and 165 are its left and right keys, and 0 means no key was
    // recorded.
    const double key = gm::GetReal(self, "keyboard_lastkey");
    for (double kept : {0, 9, 18, 164, 165})
        if (Real_CompiledEq(key, kept)) return;
    gm::Call(self, other, "room_goto_next");
}

// The cursor belongs to the window and not to the room, so the arrow or hand set by PageDraw would
// otherwise last into the next room.
void PageRoomEnd(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "window_set_cursor", {kNoCursor});
}

}  // namespace

void Scenes_RegisterSplashPage(CGameCodeTable& table) {
    // The names bind by event type and number: KeyRelease_1 is the release of any key, Other_10 is
    // user event 0 and Other_5 is the end of the room.
    table.AddEvent("qvs_Object_oPreSplash_Create_0", PageCreate);
    table.AddEvent("qvs_Object_oPreSplash_Draw_0", PageDraw);
    table.AddEvent("qvs_Object_oPreSplash_Other_10", PageButton);
    table.AddEvent("qvs_Object_oPreSplash_KeyRelease_1", PageKeyRelease);
    table.AddEvent("qvs_Object_oPreSplash_Other_5", PageRoomEnd);
}
