// The physics particles of a world, a layer of our own beside the rigid bodies: particle
// storage in parallel buffers addressed by index, groups holding contiguous runs of them,
// and a step with gravity, pair repulsion and damping, and collision against the fixtures.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint32_t kParticleZombie = 1u << 1;  // removed at the next step
inline constexpr uint32_t kParticleWall = 1u << 2;    // does not move

struct SParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// What a group is made from: the pending definition the group builtins fill.
struct SParticleGroupDef {
    uint32_t flags = 0, groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    SParticleColour colour;
    float strength = 1.0f;
    std::unique_ptr<b2Shape> shape;
    bool destroyAutomatically = true;
    int32_t userData = 0;
};

struct SParticleGroup {
    int32_t id = 0;
    int32_t first = 0, count = 0;  // a run of the buffers
    uint32_t groupFlags = 0;
    b2Transform transform;
    float strength = 1.0f;
    bool destroyAutomatically = true;
    int32_t userData = 0;
};

class CPhysicsParticles {
public:
    // The particle's index, -1 when the maximum count is reached.
    int32_t Create(uint32_t flags, b2Vec2 position, b2Vec2 velocity, SParticleColour colour,
                   int32_t userData);
    // Marks the particle for removal at the next step; an index outside the buffers is ignored.
    void Destroy(int32_t index);
    // Marks every particle inside the shape placed by the transform; answers how many.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& transform);

    // The group's id; the particles fill the shape on a grid of 3/4 of the diameter.
    int32_t CreateGroup(const SParticleGroupDef& def);
    SParticleGroup* Group(int32_t id);
    // B's particles join A's run and B goes.
    void JoinGroups(int32_t a, int32_t b);
    // The group's particles are marked for removal; the group stays until they are gone.
    void DestroyGroupParticles(int32_t id);

    float ParticleMass() const;
    float GroupMass(const SParticleGroup& group) const;
    float GroupInertia(const SParticleGroup& group) const;
    b2Vec2 GroupCentre(const SParticleGroup& group) const;
    b2Vec2 GroupLinearVelocity(const SParticleGroup& group) const;
    float GroupAngularVelocity(const SParticleGroup& group) const;

    // One step of dt seconds in the world's gravity against its fixtures.
    void Step(b2World& world, float dt);

    int32_t Count() const { return static_cast<int32_t>(flags.size()); }
    void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : radius_; }
    float Radius() const { return radius_; }

    std::vector<uint32_t> flags;
    std::vector<b2Vec2> positions;
    std::vector<b2Vec2> velocities;
    std::vector<SParticleColour> colours;
    std::vector<int32_t> userData;
    int32_t maxCount = 0;  // 0: no limit
    float density = 1.0f;
    float damping = 1.0f;
    float gravityScale = 1.0f;

private:
    void RemoveZombies();
    void Reorder(const std::vector<int32_t>& order);
    void SolvePairs(float dt);
    void SolveFixtures(b2World& world, float dt);

    std::vector<SParticleGroup> groups_;
    int32_t lastGroupId_ = 0;
    float radius_ = 1.0f;
};
