// The option screen's three buttons: pressed they show their pressed sprite, released over
// them they leave for their room, and a press that slides off goes nowhere.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Drives three push buttons with one set of handlers, each bound at compile time to a constant
// record of two sprites and a destination. The current sprite is the only memory of a press:
// pressing swaps it in, leaving the button swaps it out, and a release changes room only if it is
// still showing.
struct SButton {
    int normal;
    int pressed;
    int target;  // a room, or -1 for the next room
};

constexpr SButton kOk = {res::sprite::sOKButton, res::sprite::sOKButtonPressed, -1};
constexpr SButton kKeys = {res::sprite::sKeyConfigButton, res::sprite::sKeyConfigButtonPressed,
                           res::room::rKeyConfig};
constexpr SButton kPad = {res::sprite::sJoyConfigButton, res::sprite::sJoyConfigButtonPressed,
                          res::room::rJoyConfig};

template <const SButton& kButton>
void Pressed(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", kButton.pressed);
}

template <const SButton& kButton>
void Released(CObjectInstance* self, CObjectInstance* other) {
    // A press begun elsewhere and released here finds the normal sprite, so nothing is opened.
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), kButton.pressed)) {
        // Testing for a negative number keeps room index 0 usable as a real destination.
        if (kButton.target < 0)
            gm::Call(self, other, "room_goto_next");
        else
            gm::Call(self, other, "room_goto", {kButton.target});
    }
    gm::Set(self, "sprite_index", kButton.normal);
}

template <const SButton& kButton>
void Left(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", kButton.normal);
}

}  // namespace

// Each button needs all three events: without the leave event, a press that slid off and came back
// would still count on release.
void Bindings_RegisterOptionButtons(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oOKButton_Mouse_4", Pressed<kOk>);
    table.AddEvent("qvs_Object_oOKButton_Mouse_7", Released<kOk>);
    table.AddEvent("qvs_Object_oOKButton_Mouse_11", Left<kOk>);
    table.AddEvent("qvs_Object_oKeyConfigButton_Mouse_4", Pressed<kKeys>);
    table.AddEvent("qvs_Object_oKeyConfigButton_Mouse_7", Released<kKeys>);
    table.AddEvent("qvs_Object_oKeyConfigButton_Mouse_11", Left<kKeys>);
    table.AddEvent("qvs_Object_oJoyConfigButton_Mouse_4", Pressed<kPad>);
    table.AddEvent("qvs_Object_oJoyConfigButton_Mouse_7", Released<kPad>);
    table.AddEvent("qvs_Object_oJoyConfigButton_Mouse_11", Left<kPad>);
}
