// CPhysicsWorld: the physics world of one room — the library world with its scale, update
// speed, iterations and pause flag, the 32 collision categories, the contacts of the step,
// the physics particles with their group slots and the debug renderer — and the table that
// finds the world of a room.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics_contacts.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_particles.h"

class CObjectInstance;
class CPhysicsFixture;
class CRoomData;
struct SRoomInstanceLists;
struct SRoomRecord;

// Scripts' degrees become the library's radians through this single-precision value.
inline constexpr float kPhysicsPi = 3.1415927f;
inline constexpr int kCategorySlotCount = 32;

struct SCategorySlot {
    int32_t object = -1;  // the owner, -1 while free
    uint32_t categoryBits = 0, maskBits = 0;
};

class CPhysicsWorld {
public:
    CPhysicsWorld(CRoomData* room, uint32_t id, float scale, int32_t roomSpeed);
    // A copy for a room made from a definition: the source's update speed, iterations, scale
    // and current gravity, and nothing of its bodies, joints, particles, contacts or
    // categories.
    CPhysicsWorld(CRoomData* room, uint32_t id, const CPhysicsWorld& source);
    ~CPhysicsWorld();
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    b2World& World() { return world_; }
    void SetScale(float value);
    // Non-zero gravity wakes the sleeping dynamic bodies.
    void SetGravity(float x, float y);
    // One game step: paths, the sub-steps, instances placed on their bodies, collision events.
    void Update(int32_t roomSpeed, bool anyPath);

    // Contacts (the listener's reports) and their queries for the entry being delivered.
    void AddContact(b2Contact* contact);
    void DispatchCollisions();
    int32_t GetCollisionPointCount(const CObjectInstance* instance) const;
    bool GetCollisionPoint(const CObjectInstance* instance, int32_t n, float* x, float* y) const;
    bool GetCollisionNormal(const CObjectInstance* instance, int32_t n, float* x, float* y) const;

    // Collision categories.
    int32_t AssignCategory(int32_t object);
    int32_t FindCategoryOwner(int32_t object, int32_t partnerCount) const;
    int32_t GetCategorySlot(int32_t owner);
    // Carries the mask bits that changed since the last call into the fixtures of the slots
    // they changed in: the other bodies keep their filters, so a bind costs no walk of them.
    void RefilterChanged();

    // The fixture id of the bind, -1 when nothing was bound.
    int32_t BindFixture(CPhysicsFixture& fixture, CObjectInstance* instance, float offsetX,
                        float offsetY);
    // Library flags for one debug draw of the whole world, back to 0 afterwards.
    void DrawDebug(int scriptFlags);
    uint32 DebugFlags() const { return debugRender_.GetFlags(); }

    CRoomData* room;
    const SRoomRecord* definition = nullptr;  // set instead of room for a definition's world
    const uint32_t id;
    float scale;
    int32_t updateSpeed;
    int32_t iterations = 10;
    bool paused = false;
    SCategorySlot categories[kCategorySlotCount];
    CPhysicsContactStack contacts;
    CPhysicsParticles particles;
    SParticleGroupDef pendingGroup;
    std::vector<int32_t> groupSlots;  // group ids, 0 for an empty slot

private:
    uint32_t changedSlots_ = 0;  // a bit per category slot whose mask bits grew
    void AdvancePaths();
    void StoreBodyPositions();
    void UpdateInstances();
    const SPhysicsContact* Current(const CObjectInstance* instance) const;
    // The manifold holding point n of the current entry and the point's index in it.
    const SPhysicsManifold* ManifoldOfPoint(int32_t n, int32_t* index) const;

    b2World world_;
    CRunnerContactListener listener_;
    CCategoryFilter filter_;
    CPhysicsDebugRender debugRender_;
    // The entry whose events run, and its two instances; null outside delivery.
    const SPhysicsContact* currentContact_ = nullptr;
    const CObjectInstance* currentA_ = nullptr;
    const CObjectInstance* currentB_ = nullptr;
};

// The world table: one world per room at most.
CPhysicsWorld* Physics_WorldOf(const CRoomData* room);
CPhysicsWorld* Physics_WorldOfLists(const SRoomInstanceLists* lists);
// The current room's world, null without a room or a world.
CPhysicsWorld* Physics_CurrentWorld();
// A new world for the room with gravity (0, 10); a world it had goes first.
CPhysicsWorld* Physics_CreateWorld(CRoomData* room, float scale, int32_t roomSpeed);
void Physics_DestroyWorld(const CRoomData* room);
// The world a room definition owns: made when the definition is read (with its scale, speed
// and gravity) when its physics flag is set, copied with the definition, and the source of
// the world of every room started from it.
void Physics_DefineWorld(const SRoomRecord* definition);
void Physics_CopyDefinitionWorld(const SRoomRecord* target, const SRoomRecord* source);
CPhysicsWorld* Physics_WorldOfDefinition(const SRoomRecord* definition);
void Physics_ForgetDefinitionWorld(const SRoomRecord* definition);
// The room's world becomes a copy of the definition's; none when the definition has none.
CPhysicsWorld* Physics_CopyWorld(CRoomData* room, const SRoomRecord* definition);
// Whether the world of that id still exists (events may end a room while contacts run).
bool Physics_WorldAlive(uint32_t id);
