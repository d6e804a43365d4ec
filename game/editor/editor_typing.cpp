// oLevelEditor's any-key handler: the level name typed and its level loaded, the information
// fields one after another, command E on a door or a sign, and their texts.
#include <string>

#include "game/editor/editor_state.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/level_names.h"

namespace {

using gm::Value;
using namespace editor;

constexpr int kEnter = 13, kBackspace = 8, kDelete = 46, kKeyE = 69;
// Applies to door targets and sign texts; the level name and the information fields are edited
// without a limit.
constexpr size_t kLabelLimit = 38;

// One step of the information dialogue: the mode in which the field is typed, the editor variable
// that holds it, and the mode that follows a confirmed Enter.
struct SField {
    EMode mode;
    const char* field;
    EMode next;
};
// Each `next` is the mode of the following row, so Enter walks down the table until kEdit ends the
// dialogue.
constexpr SField kInfoFields[] = {
    {kInfoName, "levelName", kInfoAuthor}, {kInfoAuthor, "author", kInfoMusic},
    {kInfoMusic, "music", kInfoLife},      {kInfoLife, "lifeStart", kInfoBombs},
    {kInfoBombs, "bombStart", kInfoRope},  {kInfoRope, "ropeStart", kInfoNext},
    {kInfoNext, "nextLevel", kEdit},
};

// Backspace and Delete take the last character; any other key adds its character while the
// field is under `limit`. True for Enter, which the caller confirms.
bool EditLine(CObjectInstance* self, CObjectInstance* other, gm::Name field, int key,
              size_t limit) {
    if (key == kEnter) return true;
    std::string text = gm::Get(self, field).Str();
    if (key == kBackspace || key == kDelete) {
        // pop_back on an empty string is undefined, so the key does nothing there.
        if (!text.empty()) text.pop_back();
    } else if (text.size() < limit) {
        text += gm::Script(self, other, res::script::scrGetChar, {key}).Str();
    }
    gm::Set(self, field, text);
    return false;
}

// Typing works on a copy in `textEdit`; the door or sign keeps its old text until ConfirmTarget
// writes the copy back through `obj`, which CommandE has set.
void OpenTarget(CObjectInstance* self, CObjectInstance* other, const Value& found, EMode mode,
                const char* field) {
    gm::Set(self, "textEdit", gm::GetOn(found.Int(), field));
    gm::Set(self, "status", mode);
    DestroyButtons(self, other,
                   {res::object::oNewButton, res::object::oTestButton, res::object::oEditButton});
}

void CommandE(CObjectInstance* self, CObjectInstance* other, int key) {
    if (key != kKeyE || !InPaintArea(self)) return;
    const double cx = gm::GetOn(res::object::oCursObj, "x").Real();
    const double cy = gm::GetOn(res::object::oCursObj, "y").Real();
    // Probes inside the cell rather than at its corner: a cursor at (32, 48) tests the point (40,
    // 60).
    const Value found =
        gm::Call(self, other, "instance_position", {cx + 8, cy + 12, res::object::oDrawnSprite});
    gm::Set(self, "obj", found);
    // A miss has already replaced `obj`, but the mode stays kEdit, so ConfirmTarget does not run
    // on it.
    if (!found.Truth()) return;
    const Value type = gm::GetOn(found.Int(), "type");
    if (type.Is("Exit")) {
        OpenTarget(self, other, found, kEditDoor, "leadsTo");
    } else if (type.Is("Message Sign")) {
        OpenTarget(self, other, found, kEditMsg, "message");
    }
}

// Empty text is accepted here, unlike in Confirmable, so a target or message can be cleared.
void ConfirmTarget(CObjectInstance* self, CObjectInstance* other, const char* field) {
    gm::SetOn(gm::Get(self, "obj").Int(), field, gm::Get(self, "textEdit"));
    gm::Set(self, "status", kEdit);
    ReturnToPainting(self, other);
}

// A typed name that could not be a file name is kept for typing on.
bool Confirmable(CObjectInstance* self, const char* field) {
    const Value text = gm::Get(self, field);
    if (text.Is("")) return false;
    // The test goes by field name, so it covers both places where the level name is typed: the
    // opening prompt and the information dialogue.
    return std::string(field) != "levelName" || IsBareLevelName(text);
}

// The mode decides what a key means. Modes without a branch or a table row, such as kExit and
// kNew, fall through the loop and ignore the key.
void EditorAnyKey(CObjectInstance* self, CObjectInstance* other) {
    const int key = gm::Get(self, "keyboard_key").Int();
    if (InMode(self, kGetFileName)) {
        if (!EditLine(self, other, "levelName", key, std::string::npos) ||
            !Confirmable(self, "levelName"))
            return;
        gm::Set(self, "status", kEdit);
        // The result is not used: a name whose file does not open still leads to painting, with
        // the level variables as they were.
        LoadLevel(self, other, LevelFilePath(gm::Get(self, "levelName")).c_str());
        ReturnToPainting(self, other);
    } else if (InMode(self, kEdit)) {
        CommandE(self, other, key);
    } else if (InMode(self, kEditDoor) || InMode(self, kEditMsg)) {
        // EditLine leaves `status` alone, so it still tells door from sign here; ConfirmTarget
        // then overwrites it.
        if (EditLine(self, other, "textEdit", key, kLabelLimit))
            ConfirmTarget(self, other, InMode(self, kEditDoor) ? "leadsTo" : "message");
    } else {
        for (const SField& info : kInfoFields) {
            if (!InMode(self, info.mode)) continue;
            if (!EditLine(self, other, info.field, key, std::string::npos) ||
                !Confirmable(self, info.field))
                return;
            gm::Set(self, "status", info.next);
            if (info.next == kEdit) {
                ReturnToPainting(self, other);
            } else {
                gm::Call(self, other, "window_set_cursor", {0});
                gm::SetOn(res::object::oCursObj, "visible", 1);
            }
            // Without this return the loop would go on with the new mode, match the next row and
            // let the same Enter confirm that field too.
            return;
        }
    }
}

}  // namespace

void Editor_RegisterEditorTyping(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oLevelEditor_KeyPress_1", EditorAnyKey);
}
