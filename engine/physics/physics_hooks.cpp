// What the physics module fills in for the others: the instance, room and phy_ variable
// hooks, and the motion stage of rooms that have a world.
#include "engine/base/profile_markers.h"
#include "engine/base/runner_hooks.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_instances.h"
#include "engine/physics/physics_variables.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/variable/builtin_physics_hooks.h"

void Physics_InstallModuleHooks() {
    Physics_InstallInstanceHooks();
    Variable_SetPhysicsVariables(Physics_Variables());
}

void Physics_InstallRunnerHooks(SRunnerHooks& hooks) {
    auto plainMotion = hooks.handleInstanceMovement;
    hooks.handleInstanceMovement = [plainMotion](bool anyPath) {
        CPhysicsWorld* world = Physics_CurrentWorld();
        if (!world) return plainMotion ? plainMotion(anyPath) : false;
        // The world's step is this room's motion stage, timed as one.
        const SProfileSection stage(kSectionHandleInstanceMovement);
        const SRunnerHooks& runner = Runner_Hooks();
        Hook_Call(runner.profilerBeginMarker, "PhysicsWorldUpdate");
        world->Update(Room_Current()->speed, anyPath);
        Hook_Call(runner.profilerEndMarker);
        return true;
    };
}
