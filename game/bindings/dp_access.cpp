// Finding the dp controller from any instance.
#include "game/bindings/dp_access.h"

#include "engine/room/instance_queries.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

// instance_find(dp, 0). The controller's scripts ask it several times in every engine step,
// so the builtin's query is asked without the table's call.
double FindController() {
    {
        const gm::DirectBuiltin builtin("instance_find");
        if (builtin.Bound()) return Instance_Find(res::object::dp, 0);
    }
    return gm::Call(nullptr, nullptr, "instance_find", {double(res::object::dp), 0.0}).Real();
}

}  // namespace

CObjectInstance* Bindings_Dp() {
    const double found = FindController();
    return found >= kTargetFirstInstanceId ? gm::Instance(int32_t(found)) : nullptr;
}
