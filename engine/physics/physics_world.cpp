// The physics world of a room: its life, its step and the world table.
#include "engine/physics/physics_world.h"

#include <cmath>
#include <memory>

#include "engine/form/chunk_records.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_joint.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// Keeps each physics world in one table, whether a room or a room definition owns it, and finds it
// there by a linear search. A room's game step goes through Update: paths move first, then body
// positions are stored, the library world is stepped, instances are placed on their bodies and
// collision events go out last. Events run while paths move and while collisions are delivered,
// and they may destroy the world, so worlds carry ids from one rising counter that can be checked
// against the table afterwards.
std::vector<std::unique_ptr<CPhysicsWorld>>& Worlds() {
    static std::vector<std::unique_ptr<CPhysicsWorld>> worlds;
    return worlds;
}
// Incremented before use, so the first world gets id 1. A later world has a different id even if
// it lands at the address of a destroyed one.
uint32_t g_lastWorldId = 0;

}  // namespace

CPhysicsWorld::CPhysicsWorld(CRoomData* owner, uint32_t worldId, float metresPerPixel,
                             int32_t roomSpeed)
    : room(owner),
      id(worldId),
      scale(metresPerPixel),
      updateSpeed(roomSpeed),
      world_(b2Vec2(0.0f, 10.0f)),
      listener_(this) {
    world_.SetContactListener(&listener_);
    world_.SetContactFilter(&filter_);
    world_.SetDebugDraw(&debugRender_);
}

CPhysicsWorld::CPhysicsWorld(CRoomData* owner, uint32_t worldId, const CPhysicsWorld& source)
    : CPhysicsWorld(owner, worldId, source.scale, source.updateSpeed) {
    // The delegated constructor has already set the default iterations and gravity (0, 10); both
    // are overwritten here. The pause flag is not copied, so the new world starts running.
    iterations = source.iterations;
    world_.SetGravity(source.world_.GetGravity());
}

CPhysicsWorld::~CPhysicsWorld() {
    groupSlots.clear();
    // The listener, filter and debug renderer are declared after world_, so they are destroyed
    // before it; detaching them first leaves the library world no dangling pointers.
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
    world_.SetDebugDraw(nullptr);
    // Whatever room this is, its bodies and joints go with it: the library world frees its
    // own objects, and no instance keeps a handle to them.
    PhysicsJoint_ForgetWorld(this);
    PhysicsBody_ForgetWorld(this);
}

// Only the conversion factor changes. Bodies keep their positions in metres, so a body at 3.2 is
// shown at pixel 32 with scale 0.1 and at pixel 64 with scale 0.05.
void CPhysicsWorld::SetScale(float value) {
    scale = value;
}

void CPhysicsWorld::SetGravity(float x, float y) {
    world_.SetGravity(b2Vec2(x, y));
    if (x == 0.0f && y == 0.0f) return;
    // The library does not integrate sleeping bodies, so without this they would hang in place
    // under the new gravity.
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
}

void CPhysicsWorld::AdvancePaths() {
    SRoomInstanceLists* lists = Room_CurrentInstanceLists();
    if (!lists) return;
    for (CObjectInstance* at = lists->active.first; at;) {
        CObjectInstance* next = at->next;
        if (at->pathIndex >= 0) {
            const int32_t instanceId = at->id;
            if (at->AdvancePath()) PerformInstanceEvent(at, at, kEventOther, kOtherEndOfPath);
            if (!Physics_WorldAlive(id)) return;
            // Static and kinematic bodies follow their instance along its path.
            CPhysicsBody* body = at->id == instanceId ? PhysicsBody_Of(at) : nullptr;
            // Pixels times scale gives metres: x 320 at scale 0.1 becomes 32. Dynamic bodies are
            // left out because the simulation moves them, and UpdateInstances puts their instances
            // back on them.
            if (body && body->body->GetType() != b2_dynamicBody)
                body->SetPosition(at->x * scale, at->y * scale);
        }
        at = next;
    }
}

// Runs once per Update, after the paths and before the first sub-step, so the stored values are in
// metres and span the whole game step rather than its last sub-step.
void CPhysicsWorld::StoreBodyPositions() {
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        if (CPhysicsBody* record = PhysicsBody_FromLibrary(body)) {
            record->previousX = body->GetPosition().x;
            record->previousY = body->GetPosition().y;
        }
}

void CPhysicsWorld::UpdateInstances() {
    const float inverse = 1.0f / scale;
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        CPhysicsBody* record = PhysicsBody_FromLibrary(body);
        if (!record || !record->instance) continue;
        const float angle = body->GetAngle();
        float ox = record->offsetX, oy = record->offsetY;
        // The offset is in pixels and turns with the body: (10, 0) at a quarter turn becomes (0,
        // 10). A zero offset skips the trigonometry.
        if (ox != 0.0f || oy != 0.0f) {
            const float c = std::cos(angle), s = std::sin(angle);
            const float rx = ox * c - oy * s, ry = ox * s + oy * c;
            ox = rx;
            oy = ry;
        }
        CObjectInstance* instance = record->instance;
        instance->SetPosition(body->GetPosition().x * inverse + ox,
                              body->GetPosition().y * inverse + oy);
        // Radians become degrees with the sign reversed, so a body angle of about 1.5708 gives an
        // image angle of -90.
        instance->SetImageAngle(-angle * 180.0f / kPhysicsPi);
        instance->MarkBoxDirty();
    }
}

void CPhysicsWorld::Update(int32_t roomSpeed, bool anyPath) {
    if (roomSpeed <= 0) return;
    const uint32_t self = id;
    if (anyPath) AdvancePaths();
    // The alive check must come first, because paused is a member and cannot be read once a path
    // event has destroyed the world. A paused world still advances paths but neither steps nor
    // delivers contacts.
    if (!Physics_WorldAlive(self) || paused) return;
    StoreBodyPositions();
    // Counts sub-steps per game step, the last one possibly partial. With updateSpeed 60 and
    // roomSpeed 40 it is 1.5: one step of 1/60 and one of 1/120, together the 1/40 second of the
    // game step.
    float remaining = static_cast<float>(updateSpeed) / static_cast<float>(roomSpeed);
    const float dt = 1.0f / static_cast<float>(updateSpeed);
    while (remaining > 0.0f) {
        const float step = remaining > 1.0f ? dt : remaining * dt;
        world_.Step(step, iterations, iterations);
        particles.Step(world_, step);
        remaining -= 1.0f;
    }
    world_.ClearForces();
    UpdateInstances();
    // Kept last because an event may destroy this world, after which no member may be touched. The
    // library also locks its world during Step, so events that change bodies have to wait until
    // stepping is over.
    DispatchCollisions();
}

void CPhysicsWorld::DrawDebug(int scriptFlags) {
    debugRender_.SetScale(scale);
    debugRender_.SetFlags(CPhysicsDebugRender::LibraryFlags(scriptFlags));
    world_.DebugDraw();
    // The particles are held outside the library world, so DebugDraw does not reach them.
    if (scriptFlags & kDebugShapes) debugRender_.DrawParticles(particles);
    debugRender_.SetFlags(0);
}

CPhysicsWorld* Physics_WorldOf(const CRoomData* room) {
    // A definition's world has a null room, so a null argument would otherwise match it.
    if (!room) return nullptr;
    for (const auto& world : Worlds())
        if (world->room == room) return world.get();
    return nullptr;
}

CPhysicsWorld* Physics_WorldOfLists(const SRoomInstanceLists* lists) {
    if (!lists) return nullptr;
    for (const auto& world : Worlds())
        if (world->room && &world->room->lists == lists) return world.get();
    return nullptr;
}

CPhysicsWorld* Physics_CurrentWorld() {
    return Physics_WorldOf(Room_Current());
}

CPhysicsWorld* Physics_CreateWorld(CRoomData* room, float scale, int32_t roomSpeed) {
    Physics_DestroyWorld(room);
    Worlds().push_back(std::make_unique<CPhysicsWorld>(room, ++g_lastWorldId, scale, roomSpeed));
    // The table holds owning pointers, so this address stays valid when the vector grows or other
    // worlds are erased.
    return Worlds().back().get();
}

namespace {

template <typename Owned>
void DestroyWorldWhere(Owned&& owned) {
    auto& worlds = Worlds();
    for (auto at = worlds.begin(); at != worlds.end(); ++at)
        if (owned(**at)) {
            // Out of the table before it goes, so nothing finds it half destroyed.
            std::unique_ptr<CPhysicsWorld> going = std::move(*at);
            worlds.erase(at);
            return;
        }
}

}  // namespace

void Physics_DestroyWorld(const CRoomData* room) {
    if (!room) return;
    DestroyWorldWhere([room](const CPhysicsWorld& world) { return world.room == room; });
}

void Physics_ForgetDefinitionWorld(const SRoomRecord* definition) {
    // Worlds of rooms have a null definition, so without this check a null argument would destroy
    // one of them.
    if (!definition) return;
    DestroyWorldWhere(
        [definition](const CPhysicsWorld& world) { return world.definition == definition; });
}

CPhysicsWorld* Physics_WorldOfDefinition(const SRoomRecord* definition) {
    if (!definition) return nullptr;
    for (const auto& world : Worlds())
        if (world->definition == definition) return world.get();
    return nullptr;
}

void Physics_DefineWorld(const SRoomRecord* definition) {
    // Done before the flag is tested, so a definition whose physics flag is now off loses the
    // world it had.
    Physics_ForgetDefinitionWorld(definition);
    if (!definition || !definition->physicsWorld) return;
    auto world = std::make_unique<CPhysicsWorld>(nullptr, ++g_lastWorldId,
                                                 definition->pixelsToMetres, definition->speed);
    world->definition = definition;
    world->SetGravity(static_cast<float>(definition->gravityX),
                      static_cast<float>(definition->gravityY));
    Worlds().push_back(std::move(world));
}

void Physics_CopyDefinitionWorld(const SRoomRecord* target, const SRoomRecord* source) {
    // Copying a definition onto itself would destroy the source world before it could be read.
    if (target == source) return;
    Physics_ForgetDefinitionWorld(target);
    const CPhysicsWorld* from = Physics_WorldOfDefinition(source);
    if (!target || !from) return;
    auto world = std::make_unique<CPhysicsWorld>(nullptr, ++g_lastWorldId, *from);
    world->definition = target;
    Worlds().push_back(std::move(world));
}

CPhysicsWorld* Physics_CopyWorld(CRoomData* room, const SRoomRecord* definition) {
    // The room's old world goes even when the definition has none to copy and the result is null.
    Physics_DestroyWorld(room);
    const CPhysicsWorld* from = Physics_WorldOfDefinition(definition);
    if (!room || !from) return nullptr;
    Worlds().push_back(std::make_unique<CPhysicsWorld>(room, ++g_lastWorldId, *from));
    return Worlds().back().get();
}

bool Physics_WorldAlive(uint32_t id) {
    for (const auto& world : Worlds())
        if (world->id == id) return true;
    return false;
}
