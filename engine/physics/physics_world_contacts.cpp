// Gathering the step's contacts, delivering them as Collision events, and the queries of
// the contact being delivered.
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/console_log.h"

namespace {

// The body of an entry's side while it still holds that fixture, else null.
CPhysicsBody* LiveSide(uint32_t handle, int32_t fixtureId, const b2Fixture* fixture) {
    if (!fixture) return nullptr;
    CPhysicsBody* body = PhysicsBody_Get(handle);
    // The stored fixture pointer is only compared, not dereferenced, so it may be stale. The body
    // is looked up again by handle and must still hold that same fixture under the recorded id.
    return body && body->Fixture(fixtureId) == fixture ? body : nullptr;
}

}  // namespace

void CPhysicsWorld::AddContact(b2Contact* contact) {
    b2WorldManifold worldManifold;
    contact->GetWorldManifold(&worldManifold);
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    SPhysicsContact* entry = contacts.Find(a, b);
    // A fixture pair shares one entry that gathers up to kContactManifolds manifolds. Further ones
    // are dropped with a warning, but the entry still gets its events.
    if (entry && entry->manifoldCount >= kContactManifolds) {
        RunnerConsole().Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    if (!entry) {
        entry = contacts.Push();
        entry->fixtureA = a;
        entry->fixtureB = b;
        if (const SFixtureTag* tag = PhysicsFixture_Tag(a)) {
            entry->bodyA = tag->body;
            entry->fixtureIdA = tag->id;
        }
        if (const SFixtureTag* tag = PhysicsFixture_Tag(b)) {
            entry->bodyB = tag->body;
            entry->fixtureIdB = tag->id;
        }
    }
    SPhysicsManifold& slot = entry->manifolds[entry->manifoldCount++];
    // The world manifold carries no point count, so it comes from the local one. Both points are
    // copied regardless, and ManifoldOfPoint never hands out an index at or past the count.
    slot.pointCount = contact->GetManifold()->pointCount;
    slot.normal = worldManifold.normal;
    slot.points[0] = worldManifold.points[0];
    slot.points[1] = worldManifold.points[1];
}

void CPhysicsWorld::DispatchCollisions() {
    // Copied to the stack because the member is gone if an event destroys this world.
    const uint32_t self = id;
    SPhysicsContact entry;
    // Last made first. A body destroyed by an earlier event leaves its entries behind: they
    // no longer match a live body and are skipped.
    while (contacts.Pop(&entry)) {
        CPhysicsBody* sideA = LiveSide(entry.bodyA, entry.fixtureIdA, entry.fixtureA);
        CPhysicsBody* sideB = LiveSide(entry.bodyB, entry.fixtureIdB, entry.fixtureB);
        if (!sideA || !sideB || !sideA->instance || !sideB->instance) continue;
        CObjectInstance* a = sideA->instance;
        CObjectInstance* b = sideB->instance;
        // Saved before the first event, which may destroy either instance; the ids are then needed
        // to tell whether the pointers still stand for the same instances.
        const int32_t idA = a->id, idB = b->id;
        // Points at the local copy popped from the stack, so contacts added or removed meanwhile
        // cannot disturb the queries made by the events.
        currentContact_ = &entry;
        currentA_ = a;
        currentB_ = b;
        PerformInstanceEvent(a, b, kEventCollision, b->objectIndex);
        // The event may have ended the room, and this world with it.
        if (!Physics_WorldAlive(self)) return;
        // Both instances must still be found under their saved ids before a and b are used again;
        // otherwise the second side gets no event.
        if (Instance_Lookup(idA) == a && Instance_Lookup(idB) == b)
            PerformInstanceEvent(b, a, kEventCollision, a->objectIndex);
        if (!Physics_WorldAlive(self)) return;
        currentContact_ = nullptr;
        currentA_ = currentB_ = nullptr;
    }
}

const SPhysicsContact* CPhysicsWorld::Current(const CObjectInstance* instance) const {
    // Queries answer only for the two instances of the entry being delivered; for others, the
    // count is 0 and the point and normal queries return false.
    if (!currentContact_ || !instance) return nullptr;
    return instance == currentA_ || instance == currentB_ ? currentContact_ : nullptr;
}

int32_t CPhysicsWorld::GetCollisionPointCount(const CObjectInstance* instance) const {
    const SPhysicsContact* entry = Current(instance);
    if (!entry) return 0;
    int32_t total = 0;
    for (int32_t m = 0; m < entry->manifoldCount; ++m)
        total += entry->manifolds[m].pointCount;
    return total;
}

// Numbers the points across all manifolds in order. With manifolds of 2 and 1 points, n = 2 passes
// the first (0 + 2 is not above 2) and gives index 0 in the second. An n beyond the last point
// gives null.
const SPhysicsManifold* CPhysicsWorld::ManifoldOfPoint(int32_t n, int32_t* index) const {
    if (n < 0) return nullptr;
    int32_t before = 0;
    for (int32_t m = 0; m < currentContact_->manifoldCount; ++m) {
        const SPhysicsManifold& manifold = currentContact_->manifolds[m];
        if (before + manifold.pointCount > n) {
            *index = n - before;
            return &manifold;
        }
        before += manifold.pointCount;
    }
    return nullptr;
}

bool CPhysicsWorld::GetCollisionPoint(const CObjectInstance* instance, int32_t n, float* x,
                                      float* y) const {
    int32_t index = 0;
    // Current is tested first because ManifoldOfPoint reads currentContact_ without a null check.
    // On failure x and y are left unwritten.
    const SPhysicsManifold* manifold = Current(instance) ? ManifoldOfPoint(n, &index) : nullptr;
    if (!manifold) return false;
    // Contact points are stored in metres; at scale 0.1, 3.2 becomes pixel 32. The normal below is
    // a direction and is returned unscaled.
    const float inverse = 1.0f / scale;
    *x = manifold->points[index].x * inverse;
    *y = manifold->points[index].y * inverse;
    return true;
}

// The normal of the manifold holding point n, from fixture A towards B whichever asks.
bool CPhysicsWorld::GetCollisionNormal(const CObjectInstance* instance, int32_t n, float* x,
                                       float* y) const {
    int32_t index = 0;
    const SPhysicsManifold* manifold = Current(instance) ? ManifoldOfPoint(n, &index) : nullptr;
    if (!manifold) return false;
    *x = manifold->normal.x;
    *y = manifold->normal.y;
    return true;
}
