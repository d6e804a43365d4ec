// Finding the dp controller from any instance.
#include "game/bindings/dp_access.h"

#include "game/resource_index.h"
#include "game/shared/runtime.h"

CObjectInstance* Bindings_Dp() {
    const gm::Value found =
        gm::Call(nullptr, nullptr, "instance_find", {double(res::object::dp), 0.0});
    return found.Real() >= kTargetFirstInstanceId ? gm::Instance(found.Int()) : nullptr;
}
