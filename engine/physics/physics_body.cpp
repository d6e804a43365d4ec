// The physics body of an instance and the body table.
#include "engine/physics/physics_body.h"

#include <vector>

#include "engine/object/object_instance.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

struct SBodySlot {
    uint32_t generation = 1;
    std::unique_ptr<CPhysicsBody> body;
};

std::vector<SBodySlot>& Slots() {
    static std::vector<SBodySlot> slots;
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t MakeHandle(uint32_t index, uint32_t generation) {
    return (generation << kIndexBits) | (index + 1);
}

// Drops the record; the library body is the caller's concern.
void Release(uint32_t handle) {
    const uint32_t index = (handle & kIndexMask) - 1;
    SBodySlot& slot = Slots()[index];
    if (slot.body && slot.body->instance) slot.body->instance->physicsBody = 0;
    slot.body.reset();
    slot.generation = (slot.generation + 1) & ((1u << (32 - kIndexBits)) - 1);
    if (slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(index);
}

}  // namespace

const SFixtureTag* PhysicsFixture_Tag(const b2Fixture* fixture) {
    // The library gives user data only through non-const access.
    return fixture ? reinterpret_cast<const SFixtureTag*>(
                         const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}

CPhysicsBody::CPhysicsBody(CPhysicsWorld* owner, b2Body* libraryBody, CObjectInstance* bound,
                           int32_t categorySlot, float ox, float oy)
    : world(owner),
      body(libraryBody),
      instance(bound),
      offsetX(ox),
      offsetY(oy),
      previousX(libraryBody->GetPosition().x),
      previousY(libraryBody->GetPosition().y),
      category(categorySlot) {}

int32_t CPhysicsBody::AddFixture(b2Fixture* fixture, uint32_t categoryBits, uint32_t maskBits) {
    const int32_t id = nextFixtureId++;
    auto tag = std::make_unique<SFixtureTag>();
    tag->body = handle;
    tag->id = id;
    tag->category = categoryBits;
    tag->mask = maskBits;
    tag->group = fixture->GetFilterData().groupIndex;
    tag->fixture = fixture;
    fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(tag.get());
    fixtures[id] = std::move(tag);
    return id;
}

b2Fixture* CPhysicsBody::Fixture(int32_t id) const {
    auto found = fixtures.find(id);
    return found == fixtures.end() ? nullptr : found->second->fixture;
}

bool CPhysicsBody::RemoveFixture(int32_t id) {
    auto found = fixtures.find(id);
    if (found == fixtures.end()) return false;
    b2Fixture* fixture = found->second->fixture;
    world->contacts.ForgetFixture(fixture);
    body->DestroyFixture(fixture);
    fixtures.erase(found);
    return true;
}

void CPhysicsBody::Refilter(uint32_t categoryBits, uint32_t maskBits) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* tag = reinterpret_cast<SFixtureTag*>(f->GetUserData().pointer);
        if (!tag) continue;
        tag->category = categoryBits;
        tag->mask = maskBits;
        f->Refilter();
    }
}

void CPhysicsBody::SetPosition(float x, float y) {
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    body->SetAwake(true);
}

void CPhysicsBody::SetRotation(float degrees) {
    body->SetTransform(body->GetPosition(), degrees * kPhysicsPi / 180.0f);
    body->SetAwake(true);
}

void CPhysicsBody::SetLinearVelocity(float vx, float vy) {
    if (vx * vx + vy * vy > 0.0f && body->GetType() == b2_staticBody)
        body->SetType(b2_kinematicBody);
    body->SetLinearVelocity(b2Vec2(vx, vy));
    body->SetAwake(true);
}

void CPhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    body->SetAngularVelocity(degreesPerSecond * kPhysicsPi / 180.0f);
    body->SetAwake(true);
}

uint32_t PhysicsBody_Add(std::unique_ptr<CPhysicsBody> body) {
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(Slots().size());
        Slots().emplace_back();
    }
    SBodySlot& slot = Slots()[index];
    const uint32_t handle = MakeHandle(index, slot.generation);
    body->handle = handle;
    body->body->GetUserData().pointer = handle;
    if (body->instance) body->instance->physicsBody = handle;
    slot.body = std::move(body);
    return handle;
}

CPhysicsBody* PhysicsBody_Get(uint32_t handle) {
    const uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > Slots().size()) return nullptr;
    const SBodySlot& slot = Slots()[index - 1];
    if (!slot.body || MakeHandle(index - 1, slot.generation) != handle) return nullptr;
    return slot.body.get();
}

CPhysicsBody* PhysicsBody_Of(const CObjectInstance* instance) {
    return instance && instance->physicsBody ? PhysicsBody_Get(instance->physicsBody) : nullptr;
}

CPhysicsBody* PhysicsBody_FromLibrary(const b2Body* body) {
    return body ? PhysicsBody_Get(
                      static_cast<uint32_t>(const_cast<b2Body*>(body)->GetUserData().pointer))
                : nullptr;
}

void PhysicsBody_Destroy(CObjectInstance* instance) {
    CPhysicsBody* record = PhysicsBody_Of(instance);
    if (!record) {
        if (instance) instance->physicsBody = 0;
        return;
    }
    std::vector<int32_t> joints;
    for (b2JointEdge* edge = record->body->GetJointList(); edge; edge = edge->next)
        joints.push_back(PhysicsJoint_IdOf(edge->joint));
    for (int32_t id : joints)
        PhysicsJoint_Delete(id);
    for (auto& [id, tag] : record->fixtures)
        record->world->contacts.ForgetFixture(tag->fixture);
    record->world->World().DestroyBody(record->body);
    Release(record->handle);
}

void PhysicsBody_ForgetWorld(const CPhysicsWorld* world) {
    for (size_t i = 0; i < Slots().size(); ++i)
        if (Slots()[i].body && Slots()[i].body->world == world) Release(Slots()[i].body->handle);
}
