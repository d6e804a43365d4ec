// The editor's Edit, New and Test buttons and the browser's Load button: an action only for a
// press and release on the button without leaving it; the editor's three keep their place
// against the view, and Load also answers the start control of the first two players.
#include "game/editor/editor_state.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

// Gives the buttons one shared way of telling a full click, using sprite_index as the memory of
// the press. Press shows the pressed image, Leave puts the normal one back, and Release acts only
// if it still finds the pressed one. The actions change the editor's status, start a test or load
// a level, and Place moves the editor's buttons each step. The templates are filled in at
// registration, where each button must give the same pair of sprites to all three mouse handlers.
void Editor_LoadFromBrowser(CObjectInstance* self, CObjectInstance* other);

namespace {

using namespace editor;

template <int kNormal, int kPressed>
void Press(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", kPressed);
}

template <int kNormal, int kPressed>
void Leave(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "sprite_index", kNormal);
}

// The release acts when the press was made on this button; it is normal again after.
template <int kNormal, int kPressed, void (*kAction)(CObjectInstance*, CObjectInstance*)>
void Release(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), kPressed)) kAction(self, other);
    gm::Set(self, "sprite_index", kNormal);
}

void DestroySelf(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

void EditAction(CObjectInstance* self, CObjectInstance* other) {
    // Starts the chain of level prompts at the name. The other two buttons go first and this one
    // last, so none can be clicked while text is typed.
    gm::SetOn(res::object::oLevelEditor, "status", kInfoName);
    DestroyButtons(self, other, {res::object::oNewButton, res::object::oTestButton});
    DestroySelf(self, other);
}

void NewAction(CObjectInstance* self, CObjectInstance* other) {
    gm::SetOn(res::object::oLevelEditor, "status", kNew);
    // Without this, a refusal from an earlier test would show under the new save question.
    gm::SetOn(res::object::oLevelEditor, "saveFailed", 0);
    DestroyButtons(self, other, {res::object::oEditButton, res::object::oTestButton});
    DestroySelf(self, other);
}

void TestAction(CObjectInstance* self, CObjectInstance* other) {
    bool written = false;
    // scrTestLevel reads the level's name and starting values from self, so it has to run as the
    // editor and not as this button. With no editor present, written stays false and the room does
    // not change.
    gm::With(res::object::oLevelEditor, self, other, [&](CObjectInstance* s, CObjectInstance* o) {
        written = gm::Script(s, o, res::script::scrTestLevel).Truth();
        return true;
    });
    if (written) gm::Call(self, other, "room_goto", {res::room::rLoadLevel});
}

void LoadAction(CObjectInstance* self, CObjectInstance* other) {
    // LoadCreate sets active to 1; while it is 0, a click changes the image and loads nothing.
    if (gm::Get(self, "active").Truth()) Editor_LoadFromBrowser(self, other);
}

// The editor's buttons sit 16 pixels inside the view's top, or above its bottom while the
// view is at the top of the room.
template <int kFromLeft, int kFromRight>
void Place(CObjectInstance* self, CObjectInstance*) {
    const double vx = gm::Get(self, "view_xview", 0).Real();
    const double vy = gm::Get(self, "view_yview", 0).Real();
    const double width = gm::Get(self, "view_wview", 0).Real();
    const double height = gm::Get(self, "view_hview", 0).Real();
    // A kFromRight of 0 means the left distance counts. With the view at 100 and 320 wide, Edit
    // sits at 116, New at 332 and Test at 372.
    gm::Set(self, "x", kFromRight > 0 ? vx + width - kFromRight : vx + kFromLeft);
    // In a view 240 high, a top of 0 puts the button at 208, and a top of 50 puts it at 66.
    gm::Set(self, "y", Real_CompiledEq(vy, 0) ? vy + height - 32 : vy + 16);
}

void LoadCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "active", 1);
}

void LoadStep(CObjectInstance* self, CObjectInstance* other) {
    // The second control is asked only if the first gives nothing, so two presses in one step
    // still load once.
    if (gm::Script(self, other, res::script::checkStartPressed, {0}).Truth() ||
        gm::Script(self, other, res::script::checkStartPressed, {1}).Truth())
        Editor_LoadFromBrowser(self, other);
}

namespace s = res::sprite;

}  // namespace

void Editor_RegisterButtons(CGameCodeTable& table) {
    // In the event names, Mouse_4 is the left press, Mouse_7 the left release and Mouse_11 the
    // pointer leaving the instance.
    table.AddEvent("qvs_Object_oEditButton_Step_0", Place<16, 0>);
    table.AddEvent("qvs_Object_oEditButton_Mouse_4", Press<s::sEditButton, s::sEditButtonPressed>);
    table.AddEvent("qvs_Object_oEditButton_Mouse_7",
                   Release<s::sEditButton, s::sEditButtonPressed, EditAction>);
    table.AddEvent("qvs_Object_oEditButton_Mouse_11", Leave<s::sEditButton, s::sEditButtonPressed>);
    table.AddEvent("qvs_Object_oNewButton_Step_0", Place<0, 88>);
    table.AddEvent("qvs_Object_oNewButton_Mouse_4", Press<s::sNewButton, s::sNewButtonPressed>);
    table.AddEvent("qvs_Object_oNewButton_Mouse_7",
                   Release<s::sNewButton, s::sNewButtonPressed, NewAction>);
    table.AddEvent("qvs_Object_oNewButton_Mouse_11", Leave<s::sNewButton, s::sNewButtonPressed>);
    table.AddEvent("qvs_Object_oTestButton_Step_0", Place<0, 48>);
    table.AddEvent("qvs_Object_oTestButton_Mouse_4", Press<s::sTestButton, s::sTestButtonPressed>);
    table.AddEvent("qvs_Object_oTestButton_Mouse_7",
                   Release<s::sTestButton, s::sTestButtonPressed, TestAction>);
    table.AddEvent("qvs_Object_oTestButton_Mouse_11", Leave<s::sTestButton, s::sTestButtonPressed>);
    table.AddEvent("qvs_Object_oLoadButton_Create_0", LoadCreate);
    table.AddEvent("qvs_Object_oLoadButton_Step_0", LoadStep);
    table.AddEvent("qvs_Object_oLoadButton_Mouse_4", Press<s::sLoadButton, s::sLoadButtonPressed>);
    table.AddEvent("qvs_Object_oLoadButton_Mouse_7",
                   Release<s::sLoadButton, s::sLoadButtonPressed, LoadAction>);
    table.AddEvent("qvs_Object_oLoadButton_Mouse_11", Leave<s::sLoadButton, s::sLoadButtonPressed>);
}
