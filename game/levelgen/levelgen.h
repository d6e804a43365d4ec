// What the level generator's scripts share: draws through the game's rand, probes of a cell,
// instance creation, the cells of the level grid and the flags read as compiled code reads them.
#pragma once

#include <cstring>

#include "engine/room/instance_commands.h"
#include "engine/room/instance_queries.h"
#include "game/resource_index.h"
#include "game/shared/random_draw.h"
#include "game/shared/runtime.h"

namespace lg {

using gm::Value;
using Inst = CObjectInstance;

// rand(a, b) of the game, with self as the caller (one draw), drawn without the script call.
inline double Rand(Inst* self, double a, double b) {
    return Shared_Rand(self, self, a, b);
}
inline bool OneIn(Inst* self, double n) {
    return Real_CompiledEq(Rand(self, 1, n), 1);
}

// x and y read from the instance's own fields, as their built-in getters read them: the passes
// read them of every block, tens of thousands of times a level.
inline double X(Inst* i) {
    return i ? static_cast<double>(i->x) : 0.0;
}
inline double Y(Inst* i) {
    return i ? static_cast<double>(i->y) : 0.0;
}

// collision_point(x, y, object, false, false): the id found, or noone. The generator asks the
// room's queries directly, as the builtins do, without a builtin call's dispatch and argument
// values: it asks thousands of them a level.
inline int32_t Probe(Inst* self, double x, double y, int object) {
    return Collision_FindPoint(self, x, y, object, false, false);
}
inline bool At(Inst* self, double x, double y, int object) {
    return Probe(self, x, y, object) >= 0;
}
// collision_rectangle over both corners inclusive, precise checking off.
inline bool Box(Inst* self, double x1, double y1, double x2, double y2, int object,
                bool notme = false) {
    return Collision_FindRectangle(self, x1, y1, x2, y2, object, false, notme) >= 0;
}
inline int32_t Place(Inst* self, double x, double y, int object) {
    return gm::Call(self, self, "instance_place", {x, y, object}).Int();
}

// instance_create(x, y, object) as the builtin makes it, at float coordinates.
inline int32_t Create(Inst*, double x, double y, int object) {
    return F_InstanceCreate_Direct(static_cast<float>(x), static_cast<float>(y), object);
}
inline void Destroy(Inst* i) {
    gm::Call(i, i, "instance_destroy");
}
inline bool Exists(Inst* self, const Value& target) {
    return gm::Call(self, self, "instance_exists", {target}).Truth();
}
// distance_to_object(object), asked of the room directly as the point queries are.
inline double DistanceTo(Inst* self, int object) {
    return Distance_ToObject(self, self, object);
}
inline void TileAdd(Inst* self, int background, double left, double top, double width,
                    double height, double x, double y, double depth) {
    gm::Call(self, self, "tile_add", {background, left, top, width, height, x, y, depth});
}

// A global as a condition (above 0.5), and as a whole number above 0.
inline bool Flag(gm::Name name) {
    return gm::Global(name).Truth();
}
inline bool WholeFlag(gm::Name name) {
    return gm::Global(name).Int() > 0;
}
inline bool IsText(Inst* i, gm::Name name, const char* text) {
    // A string in the call site's slot is compared where it lies, with no copy made of it.
    if (const VMValue* slot = gm::SiteSlot(i, name, gm::kNoIndex);
        slot && slot->Kind() == KIND_STRING)
        return std::strcmp(slot->str ? slot->str : "", text) == 0;
    return gm::Get(i, name).Is(text);
}
inline bool SpriteIs(Inst* i, int sprite) {
    return Real_CompiledEq(gm::GetReal(i, "sprite_index"), sprite);
}

// The level grid, indexed [column, row].
inline int32_t Cell(int column, int row) {
    return column * ARRAY_ROW_STRIDE + row;
}
inline double Path(int column, int row) {
    return gm::GlobalReal("roomPath", Cell(column, row));
}
inline void SetPath(int column, int row, double code) {
    gm::SetGlobal("roomPath", code, Cell(column, row));
}

}  // namespace lg
