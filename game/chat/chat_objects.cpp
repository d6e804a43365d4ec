// Object lists of the chat commands: "|"-separated names resolved into a row of splitTable,
// each unknown name reported and dropped; and the controllers no command may create.
#include "game/chat/chat_objects.h"

#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace chat {
namespace {

// Moves the entries after column i one place down; n is the count without the removed one.
void CloseGap(int row, int i, int n) {
    for (int j = i; j < n; ++j)
        SetRow(row, j, Row(row, j + 1));
}

}  // namespace

// A second instance of one of these ends the run or leaves two controllers fighting over the
// same state on every machine.
bool IsSingleController(double object) {
    static const int kSingles[] = {
        res::object::dp,    res::object::oScreen, res::object::oGlobals,    res::object::oMusic,
        res::object::oGame, res::object::oLevel,  res::object::oTransition, res::object::oGamepad,
    };
    for (int single : kSingles)
        if (Real_CompiledEq(object, single)) return true;
    return false;
}

int FindObjects(CObjectInstance* self, CObjectInstance* other, const Value& text, int row,
                double colour) {
    int n = gm::Script(self, other, res::script::object_find2, {text, row}).Int();
    for (int i = n - 1; i >= 0; --i) {
        const Value entry = Row(row, i);
        if (!entry.IsString()) continue;
        Add(self, other, gm::Plus("Could not find ", entry), colour);
        CloseGap(row, i, --n);
    }
    return n;
}

int DropSingleControllers(CObjectInstance* self, CObjectInstance* other, int row, int n,
                          double colour) {
    for (int i = n - 1; i >= 0; --i) {
        const Value entry = Row(row, i);
        if (!IsSingleController(entry.Real())) continue;
        Add(self, other,
            gm::Plus(gm::Script(self, other, res::script::object_get_tag, {entry}),
                     " can not be created by a command."),
            colour);
        CloseGap(row, i, --n);
    }
    return n;
}

}  // namespace chat

namespace {

VMValue* ChatFindObjects(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                         VMValue** args) {
    return gm::Return(
        result, chat::FindObjects(self, other, gm::Arg(argc, args, 0), gm::Arg(argc, args, 1).Int(),
                                  gm::ArgReal(argc, args, 2)));
}

}  // namespace

void Chat_RegisterObjects(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrChatFindObjects", ChatFindObjects);
}
