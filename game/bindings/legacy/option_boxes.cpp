// The option screen's boxes: radio boxes choosing the screen scale by their row, and the
// four check boxes each toggling one on/off setting.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The scale a radio box's row names, or 0 for a box off the four rows.
int ScaleOfRow(double y) {
    // The index plus one is the scale, so a box at y 40 means scale 3. The match is on the exact
    // position: a box moved in the room needs its new row here too.
    constexpr double kRows[] = {24, 32, 40, 48};
    for (int k = 0; k < 4; ++k)
        if (Real_CompiledEq(y, kRows[k])) return k + 1;
    return 0;
}

void RadioCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "on", 0);
    const int scale = ScaleOfRow(gm::GetReal(self, "y"));
    // The test for 0 keeps a box off the rows unmarked even if the stored scale were 0. A box that
    // does not match keeps the sprite it was created with.
    if (scale != 0 && Real_CompiledEq(scale, gm::GlobalReal("screenScale"))) {
        gm::Set(self, "on", 1);
        gm::Set(self, "sprite_index", res::sprite::sBoxMarked);
    }
}

// Choosing the box already chosen does nothing.
void RadioPressed(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "on").Truth()) return;
    // This clears all the radio boxes, the pressed one among them, so the pressed box must be
    // marked after the loop and not before it.
    gm::With(res::object::oRadioBox, self, other, [](CObjectInstance* box, CObjectInstance*) {
        gm::Set(box, "on", 0);
        gm::Set(box, "sprite_index", res::sprite::sBox);
    });
    gm::Set(self, "on", 1);
    gm::Set(self, "sprite_index", res::sprite::sBoxMarked);
    // A box off the four rows still becomes marked but leaves the stored scale as it was.
    if (const int scale = ScaleOfRow(gm::GetReal(self, "y"))) gm::SetGlobal("screenScale", scale);
}

template <const char* kSetting>
void CheckCreate(CObjectInstance* self, CObjectInstance*) {
    if (gm::Global(kSetting).Truth()) {
        gm::Set(self, "on", 1);
    } else {
        // Only the off state sets a sprite; a box that starts on keeps the one it was created
        // with.
        gm::Set(self, "on", 0);
        gm::Set(self, "sprite_index", res::sprite::sBox);
    }
}

template <const char* kSetting>
void CheckPressed(CObjectInstance* self, CObjectInstance*) {
    // The old state is read once, before any write, so the flag, the sprite and the global all
    // flip from the same value.
    const bool on = gm::Get(self, "on").Truth();
    gm::Set(self, "on", on ? 0 : 1);
    gm::Set(self, "sprite_index", on ? res::sprite::sBox : res::sprite::sBoxChecked);
    gm::SetGlobal(kSetting, on ? 0 : 1);
}

// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kFullscreen[] = "fullscreen";
constexpr char kGraphicsHigh[] = "graphicsHigh";
constexpr char kDownToRun[] = "downToRun";
constexpr char kGamepadOn[] = "gamepadOn";

}  // namespace

// The create and press handlers of one box must name the same setting, or the box would show one
// setting and change another.
void Bindings_RegisterOptionBoxes(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oRadioBox_Create_0", RadioCreate);
    table.AddEvent("qvs_Object_oRadioBox_Mouse_4", RadioPressed);
    table.AddEvent("qvs_Object_oCheckBox_Create_0", CheckCreate<kFullscreen>);
    table.AddEvent("qvs_Object_oCheckBox_Mouse_4", CheckPressed<kFullscreen>);
    table.AddEvent("qvs_Object_oCheckBox2_Create_0", CheckCreate<kGraphicsHigh>);
    table.AddEvent("qvs_Object_oCheckBox2_Mouse_4", CheckPressed<kGraphicsHigh>);
    table.AddEvent("qvs_Object_oCheckBox3_Create_0", CheckCreate<kDownToRun>);
    table.AddEvent("qvs_Object_oCheckBox3_Mouse_4", CheckPressed<kDownToRun>);
    table.AddEvent("qvs_Object_oCheckBox4_Create_0", CheckCreate<kGamepadOn>);
    table.AddEvent("qvs_Object_oCheckBox4_Mouse_4", CheckPressed<kGamepadOn>);
}
