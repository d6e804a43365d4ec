// Room and level queries: which kind of room the game is in, whether a point lies in a shop
// cell of the generated level, and what a damsel's kiss is worth on this level.
#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::room;

double Room(CObjectInstance* self) {
    return gm::Get(self, "room").Real();
}

// The room compared with each listed index in turn, as the compiled comparison does.
bool RoomIsOneOf(CObjectInstance* self, std::initializer_list<int> rooms) {
    const double room = Room(self);
    for (int r : rooms)
        if (Real_CompiledEq(room, r)) return true;
    return false;
}

VMValue* IsRoom(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                VMValue** args) {
    const gm::Value name = gm::Call(self, other, "room_get_name", {Room(self)});
    const gm::Value wanted = gm::Arg(argc, args, 0);
    return gm::Return(result, VMValue_Equal(name.Raw(), wanted.Raw()));
}

VMValue* IsLevel(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, RoomIsOneOf(self, {rTutorial, rLoadLevel, rLevel, rLevel2, rLevel3,
                                                 rRorir, rLevelX}));
}

VMValue* IsRealLevel(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, RoomIsOneOf(self, {rLevel, rLevel2, rLevel3, rRorir, rLevelX}));
}

// The transition rooms and the three ending rooms sit together in the room order.
VMValue* IsTransition(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const int64_t room = Real_ToInt64(Room(self));
    return gm::Return(result, room >= rTransition1 && room <= rEnd3);
}

VMValue* IsTitle(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    const int64_t room = Real_ToInt64(Room(self));
    return gm::Return(result, room == rIntro || room == rTitle || room == rHighscores);
}

VMValue* IsInShop(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const double column =
        gm::Script(self, other, res::script::scrGetRoomX, {gm::Arg(argc, args, 0)}).Real();
    const double row =
        gm::Script(self, other, res::script::scrGetRoomY, {gm::Arg(argc, args, 1)}).Real();
    const int32_t cell = Real_ToInt32(column) * ARRAY_ROW_STRIDE + Real_ToInt32(row);
    const double type = gm::GlobalReal("roomPath", cell);
    return gm::Return(result, Real_CompiledEq(type, 4) || Real_CompiledEq(type, 5));
}

VMValue* GetKissValue(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, (gm::GlobalReal("currLevel") - 2) * 5000 + 10000);
}

}  // namespace

void Shared_RegisterRoomQueries(CGameCodeTable& table) {
    table.AddScript("qvs_Script_isRoom", IsRoom);
    table.AddScript("qvs_Script_isLevel", IsLevel);
    table.AddScript("qvs_Script_isRealLevel", IsRealLevel);
    table.AddScript("qvs_Script_isTransition", IsTransition);
    table.AddScript("qvs_Script_isTitle", IsTitle);
    table.AddScript("qvs_Script_isInShop", IsInShop);
    table.AddScript("qvs_Script_getKissValue", GetKissValue);
}
