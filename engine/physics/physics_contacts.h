// The contacts of one game step: the stack that merges the library's reports of one fixture
// pair into one entry, the listener that feeds it, and the contact filter that applies our
// 32-bit collision categories.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class CPhysicsWorld;

inline constexpr int kContactManifolds = 8;

// One report: the points of its manifold in world metres and the normal from A towards B.
struct SPhysicsManifold {
    int32_t pointCount = 0;
    b2Vec2 normal{0.0f, 0.0f};
    b2Vec2 points[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
};

// One fixture pair during one step. The fixtures are compared, never followed, until the
// bodies' handles and fixture ids show they still exist: a body destroyed while the step's
// events run leaves entries that are then skipped.
struct SPhysicsContact {
    int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    uint32_t bodyA = 0, bodyB = 0;
    int32_t fixtureIdA = -1, fixtureIdB = -1;
    SPhysicsManifold manifolds[kContactManifolds];
};

class CPhysicsContactStack {
public:
    CPhysicsContactStack();
    // The entry of the pair in either order, null when none.
    SPhysicsContact* Find(const b2Fixture* a, const b2Fixture* b);
    // A new entry at the end; the storage grows by ten entries when full and never shrinks.
    SPhysicsContact* Push();
    // The last entry, copied out; false when the stack is empty.
    bool Pop(SPhysicsContact* out);
    // Every entry naming the fixture loses it.
    void ForgetFixture(const b2Fixture* fixture);
    void Clear() { count_ = 0; }
    int32_t Count() const { return count_; }
    int32_t Capacity() const { return static_cast<int32_t>(entries_.size()); }

private:
    std::vector<SPhysicsContact> entries_;
    int32_t count_ = 0;
};

// Gathers sensor pairs when they start touching and solid pairs after every solve.
class CRunnerContactListener : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CPhysicsWorld* world_;
};

// Two fixtures of one non-zero group collide when it is positive and never when it is
// negative; otherwise each one's category must meet the other's mask.
class CCategoryFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
