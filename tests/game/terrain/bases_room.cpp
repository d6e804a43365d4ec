// The base tests' room: cells, the stand-in holder and typed things.
#include "tests/game/terrain/bases_room.h"

#include <utility>

#include "game/resource_index.h"

namespace game_test {

void BasesRoom::Cells(float left, float top, std::initializer_list<const char*> rows) {
    float y = top;
    for (const char* row : rows) {
        float x = left;
        for (const char* cell = row; *cell; ++cell, x += 16) {
            int object = -1;
            switch (*cell) {
                case '#':
                    object = res::object::oBrick;
                    break;
                case 'W':
                    object = res::object::oWaterSwim;
                    break;
                case 'L':
                    object = res::object::oLava;
                    break;
                case 'A':
                    object = res::object::oSacAltarLeft;
                    break;
                case 'a':
                    object = res::object::oSacAltarRight;
                    break;
                case 'S':
                    object = res::object::oSpikes;
                    break;
                default:
                    break;
            }
            // An empty cell creates nothing but still advances x, so "# #" from 48 puts bricks at
            // 48 and 80.
            if (object >= 0) Create(object, x, y);
        }
        y += 16;
    }
}

CObjectInstance* BasesRoom::Holder(float x, float y) {
    CObjectInstance* holder = Create(res::object::oFrill, x, y);
    // index must match the player number used in the registration below. facing equals RIGHT, so
    // the holder looks right.
    for (const auto& [name, value] : {std::pair<const char*, double>{"index", 1},
                                      {"facing", 19},
                                      {"RIGHT", 19},
                                      {"LEFT", 18},
                                      {"DUCKING", 12},
                                      {"state", 0},
                                      {"xVel", 0},
                                      {"holdItem", 0},
                                      {"whoaTimer", 0},
                                      {"whoaTimerMax", 30}})
        Set(holder, name, value);
    gm::Set(holder, "pickupItemType", "");
    gm::SetOn(res::object::oGlobals, "player", gm::Id(holder), 1);
    return holder;
}

void BasesRoom::Hold(CObjectInstance* holder, CObjectInstance* item) {
    Set(holder, "holdItem", gm::Id(item));
    Set(item, "held", 1);
}

CObjectInstance* BasesRoom::Thing(int object, float x, float y, const char* type) {
    CObjectInstance* thing = Create(object, x, y);
    // The sprite has to be set before Bounds runs, because the box is measured from it.
    if (object == res::object::oEnemy) gm::Set(thing, "sprite_index", res::sprite::sSnakeLeft);
    gm::Set(thing, "type", type);
    Bounds(thing);
    for (const char* name : {"xVel", "yVel"})
        if (gm::Get(thing, name).IsUndefined()) Set(thing, name, 0);
    return thing;
}

void BasesRoom::Bounds(CObjectInstance* thing) {
    const double x = GetReal(thing, "x"), y = GetReal(thing, "y");
    // The script takes offsets from the origin, while bbox_right and bbox_bottom name the last
    // pixel inside, hence the 1. A 16-pixel sprite at x = 100 with its origin at the left spans
    // 100 to 115 and passes 0 and 16.
    gm::Script(thing, thing, res::script::setCollisionBounds,
               {GetReal(thing, "bbox_left") - x, GetReal(thing, "bbox_top") - y,
                GetReal(thing, "bbox_right") + 1 - x, GetReal(thing, "bbox_bottom") + 1 - y});
}

void BasesRoom::Perform(CObjectInstance* instance, int kind, int number) {
    gm::Call(instance, instance, "event_perform", {kind, number});
}

}  // namespace game_test
