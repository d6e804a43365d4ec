// The steps' most asked queries through the engine's queries themselves.
#include "game/shared/direct_queries.h"

#include "engine/code/code_function.h"
#include "engine/room/instance_queries.h"
#include "game/resource_index.h"

namespace gm {

// Tries the engine's own query first while a DirectBuiltin for the matching builtin name is in
// scope, and falls back to gm::Call with the same arguments when that name is not bound. The
// point-in-object test adds a cheap rejection in front, then goes through the same point query.
bool MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y, int object,
                bool precise, bool notSelf) {
    {
        const DirectBuiltin builtin("collision_point");
        if (builtin.Bound())
            return Value_TruthCompiled(
                double(Collision_FindPoint(self, x, y, object, precise, notSelf)));
    }
    // The inner block has closed by now, so the DirectBuiltin is already destroyed when the
    // table's call starts.
    return Call(self, other, "collision_point", {x, y, object, precise, notSelf}).Truth();
}

bool PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    if (object != res::object::oSolid && FindsNone("collision_point", object)) return false;
    // With notSelf false, self is not left out of the search.
    return MeetsPoint(self, other, x, y, object, false, false);
}

Value PreciseRectangle(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                       double x2, double y2, const Value& target) {
    // Only a number is read as the builtin reads it without a report.
    if (target.IsNumber()) {
        const DirectBuiltin builtin("collision_rectangle");
        if (builtin.Bound())
            return Value(double(Collision_FindRectangle(
                self, x1, y1, x2, y2, Code_GetArgRoundedInt(const_cast<VMValue*>(target.Raw()), 0),
                true, true)));
    }
    // Reached for an unbound name and also for a target that is not a number, which is passed on
    // unconverted.
    return Call(self, other, "collision_rectangle", {x1, y1, x2, y2, target, 1, 1});
}

Value Nearest(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    {
        const DirectBuiltin builtin("instance_nearest");
        if (builtin.Bound()) return Value(double(Instance_Nearest(x, y, object)));
    }
    return Call(self, other, "instance_nearest", {x, y, object});
}

}  // namespace gm
