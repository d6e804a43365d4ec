// Joints between the bodies of two instances: the global joint table (ids from 1, never
// reused), the nine kinds, and the value codes scripts read and write.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

enum class EJointKind {
    kDistance,
    kRope,
    kRevolute,
    kPrismatic,
    kPulley,
    kWheel,
    kWeld,
    kFriction,
    kGear
};

class CPhysicsJoint {
public:
    CPhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    int32_t id = 0;
    EJointKind kind = EJointKind::kDistance;
    // The spring as scripts give it: the library keeps stiffness and damping instead.
    float frequency = 0.0f, dampingRatio = 0.0f;
    int32_t gearOf[2] = {0, 0};  // a gear's two joints

    void EnableMotor(bool on);
    double GetValue(int32_t code) const;
    void SetValue(int32_t code, float value);

private:
    void ApplySpring();
};

// Creates the library joint from the definition and enters it under the next id.
CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition,
                                   EJointKind kind);
CPhysicsJoint* PhysicsJoint_Find(int32_t id);
// The id of a joint made here (its user data), 0 for another.
int32_t PhysicsJoint_IdOf(const b2Joint* joint);
// The joint leaves the table and its world; gears built on it go first, as the library
// cannot keep a gear whose joint is gone. False for an id that names no joint.
bool PhysicsJoint_Delete(int32_t id);
// Every record of a world that is going, without calling the library.
void PhysicsJoint_ForgetWorld(const CPhysicsWorld* world);
