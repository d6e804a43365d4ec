// What the scene set pieces and their rooms' controllers share: the room asked by name, a
// variable set on every instance of an object, the night look a piece takes in one room, and
// the skip presses of the played frame.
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

// Attack or Start pressed by either of the first two players in the played frame.
inline bool Scenes_AnySkipPress(CObjectInstance* self, CObjectInstance* other) {
    for (int player : {0, 1})
        for (int check : {res::script::checkAttackPressed, res::script::checkStartPressed})
            if (gm::Script(self, other, check, {player}).Truth()) return true;
    return false;
}

// The pad's pressed flags are cleared so a skip does not act again in the next room.
inline void Scenes_ClearPadPresses() {
    CObjectInstance* pad = gm::Instance(gm::Global("gamepad").Int());
    if (!pad) return;
    for (const char* flag : {"attackPressed", "startPressed"})
        if (Real_CompiledGt(gm::GetReal(pad, flag), 0.5)) gm::Set(pad, flag, 0);
}

// A figure's climbing sound at its place, the two sounds taking turns.
inline void Scenes_ClimbSound(CObjectInstance* self, CObjectInstance* other) {
    const bool toggle = gm::Get(self, "climbSndToggle").Truth();
    gm::Script(
        self, other, res::script::playSoundAt,
        {gm::Global(toggle ? "sndClimb1" : "sndClimb2"), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Set(self, "climbSndToggle", !toggle);
}
