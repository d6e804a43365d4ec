// CPhysicsBody: the physics body of one instance (the library body, the offset between the
// instance origin and the body origin, the position before the last step, its collision
// category and its fixtures by id), and the table of bodies that instances address by handle.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>

class CObjectInstance;
class CPhysicsWorld;

// What a library fixture carries: the body and id it belongs to and its collision filter.
struct SFixtureTag {
    uint32_t body = 0;
    int32_t id = 0;
    uint32_t category = 0, mask = 0;
    int16_t group = 0;
    b2Fixture* fixture = nullptr;
};
// The tag of a fixture made by a body of this module, else null.
const SFixtureTag* PhysicsFixture_Tag(const b2Fixture* fixture);

class CPhysicsBody {
public:
    CPhysicsBody(CPhysicsWorld* world, b2Body* body, CObjectInstance* instance, int32_t category,
                 float offsetX, float offsetY);
    CPhysicsBody(const CPhysicsBody&) = delete;
    CPhysicsBody& operator=(const CPhysicsBody&) = delete;

    // The fixture's id (0 for the first) with the filter it was made with.
    int32_t AddFixture(b2Fixture* fixture, uint32_t category, uint32_t mask);
    // False when the body has no such fixture; else the contact stack forgets it first.
    bool RemoveFixture(int32_t id);
    b2Fixture* Fixture(int32_t id) const;
    // The filter of every fixture becomes the category slot's.
    void Refilter(uint32_t category, uint32_t mask);

    // Each of these wakes the body. Lengths in metres, angles in degrees.
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);

    CPhysicsWorld* world;
    b2Body* body;
    CObjectInstance* instance;
    uint32_t handle = 0;
    float offsetX, offsetY;      // pixels, in the body's frame
    float previousX, previousY;  // metres, before the last step
    int32_t category;
    int32_t nextFixtureId = 0;
    std::map<int32_t, std::unique_ptr<SFixtureTag>> fixtures;
};

// The body table. Handles carry a generation, so a handle of a destroyed body finds nothing.
uint32_t PhysicsBody_Add(std::unique_ptr<CPhysicsBody> body);
CPhysicsBody* PhysicsBody_Get(uint32_t handle);
CPhysicsBody* PhysicsBody_Of(const CObjectInstance* instance);
// The instance's body goes: its joints are deleted, the library body destroyed in its world
// and the instance's handle cleared. Nothing happens without a body.
void PhysicsBody_Destroy(CObjectInstance* instance);
// Every body of a world that is going: records dropped and instance handles cleared without
// calling the library, whose world frees its own bodies.
void PhysicsBody_ForgetWorld(const CPhysicsWorld* world);
// The body whose library body it is (through the library body's user data).
CPhysicsBody* PhysicsBody_FromLibrary(const b2Body* body);
