// Physics particle storage, groups and the particle step.
#include "engine/physics/physics_particles.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/physics_shape_distance.h"

namespace {

// Particles live at one shared index across several parallel buffers, and a group is a first index
// and a count into them, so whatever moves particles must also move the groups' runs. Creation
// appends at the end, which keeps a new group's run contiguous. Destruction only sets a mark, so
// indices hold until the next Step compacts the buffers. Step then changes velocities in turn by
// gravity, pairs, fixtures and rigid groups, and moves positions by the result.
constexpr float kStride = 0.75f;     // of the diameter, between grid-filled particles
constexpr float kRepulsion = 0.05f;  // share of the overlap undone per step
// Tested against groupFlags only. The particle flag for zombies uses the same bit, so the two flag
// words must not be mixed.
constexpr uint32_t kGroupFlagRigid = 1u << 1;

}  // namespace

int32_t CPhysicsParticles::Create(uint32_t particleFlags, b2Vec2 position, b2Vec2 velocity,
                                  SParticleColour colour, int32_t data) {
    // Marked particles still count here until the next step removes them, so destroying one does
    // not make room at once.
    if (maxCount > 0 && Count() >= maxCount) return -1;
    // All five buffers grow together; a push left out would shift every later particle's data
    // against its index.
    flags.push_back(particleFlags);
    positions.push_back(position);
    velocities.push_back(velocity);
    colours.push_back(colour);
    userData.push_back(data);
    return Count() - 1;
}

void CPhysicsParticles::Destroy(int32_t index) {
    if (index >= 0 && index < Count()) flags[static_cast<size_t>(index)] |= kParticleZombie;
}

// The test uses the particle's centre, not its radius. Edges and chains contain no point in Box2D,
// so they mark nothing.
int32_t CPhysicsParticles::DestroyInShape(const b2Shape& shape, const b2Transform& transform) {
    int32_t destroyed = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        // Particles already marked are passed over, so the answer counts only the newly marked
        // ones.
        if ((flags[at] & kParticleZombie) == 0 && shape.TestPoint(transform, positions[at])) {
            flags[at] |= kParticleZombie;
            ++destroyed;
        }
    }
    return destroyed;
}

int32_t CPhysicsParticles::CreateGroup(const SParticleGroupDef& def) {
    SParticleGroup group;
    // Ids start at 1 and are not reused, so an old id finds nothing after its group has gone.
    group.id = ++lastGroupId_;
    group.first = Count();
    group.groupFlags = def.groupFlags;
    group.transform.Set(def.position, def.angle);
    group.strength = def.strength;
    group.destroyAutomatically = def.destroyAutomatically;
    group.userData = def.userData;
    if (def.shape) {
        // With a radius of 1 the stride is 1.5, so neighbours on the grid start out overlapping by
        // 0.5.
        const float stride = kStride * 2.0f * radius_;
        b2Transform identity;
        identity.SetIdentity();
        for (int32_t child = 0; child < def.shape->GetChildCount(); ++child) {
            b2AABB box;
            def.shape->ComputeAABB(&box, identity, child);
            // Rounding down to a multiple of the stride ties the grid to the shape's origin, not
            // to its box. A box from -2 to 2 with a stride of 1.5 tries -3, -1.5, 0 and 1.5.
            for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y;
                 y += stride)
                for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x;
                     x += stride) {
                    const b2Vec2 local(x, y);
                    // The box is larger than most shapes, so each grid point is tested in the
                    // shape's own frame before it is placed.
                    if (!def.shape->TestPoint(identity, local)) continue;
                    const b2Vec2 at = b2Mul(group.transform, local);
                    // The spin adds a velocity at right angles to the offset from the group's
                    // position: an angular velocity of 2 at offset (1, 0) adds (0, 2).
                    const b2Vec2 velocity =
                        def.linearVelocity + b2Cross(def.angularVelocity, at - def.position);
                    // At the maximum count the group keeps the particles that fitted. The break
                    // leaves one row only; later rows meet the same limit.
                    if (Create(def.flags, at, velocity, def.colour, def.userData) < 0) break;
                }
        }
    }
    // Counted from what was really created, so it is 0 without a shape, and the group still gets
    // its id.
    group.count = Count() - group.first;
    groups_.push_back(group);
    return group.id;
}

// The pointer leads into groups_, so it must not be kept across calls that add or erase groups:
// CreateGroup, JoinGroups or Step.
SParticleGroup* CPhysicsParticles::Group(int32_t id) {
    for (SParticleGroup& group : groups_)
        if (group.id == id) return &group;
    return nullptr;
}

// Slot i receives the particle that was at order[i], and the buffers shrink to the length of
// order. Order {0, 2, 4} turns a, b, c, d, e into a, c, e. The groups are not touched, so the
// caller must remap their runs.
void CPhysicsParticles::Reorder(const std::vector<int32_t>& order) {
    auto permute = [&](auto& buffer) {
        // The copy is needed because a slot may be overwritten before its old value has been read.
        auto copy = buffer;
        for (size_t i = 0; i < order.size(); ++i)
            buffer[i] = copy[static_cast<size_t>(order[i])];
        buffer.resize(order.size());
    };
    permute(flags);
    permute(positions);
    permute(velocities);
    permute(colours);
    permute(userData);
}

// Builds a new particle order, applies it, then moves the groups' first indices through the
// inverse map. With A at 0-1, C at 2-3 and B at 4-5 the order is 0, 1, 4, 5, 2, 3: A becomes 0-3
// and C starts at 4.
void CPhysicsParticles::JoinGroups(int32_t a, int32_t b) {
    SParticleGroup* groupA = Group(a);
    SParticleGroup* groupB = Group(b);
    if (!groupA || !groupB || a == b) return;
    // B's run moves to follow A's; every other particle keeps its order.
    const int32_t endA = groupA->first + groupA->count;
    const int32_t firstB = groupB->first, endB = groupB->first + groupB->count;
    std::vector<int32_t> order;
    order.reserve(flags.size());
    bool inserted = false;
    auto insertB = [&] {
        for (int32_t j = firstB; j < endB; ++j)
            order.push_back(j);
        inserted = true;
    };
    for (int32_t i = 0; i < Count(); ++i) {
        // This must come before the skip below: when B already follows A, endA equals firstB, and
        // the skip would pass over the insertion point.
        if (i == endA && !inserted) insertB();
        if (i >= firstB && i < endB) continue;
        order.push_back(i);
    }
    // Reached when A's run ends at the end of the buffers, an index the loop never gets to.
    if (!inserted) insertB();
    Reorder(order);
    // The inverse of order: where[old index] is the new index.
    std::vector<int32_t> where(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        where[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
    const int32_t countB = groupB->count;
    const uint32_t flagsB = groupB->groupFlags;
    // A can itself move, when B lay before it. If A was empty, the joined run starts where B's
    // first particle went.
    const int32_t startA = groupA->count > 0
                               ? where[static_cast<size_t>(groupA->first)]
                               : (countB > 0 ? where[static_cast<size_t>(firstB)] : groupA->first);
    for (SParticleGroup& group : groups_)
        if (group.count > 0 && group.id != a && group.id != b)
            group.first = where[static_cast<size_t>(group.first)];
    groupA->first = startA;
    groupA->count += countB;
    // The joined group is rigid if either was. B's strength, user data and transform are dropped
    // with it.
    groupA->groupFlags |= flagsB;
    // Erasing shifts the elements of groups_, so groupA and groupB may not be used after this.
    std::erase_if(groups_, [&](const SParticleGroup& g) { return g.id == b; });
}

void CPhysicsParticles::DestroyGroupParticles(int32_t id) {
    SParticleGroup* group = Group(id);
    if (!group) return;
    for (int32_t i = group->first; i < group->first + group->count; ++i)
        flags[static_cast<size_t>(i)] |= kParticleZombie;
}

void CPhysicsParticles::RemoveZombies() {
    std::vector<int32_t> order;
    order.reserve(flags.size());
    // -1 stands for a removed particle. With 1 and 3 of five marked this becomes 0, -1, 1, -1, 2,
    // and a run of 1-3 shrinks to one particle at 1.
    std::vector<int32_t> newIndex(flags.size(), -1);
    for (int32_t i = 0; i < Count(); ++i)
        if ((flags[static_cast<size_t>(i)] & kParticleZombie) == 0) {
            newIndex[static_cast<size_t>(i)] = static_cast<int32_t>(order.size());
            order.push_back(i);
        }
    // With nothing marked the groups are left alone too, including empty ones.
    if (order.size() == flags.size()) return;
    for (SParticleGroup& group : groups_) {
        int32_t first = -1, kept = 0;
        for (int32_t i = group.first; i < group.first + group.count; ++i) {
            const int32_t to = newIndex[static_cast<size_t>(i)];
            if (to < 0) continue;
            if (first < 0) first = to;
            ++kept;
        }
        // A group with no survivors gets the end of the compacted buffers, so its empty run stays
        // within range.
        group.first = first < 0 ? static_cast<int32_t>(order.size()) : first;
        group.count = kept;
    }
    Reorder(order);
    // Emptied groups without destroyAutomatically stay and can still be found by id.
    std::erase_if(groups_, [](const SParticleGroup& group) {
        return group.count == 0 && group.destroyAutomatically;
    });
}

// The mass of one grid cell at the given density: radius 1 and density 1 give 1.5 * 1.5 = 2.25.
float CPhysicsParticles::ParticleMass() const {
    const float stride = kStride * 2.0f * radius_;
    return density * stride * stride;
}

float CPhysicsParticles::GroupMass(const SParticleGroup& group) const {
    return ParticleMass() * static_cast<float>(group.count);
}

b2Vec2 CPhysicsParticles::GroupCentre(const SParticleGroup& group) const {
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t i = group.first; i < group.first + group.count; ++i)
        sum += positions[static_cast<size_t>(i)];
    // All particles weigh the same, so the plain mean is the centre of mass. An empty group
    // answers the zero vector.
    return group.count > 0 ? (1.0f / static_cast<float>(group.count)) * sum : sum;
}

b2Vec2 CPhysicsParticles::GroupLinearVelocity(const SParticleGroup& group) const {
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t i = group.first; i < group.first + group.count; ++i)
        sum += velocities[static_cast<size_t>(i)];
    return group.count > 0 ? (1.0f / static_cast<float>(group.count)) * sum : sum;
}

// Sums point masses about the group's centre, so a group of one particle has no inertia.
float CPhysicsParticles::GroupInertia(const SParticleGroup& group) const {
    const b2Vec2 centre = GroupCentre(group);
    float sum = 0.0f;
    for (int32_t i = group.first; i < group.first + group.count; ++i)
        sum += (positions[static_cast<size_t>(i)] - centre).LengthSquared();
    return ParticleMass() * sum;
}

float CPhysicsParticles::GroupAngularVelocity(const SParticleGroup& group) const {
    const float inertia = GroupInertia(group);
    // Covers empty groups, single particles and particles all in one spot, where the division
    // below would be by zero.
    if (inertia <= 0.0f) return 0.0f;
    const b2Vec2 centre = GroupCentre(group), velocity = GroupLinearVelocity(group);
    float sum = 0.0f;
    for (int32_t i = group.first; i < group.first + group.count; ++i)
        sum += b2Cross(positions[static_cast<size_t>(i)] - centre,
                       velocities[static_cast<size_t>(i)] - velocity);
    // Angular momentum over inertia. Particles at (1, 0) and (-1, 0) moving at (0, 2) and (0, -2)
    // give 4 / 2 = 2 radians per second.
    return ParticleMass() * sum / inertia;
}

void CPhysicsParticles::SolvePairs(float dt) {
    const float diameter = 2.0f * radius_;
    if (dt <= 0.0f) return;
    // A grid of diameter-sized cells: only particles of neighbouring cells can touch.
    std::unordered_map<int64_t, std::vector<int32_t>> cells;
    auto key = [&](int64_t cx, int64_t cy) { return cx * 73856093LL ^ cy * 19349663LL; };
    // Floor, not truncation, keeps the cells around zero the same width: with a diameter of 2, -1
    // falls in cell -1 and 1 in cell 0.
    auto cell = [&](float v) { return static_cast<int64_t>(std::floor(v / diameter)); };
    for (int32_t i = 0; i < Count(); ++i) {
        const b2Vec2& p = positions[static_cast<size_t>(i)];
        cells[key(cell(p.x), cell(p.y))].push_back(i);
    }
    for (int32_t i = 0; i < Count(); ++i) {
        const auto a = static_cast<size_t>(i);
        const int64_t cx = cell(positions[a].x), cy = cell(positions[a].y);
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                auto found = cells.find(key(cx + dx, cy + dy));
                if (found == cells.end()) continue;
                for (int32_t j : found->second) {
                    // Each pair is handled from its lower index, which also leaves out the
                    // particle itself.
                    if (j <= i) continue;
                    const auto b = static_cast<size_t>(j);
                    const b2Vec2 d = positions[b] - positions[a];
                    const float distance = d.Length();
                    // Particles in the same spot have no direction to be pushed in, so they are
                    // left as they are.
                    if (distance >= diameter || distance <= b2_epsilon) continue;
                    const b2Vec2 n = (1.0f / distance) * d;
                    const float weight = 1.0f - distance / diameter;
                    // Apart by a share of the overlap, and the closing speed damped.
                    b2Vec2 push = (kRepulsion * weight * diameter / dt) * n;
                    // Negative while the two approach. With damping at 1 or more, a closing speed
                    // of 4 is cut to 2, before the repulsion is added.
                    const float closing = b2Dot(velocities[b] - velocities[a], n);
                    if (closing < 0.0f) push += (-0.5f * std::min(damping, 1.0f) * closing) * n;
                    const bool wallA = (flags[a] & kParticleWall) != 0;
                    const bool wallB = (flags[b] & kParticleWall) != 0;
                    // Each side takes half the push, or all of it against a wall. For radius 1 and
                    // distance 1.5 the push is 0.025 / dt, so the step parts them by 0.025, 5% of
                    // the overlap of 0.5.
                    if (!wallA) velocities[a] -= (wallB ? 2.0f : 1.0f) * 0.5f * push;
                    if (!wallB) velocities[b] += (wallA ? 2.0f : 1.0f) * 0.5f * push;
                }
            }
    }
}

void CPhysicsParticles::SolveFixtures(b2World& world, float dt) {
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            // Sensors detect overlap without blocking, so particles pass through them.
            if (!fixture->IsSensor()) found.push_back(fixture);
            // True tells the query to go on to the next fixture.
            return true;
        }
    } query;
    for (int32_t i = 0; i < Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (flags[at] & kParticleWall) continue;
        b2Vec2& p = positions[at];
        b2Vec2& v = velocities[at];
        const b2Vec2 next = p + dt * v;
        b2AABB box;
        // The box covers the particle at both ends of its move. It only gathers candidates; the
        // distance below decides.
        box.lowerBound = b2Min(p, next) - b2Vec2(radius_, radius_);
        box.upperBound = b2Max(p, next) + b2Vec2(radius_, radius_);
        query.found.clear();
        world.QueryAABB(&query, box);
        for (b2Fixture* fixture : query.found) {
            const b2Transform& xf = fixture->GetBody()->GetTransform();
            for (int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                SShapeDistance near;
                if (!Physics_ShapeDistance(*fixture->GetShape(), child, xf, next, &near)) continue;
                // The distance is from the particle's centre, so contact begins at one radius. At
                // radius 1 and distance 0.4 the particle is pushed out by 0.6.
                if (near.distance >= radius_) continue;
                // Out of the shape along its normal, and no speed into it.
                p += (radius_ - near.distance) * near.normal;
                const float into = b2Dot(v, near.normal);
                // Only the part of the velocity into the surface goes, so the particle can still
                // slide along it.
                if (into < 0.0f) v -= into * near.normal;
            }
        }
    }
}

void CPhysicsParticles::Step(b2World& world, float dt) {
    // Comes before the check of dt, so even a step of zero length removes marked particles.
    RemoveZombies();
    if (Count() == 0 || dt <= 0.0f) return;
    const b2Vec2 gravity = gravityScale * world.GetGravity();
    for (int32_t i = 0; i < Count(); ++i)
        if ((flags[static_cast<size_t>(i)] & kParticleWall) == 0)
            velocities[static_cast<size_t>(i)] += dt * gravity;
    // Pairs come before fixtures, so that speed into a fixture gained from a neighbour's push is
    // taken out in the same step.
    SolvePairs(dt);
    SolveFixtures(world, dt);
    for (SParticleGroup& group : groups_)
        if (group.groupFlags & kGroupFlagRigid) {
            // A rigid group moves as one body: every particle takes the group's motion.
            const b2Vec2 velocity = GroupLinearVelocity(group);
            for (int32_t i = group.first; i < group.first + group.count; ++i)
                velocities[static_cast<size_t>(i)] = velocity;
        }
    // Positions move last, with the velocities that all the passes above have settled.
    for (int32_t i = 0; i < Count(); ++i) {
        const auto at = static_cast<size_t>(i);
        if ((flags[at] & kParticleWall) == 0) positions[at] += dt * velocities[at];
    }
}
