// The steps' point tests through the engine's query itself.
#include "game/shared/point_query.h"

#include "engine/room/instance_queries.h"
#include "game/resource_index.h"

namespace gm {

bool MeetsPoint(CObjectInstance* self, CObjectInstance* other, double x, double y, int object,
                bool precise, bool notSelf) {
    {
        // The inner block ends this object's life before the fallback, so the table's call below
        // is not made while it is still in force.
        const DirectBuiltin builtin("collision_point");
        if (builtin.Bound())
            return Value_TruthCompiled(
                double(Collision_FindPoint(self, x, y, object, precise, notSelf)));
    }
    return Call(self, other, "collision_point", {x, y, object, precise, notSelf}).Truth();
}

bool PointIn(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    // FindsNone also answers false when the name is not bound to a builtin, so a replacement is
    // still called.
    if (object != res::object::oSolid && FindsNone("collision_point", object)) return false;
    return MeetsPoint(self, other, x, y, object, false, false);
}

}  // namespace gm
