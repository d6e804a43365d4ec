// The physics side of instances and rooms: an instance's body from its object's settings,
// and the hooks through which instances and rooms report to the physics module.
#pragma once

class CObjectInstance;
class CPhysicsWorld;

// Binds the object's own fixture when the object uses physics, the instance has an existing
// sprite and there is a world; shape errors are reported and the run goes on.
void Physics_CreateInstanceBody(CObjectInstance* instance, CPhysicsWorld* world);
void Physics_InstallInstanceHooks();
