// The title room's start door (a drawn sprite with a ladder bound under it, as every door has)
// and the boards over the title's doors and rope, each naming where it leads.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

void StartDoorCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::scrDoorBind);
}

// A sign stands a block above and a block left of its door: the board is centred over the door.
constexpr double kDoorCentre = 24, kBoardTop = 3, kBoardBottom = 12, kTextTop = 5, kMargin = 3;
constexpr double kWhite = 16777215;

struct SBoard {
    int object;
    const char* label;
};
constexpr SBoard kBoards[] = {
    {res::object::oTutorialSign, "TUTORIAL"}, {res::object::oStartSign, "START"},
    {res::object::oScoresSign, "SCORES"},     {res::object::oLevel5Sign, "LEVEL 5"},
    {res::object::oLevel9Sign, "LEVEL 9"},    {res::object::oLevel13Sign, "LEVEL 13"},
    {res::object::oQuitSign, "QUIT"},
};

// Every sign's Draw: its board, by the sign's own object.
void SignBoard(CObjectInstance* self, CObjectInstance* other) {
    const int object = gm::Get(self, "object_index").Int();
    const char* label = "";
    for (const SBoard& board : kBoards)
        if (board.object == object) label = board.label;
    const double x = gm::GetReal(self, "x") + kDoorCentre, y = gm::GetReal(self, "y");
    gm::Call(self, other, "draw_set_font", {res::font::fnt_tiny});
    const double half = gm::Call(self, other, "string_width", {label}).Real() / 2;
    gm::Call(self, other, "draw_set_alpha", {1});
    gm::Call(self, other, "draw_set_colour",
             {gm::Call(self, other, "make_colour_rgb", {72, 44, 24})});
    gm::Call(self, other, "draw_rectangle",
             {x - half - kMargin, y + kBoardTop, x + half + kMargin - 1, y + kBoardBottom, false});
    gm::Call(self, other, "draw_set_colour",
             {gm::Call(self, other, "make_colour_rgb", {255, 220, 100})});
    gm::Call(self, other, "draw_text", {x - half, y + kTextTop, label});
    gm::Call(self, other, "draw_set_colour", {kWhite});
}

}  // namespace

void Scenes_RegisterTitleScenery(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oXStart_Create_0", StartDoorCreate);
    table.AddEvent("qvs_Object_oTutorialSign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oStartSign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oScoresSign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oLevel5Sign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oLevel9Sign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oLevel13Sign_Draw_0", SignBoard);
    table.AddEvent("qvs_Object_oQuitSign_Draw_0", SignBoard);
}
