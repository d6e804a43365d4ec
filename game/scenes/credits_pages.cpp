// scrDrawCredits: one still page of the closing credits by its number, 1 to 7; any other number
// draws nothing. Headings are yellow, names white; counted lines stand 16 pixels apart.
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Colours hold red in the lowest byte, then green, then blue: 65535 is 255 + 255 * 256, full red
// and green with no blue.
constexpr int kHeading = 65535;  // yellow
constexpr int kName = 16777215;  // white

// The people named are the project's own placeholders.
constexpr const char* kTesters[21] = {"ADA",  "BRAM", "CORA",  "DUNCAN", "ELSA", "FINN", "GRETA",
                                      "HAL",  "IRIS", "JONAS", "KAIA",   "LEIF", "MILO", "NORA",
                                      "OREN", "PIA",  "QUINN", "ROSA",   "SVEN", "TOVE", "UMA"};
// Each "#" is a line break for draw_text. The one in front leaves the first line empty, which
// makes room for the page's heading.
constexpr const char* kHandles =
    "#cavemole#ropeburn#idolhand#batwing#lavalamp#"
    "pickaxe#mossrock#webfoot#goldtooth";

// Lives for one draw call, so line counting starts afresh each time a page is drawn. self and
// other are kept just to be handed on to the drawing calls.
struct SPage {
    CObjectInstance* self;
    CObjectInstance* other;
    int count = 0;

    // Sets the colour before each string, so no string depends on what was drawn earlier. The last
    // colour stays set afterwards.
    void Text(double x, double y, int colour, const char* text) const {
        gm::Call(self, other, "draw_set_colour", {colour});
        gm::Call(self, other, "draw_text", {x, y, text});
    }
    // The count goes up before it is used, so the first line stands at y 16 and the third at 48.
    // Text called directly does not move the count.
    void Line(int colour, const char* text) {
        ++count;
        Text(16, 16 * count, colour, text);
    }
};

VMValue* DrawCredits(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const double page = gm::ArgReal(argc, args, 0);
    const gm::Value font = gm::Script(
        self, other, res::script::select,
        {Real_CompiledEq(page, 1) ? 1 : 0, gm::Global("myFontSmall"), gm::Global("myFont")});
    gm::Call(self, other, "draw_set_font", {font});
    SPage p{self, other};
    // The controllers pass 0 between pages, which ends in the default branch and leaves the screen
    // without text.
    switch (Real_ToInt64(page)) {
        case 1:
            p.Text(16, 16, kHeading, "DELVANIX");
            break;
        case 2:
            p.Line(kHeading, "A game by");
            p.Line(kName, "The Delvanix team");
            break;
        case 3:
            p.Line(kHeading, "Platform engine");
            p.Line(kName, "The Delvanix team");
            p.Line(kHeading, "Sound effects made using");
            p.Line(kName, "Our own synthesiser");
            p.Line(kHeading, "Screen scaling code");
            p.Line(kName, "The Delvanix team");
            break;
        case 4:
            p.Line(kHeading, "Music by");
            p.Line(kName, "The Delvanix team");
            p.Line(kName, "Our own tune writer");
            p.Line(kHeading, "Multiplayer and expansion");
            p.Line(kName, "The Delvanix team");
            break;
        case 5:
            p.Line(kHeading, "Beta testing by");
            // Ten names go in the left column and eleven in the right, 8 pixels apart to fit.
            // Index 9 lands at (16, 96), index 10 starts the right column at (128, 24), and index
            // 20 ends it at (128, 104). The bound and the split must follow the size of kTesters.
            for (int k = 0; k < 21; ++k) {
                const bool left = k < 10;
                const int row = left ? k : k - 10;
                p.Text(left ? 16 : 128, 24 + 8 * row, kName, kTesters[k]);
            }
            break;
        case 6:
            p.Text(16, 16, kHeading, "Delvanix XJ testing");
            // Starts at the same point as the heading, because the text's leading line break moves
            // the names below it.
            p.Text(16, 16, kName, kHandles);
            break;
        case 7:
            p.Text(16, 16, kHeading, "Thanks for playing!");
            p.Text(32, 32, kName, "See you next adventure!");
            break;
        default:
            break;
    }
    return result;
}

}  // namespace

void Scenes_RegisterCreditsPages(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawCredits", DrawCredits);
}
