// Room definitions from the room table or from an installed set.
#include "engine/room/room_definitions.h"

#include <algorithm>

#include "engine/form/form_layout.h"
#include "engine/loader/game_data.h"
#include "engine/room/room_table.h"

namespace {
// One pointer switches every lookup here between an installed set and the loaded game data, which
// null selects. The first, last and neighbour lookups read the order through Room_Order, so they
// follow the switch too.
const SRoomDefinitions* g_definitions = nullptr;
}

void Room_SetDefinitions(const SRoomDefinitions* definitions) {
    // Only the pointer is kept, so the set must outlive its use here.
    g_definitions = definitions;
}

const SRoomRecord* Room_Definition(int room) {
    if (g_definitions) {
        if (room < 0 || room >= static_cast<int>(g_definitions->rooms.size())) return nullptr;
        return g_definitions->rooms[static_cast<size_t>(room)];
    }
    return Room_Data(room);
}

int Room_DefinitionCount() {
    return g_definitions ? static_cast<int>(g_definitions->rooms.size()) : Room_Count();
}

const std::vector<int32_t>& Room_Order() {
    return g_definitions ? g_definitions->order : GameData().header.roomOrder;
}

int Room_First() {
    const std::vector<int32_t>& order = Room_Order();
    return order.empty() ? 0 : order.front();
}

int Room_Last() {
    const std::vector<int32_t>& order = Room_Order();
    return order.empty() ? 0 : order.back();
}

int32_t Room_Previous(int32_t room) {
    const std::vector<int32_t>& order = Room_Order();
    const auto at = std::find(order.begin(), order.end(), room);
    return at == order.end() || at == order.begin() ? -1 : *(at - 1);
}

int32_t Room_Next(int32_t room) {
    const std::vector<int32_t>& order = Room_Order();
    const auto at = std::find(order.rbegin(), order.rend(), room);
    // Stepping a reverse iterator back moves forward in the order: with 3, 5, 3, 7, the search for
    // 3 stops at the second 3 and gives 7.
    return at == order.rend() || at == order.rbegin() ? -1 : *(at - 1);
}
