// What the scene set pieces and their rooms' controllers share: the room asked by name, a
// variable set on every instance of an object, and the night look a piece takes in one room.
#pragma once

#include "game/resource_index.h"
#include "game/shared/runtime.h"

inline bool Scenes_InRoom(CObjectInstance* self, CObjectInstance* other, const char* room) {
    return gm::Script(self, other, res::script::isRoom, {room}).Truth();
}

inline void Scenes_SetOnAll(CObjectInstance* self, CObjectInstance* other, int object,
                            const char* name, double value) {
    gm::With(object, self, other,
             [&](CObjectInstance* each, CObjectInstance*) { gm::Set(each, name, value); });
}

inline void Scenes_NightLookIn(CObjectInstance* self, CObjectInstance* other, const char* room,
                               int nightSprite) {
    if (Scenes_InRoom(self, other, room)) gm::Set(self, "sprite_index", nightSprite);
}
