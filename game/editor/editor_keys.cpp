// oLevelEditor's Draw panel (prompts, the save question with its warnings, the title line) and
// its keys Y (save), N (do not save) and Escape.
#include <cmath>
#include <string>

#include "game/editor/editor_state.h"
#include "game/editor/level_file.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/level_names.h"

namespace {

using gm::Value;
using namespace editor;

// Shows one panel for the editor's current status and lets three keys move between those states.
// EditorDraw picks the panel and KeyEscape switches between painting and the exit question.
// KeySave and KeyNo answer the question, both ending in Settle, which leaves for the title or
// restarts the room. The saveFailed field links the two halves: a refused write sets it and the
// panels show it until a key or button clears it.
constexpr double kWhite = 16777215, kYellow = 65535;

// Ties a typing mode to its label and to the instance variable being typed, which EditorDraw reads
// by name and shows as text.
struct SPrompt {
    EMode mode;
    const char* label;
    const char* field;
};
constexpr SPrompt kPrompts[] = {
    {kGetFileName, "EDIT LEVEL: ", "levelName"}, {kInfoName, "LEVEL NAME: ", "levelName"},
    {kInfoAuthor, "AUTHOR: ", "author"},         {kInfoMusic, "MUSIC: ", "music"},
    {kInfoLife, "START LIFE: ", "lifeStart"},    {kInfoBombs, "START BOMBS: ", "bombStart"},
    {kInfoRope, "START ROPE: ", "ropeStart"},    {kInfoNext, "NEXT LEVEL: ", "nextLevel"},
};

void Text(CObjectInstance* self, CObjectInstance* other, double x, double y,
          const std::string& text) {
    gm::Call(self, other, "draw_text", {x, y, text});
}

void Colour(CObjectInstance* self, CObjectInstance* other, double colour) {
    gm::Call(self, other, "draw_set_colour", {colour});
}

// Centred on the 320-pixel view as if every character were 8 pixels wide.
void Centred(CObjectInstance* self, CObjectInstance* other, double vx, double y,
             const std::string& text) {
    // "SAVE LEVEL? (Y/N)" has 17 characters, so it counts as 136 pixels and starts 92 from the
    // view's left edge. A text of more than 40 characters gets a negative n and starts outside the
    // view.
    gm::Set(self, "strLen", double(text.size()) * 8);
    const double n = std::ceil((kViewWidth - gm::GetReal(self, "strLen")) * 0.5);
    gm::Set(self, "n", n);
    Text(self, other, vx + n, y, text);
}

void SaveQuestion(CObjectInstance* self, CObjectInstance* other, double vx, double vy) {
    Centred(self, other, vx, vy + 116, "SAVE LEVEL? (Y/N)");
    // The lines stack 8 pixels apart from 132 below the view's top. With entrance and exit both
    // missing, the warnings are at 132 and 140 and a refused save at 148; with neither missing,
    // the refusal moves up to 132.
    gm::Set(self, "m", 16);
    Colour(self, other, kYellow);
    if (!gm::Call(self, other, "instance_exists", {res::object::oEntrance}).Truth()) {
        Centred(self, other, vx, vy + 116 + gm::GetReal(self, "m"), "WARNING: NO ENTRANCE!");
        gm::Set(self, "m", gm::GetReal(self, "m") + 8);
    }
    // The line of a refused save goes below the last warning; m stays as the warnings left it.
    double below = vy + 116 + gm::GetReal(self, "m");
    if (!gm::Call(self, other, "instance_exists", {res::object::oExit}).Truth()) {
        Centred(self, other, vx, below, "WARNING: NO EXIT!");
        below += 8;
    }
    if (gm::Get(self, "saveFailed").Truth())
        Centred(self, other, vx, below, "COULD NOT SAVE LEVEL!");
}

void TitleLine(CObjectInstance* self, CObjectInstance* other, double vx, double vy) {
    const std::string title =
        gm::Get(self, "levelName").Str() + " BY " + gm::Get(self, "author").Str();
    const std::string where = gm::GetOn(res::object::oCursObj, "x").Str() + ", " +
                              gm::GetOn(res::object::oCursObj, "y").Str();
    // The same rule as for the editor's buttons, so the title stays on their row when the view
    // scrolls away from the top of the room.
    const double top =
        Real_CompiledEq(vy, 0) ? vy + gm::Get(self, "view_hview", 0).Real() - 32 : vy + 16;
    Text(self, other, vx + 40, top, title);
    Text(self, other, vx + 40, top + 8, where);
}

void EditorDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    Colour(self, other, kWhite);
    const double vx = gm::Get(self, "view_xview", 0).Real();
    const double vy = gm::Get(self, "view_yview", 0).Real();
    if (InMode(self, kGetFileName)) {
        Text(self, other, vx + 9, vy + 116, "EDIT LEVEL: " + gm::Get(self, "levelName").Str());
        return;
    }
    // These two modes are not in kPrompts because they share textEdit and put the label on a line
    // of its own.
    if (InMode(self, kEditDoor) || InMode(self, kEditMsg)) {
        Text(self, other, vx + 9, vy + 100, InMode(self, kEditDoor) ? "LABEL:" : "MESSAGE:");
        Text(self, other, vx + 9, vy + 116, gm::Get(self, "textEdit").Str());
        return;
    }
    for (const SPrompt& prompt : kPrompts) {
        if (!InMode(self, prompt.mode)) continue;
        Text(self, other, vx + 9, vy + 116, prompt.label + gm::Get(self, prompt.field).Str());
        return;
    }
    // Reached only when no typing mode matched. Whatever is neither question gets the title line,
    // painting included.
    if (InMode(self, kExit) || InMode(self, kNew)) {
        SaveQuestion(self, other, vx, vy);
    } else {
        TitleLine(self, other, vx, vy);
        // A test whose copy could not be written stays here with the level, and says why.
        if (gm::Get(self, "saveFailed").Truth())
            Centred(self, other, vx, vy + 116, "COULD NOT SAVE LEVEL!");
    }
}

void LeaveForTitle(CObjectInstance* self, CObjectInstance* other, bool dropTestCopy) {
    gm::SetGlobal("titleStart", 2);
    // Only the exit question asks for the test copy to be deleted; Escape from a prompt leaves the
    // file in place.
    if (dropTestCopy && gm::Call(self, other, "file_exists", {kTestLevelPath}).Truth())
        gm::Call(self, other, "file_delete", {kTestLevelPath});
    gm::Call(self, other, "room_goto", {res::room::rTitle});
}

// Leaving from the exit question, or starting the editor again from the New question.
void Settle(CObjectInstance* self, CObjectInstance* other) {
    if (InMode(self, kExit)) {
        LeaveForTitle(self, other, true);
    } else {
        // Must come before the restart: EditorCreate takes a testLevel with text in it as a return
        // from a test and would open the test copy again instead of starting fresh.
        gm::SetGlobal("testLevel", "");
        gm::Call(self, other, "room_restart");
    }
}

void KeySave(CObjectInstance* self, CObjectInstance* other) {
    // The key event also arrives while text is typed, so a Y in a level name must not save
    // anything.
    if (!InMode(self, kExit) && !InMode(self, kNew)) return;
    const std::string path = LevelFilePath(gm::Get(self, "levelName"));
    // A refused file keeps the question up, so the level is not lost.
    if (!LevelFile_Write(self, other, path.c_str())) {
        gm::Set(self, "saveFailed", 1);
        return;
    }
    Settle(self, other);
}

// Takes the same way out as a successful save, but writes nothing, so changes since the last save
// are lost.
void KeyNo(CObjectInstance* self, CObjectInstance* other) {
    if (InMode(self, kExit) || InMode(self, kNew)) Settle(self, other);
}

void KeyEscape(CObjectInstance* self, CObjectInstance* other) {
    if (InMode(self, kEdit)) {
        // The buttons go away with the change to the question, so it cannot be bypassed by a
        // click; the branch below makes them again on the way back to painting.
        gm::Set(self, "status", kExit);
        gm::Set(self, "saveFailed", 0);
        DestroyButtons(
            self, other,
            {res::object::oEditButton, res::object::oNewButton, res::object::oTestButton});
    } else if (InMode(self, kExit) || InMode(self, kEditDoor) || InMode(self, kEditMsg)) {
        gm::Set(self, "status", kEdit);
        gm::Set(self, "saveFailed", 0);
        MakeButtons(self, other);
    } else {
        // Covers the modes not named above, such as the prompts and the New question.
        LeaveForTitle(self, other, false);
    }
}

}  // namespace

void Editor_RegisterEditorKeys(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLevelEditor_Draw_0", EditorDraw);
    // The numbers at the end are key codes: 89 for Y, 78 for N and 27 for Escape.
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_89", KeySave);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_78", KeyNo);
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_27", KeyEscape);
}
