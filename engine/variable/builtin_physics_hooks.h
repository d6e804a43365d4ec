// What the phy_* built-in variables need of the physics module: an instance's body read and
// written in room units (pixels, degrees, pixels per second or per step). The physics module
// installs it; without one no instance has a body.
#pragma once

#include <cstdint>

class CObjectInstance;

// In table order.
enum class EPhysicsVariable {
    kRotation,
    kPositionX,
    kPositionY,
    kAngularVelocity,
    kLinearVelocityX,
    kLinearVelocityY,
    kSpeedX,
    kSpeedY,
    kAngularDamping,
    kLinearDamping,
    kBullet,
    kFixedRotation,
    kActive,
    kMass,
    kInertia,
    kComX,
    kComY,
    kSpeed,
    kDynamic,
    kKinematic,
    kSleeping,
    kPositionXPrevious,
    kPositionYPrevious,
    kCollisionPoints,
    kCollisionX,
    kCollisionY,
    kNormalX,
    kNormalY,
};

class IInstancePhysicsVariables {
public:
    virtual ~IInstancePhysicsVariables() = default;
    // False when the instance has no body (or, for the variables that convert units or read
    // contacts, the room has no world or gives no such point); index is the raw array index.
    virtual bool Get(CObjectInstance* instance, EPhysicsVariable variable, int32_t index,
                     double* value) = 0;
    // Flags arrive as 0 or 1 already decided; false when the instance has no body.
    virtual bool Set(CObjectInstance* instance, EPhysicsVariable variable, double value) = 0;
};

// Installs the physics side (null: none). Returns the previous one.
IInstancePhysicsVariables* Variable_SetPhysicsVariables(IInstancePhysicsVariables* physics);
