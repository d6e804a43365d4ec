// The contact stack, the contact listener and the category filter.
#include "engine/physics/physics_contacts.h"

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace {
// Gathers the fixture pairs that touch during a step and decides which pairs may collide at all.
// The listener's callbacks pass contacts to the world's AddContact, while the filter works from
// the tags of both fixtures. Slots at or beyond the count hold stale data, which Push resets
// before handing one out.
constexpr int32_t kContactGrowth = 10;
}  // namespace

CPhysicsContactStack::CPhysicsContactStack() : entries_(kContactGrowth) {}

SPhysicsContact* CPhysicsContactStack::Find(const b2Fixture* a, const b2Fixture* b) {
    for (int32_t i = 0; i < count_; ++i) {
        SPhysicsContact& entry = entries_[static_cast<size_t>(i)];
        if ((entry.fixtureA == a && entry.fixtureB == b) ||
            (entry.fixtureA == b && entry.fixtureB == a))
            return &entry;
    }
    return nullptr;
}

SPhysicsContact* CPhysicsContactStack::Push() {
    // Resizing can move the storage, so pointers from an earlier Find or Push must not be kept
    // across a Push.
    if (count_ == Capacity()) entries_.resize(entries_.size() + kContactGrowth);
    SPhysicsContact& entry = entries_[static_cast<size_t>(count_++)];
    entry = SPhysicsContact{};
    return &entry;
}

bool CPhysicsContactStack::Pop(SPhysicsContact* out) {
    if (count_ == 0) return false;
    *out = entries_[static_cast<size_t>(--count_)];
    return true;
}

void CPhysicsContactStack::ForgetFixture(const b2Fixture* fixture) {
    for (int32_t i = 0; i < count_; ++i) {
        SPhysicsContact& entry = entries_[static_cast<size_t>(i)];
        // The entry stays in place, so the count and order hold.
        if (entry.fixtureA == fixture) entry.fixtureA = nullptr;
        if (entry.fixtureB == fixture) entry.fixtureB = nullptr;
    }
}

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // Box2D never solves sensor contacts, so PostSolve would miss them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        world_->AddContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    world_->AddContact(contact);
}

bool CCategoryFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const SFixtureTag* a = PhysicsFixture_Tag(fixtureA);
    const SFixtureTag* b = PhysicsFixture_Tag(fixtureB);
    if (!a || !b) return true;
    if (a->group == b->group && a->group != 0) return a->group > 0;
    // Both directions must pass: category 2, mask 4 against category 4, mask 1 fails on 2 & 1.
    return (a->category & b->mask) != 0 && (b->category & a->mask) != 0;
}
