// The character tests' room: built on the real manifests, placed first in the room order.
#include "tests/game/character/character_room.h"

#include <vector>

#include "game/resource_index.h"

namespace game_test {

void CharacterRoom::StartRoom(bool withGame,
                              const std::function<void(SPackGame&, SPackRoom&)>& edit) {
    gameObject_ = res::object::oGame;
    StartEdited([&](SPackGame& game) {
        SPackRoom room;
        room.index = int(game.rooms.size());
        room.name = "rCharacterTest";
        room.instances.push_back({0, 0, res::object::dp, 200000});
        room.instances.push_back({0, 0, res::object::oGlobals, 200002});
        if (withGame) room.instances.push_back({0, 0, res::object::oGame, 200001});
        // The player's own Step would run the character step a second time: these tests
        // drive the character's scripts alone.
        for (SPackObject& object : game.objects)
            if (object.index == res::object::oPlayer1)
                std::erase_if(object.events,
                              [](const SPackEvent& e) { return e.type == 3 && e.number == 0; });
        if (edit) edit(game, room);
        game.rooms.push_back(room);
        game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
    });
    SetPlayerGlobals();
    SetGlobal("freezeRegion", 0);  // the start value a game's start gives it: every block falls
}

CObjectInstance* CharacterRoom::Player(float x, float y) {
    CObjectInstance* player = Create(res::object::oPlayer1, x, y);
    CallScript("characterCreateEvent", player);
    return player;
}

int CellObject(char cell) {
    switch (cell) {
        case '#':
            return res::object::oBrick;
        case 'H':
            return res::object::oLadderOrange;
        case 'T':
            return res::object::oLadderTop;
        case 'W':
            return res::object::oWaterSwim;
        default:
            return -1;
    }
}

void CharacterRoom::Cells(float left, float top, std::initializer_list<const char*> rows) {
    float y = top;
    for (const char* row : rows) {
        float x = left;
        for (const char* cell = row; *cell; ++cell, x += 16)
            if (const int object = CellObject(*cell); object >= 0) Create(object, x, y);
        y += 16;
    }
}

CObjectInstance* CharacterRoom::MovingSolid(int object, float x, float y) {
    return Create(object, x, y);
}

CObjectInstance* CharacterRoom::MoveableSolid(int object, float x, float y, double gravity) {
    CObjectInstance* block = Create(object, x, y);
    Set(block, "myGrav", gravity);
    return block;
}

}  // namespace game_test
