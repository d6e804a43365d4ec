// Collision tests and the placing queries over the current room.
#include "engine/room/collision.h"

#include <algorithm>
#include <cmath>

#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"

namespace {
ICollisionMasks* g_masks = nullptr;

constexpr int32_t kFirstInstanceId = 100000;

bool Live(const CObjectInstance* instance) {
    return !instance->markedDestroyed && !instance->deactivated;
}

// The mask sprite's facts: the mask index, else the sprite index.
bool MaskFacts(const CObjectInstance* instance, SSpriteFacts* facts) {
    const int32_t mask = instance->maskIndex >= 0 ? instance->maskIndex : instance->spriteIndex;
    return Instance_SpriteFacts(mask, facts);
}

// The first live instance of the target passing the test, noone when none.
template <class Test>
int32_t FindFirst(int32_t target, const CObjectInstance* skip, Test&& test) {
    if (target == kTargetAll) {
        SRoomInstanceLists* room = Room_CurrentInstanceLists();
        if (!room) return kTargetNoone;
        for (CObjectInstance* at = room->active.first; at; at = at->next)
            if (at != skip && Live(at) && test(at)) return at->id;
        return kTargetNoone;
    }
    if (target >= kFirstInstanceId) {
        CObjectInstance* found = Instance_Lookup(target);
        return found && found != skip && Live(found) && test(found) ? found->id : kTargetNoone;
    }
    CObjectType* object = Object_Lookup(target);
    if (!object) return kTargetNoone;
    for (auto* node = object->familyInstances.first; node; node = node->next)
        if (node->value != skip && Live(node->value) && test(node->value)) return node->value->id;
    return kTargetNoone;
}

// Self moved to a place for the test and back afterwards.
template <class Test>
auto AtPlace(CObjectInstance* self, float x, float y, Test&& test) {
    const float savedX = self->x, savedY = self->y;
    self->SetPosition(x, y);
    auto result = test();
    self->SetPosition(savedX, savedY);
    return result;
}

bool PlaceClear(CObjectInstance* self, double x, double y, bool solidOnly) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return true;
    return AtPlace(self, static_cast<float>(x), static_cast<float>(y), [&] {
        for (CObjectInstance* at = room->active.first; at; at = at->next) {
            if (solidOnly && !at->solid) continue;
            if (Collision_Instances(self, at, true)) return false;
        }
        return true;
    });
}
}  // namespace

ICollisionMasks* Collision_SetMasks(ICollisionMasks* masks) {
    ICollisionMasks* previous = g_masks;
    g_masks = masks;
    return previous;
}

bool Collision_Point(CObjectInstance* instance, double px, double py, bool precise) {
    instance->RefreshBoundingBox();
    // Right + 1 and bottom + 1 are the exclusive ends.
    if (px >= static_cast<float>(instance->bboxRight + 1) ||
        px < static_cast<float>(instance->bboxLeft) ||
        py >= static_cast<float>(instance->bboxBottom + 1) ||
        py < static_cast<float>(instance->bboxTop) || instance->markedDestroyed)
        return false;
    SSpriteFacts facts;
    if (!MaskFacts(instance, &facts)) return false;
    if (!precise || !facts.precise || !g_masks) return true;
    return g_masks->Point(*instance, static_cast<int32_t>(std::floor(px)),
                          static_cast<int32_t>(std::floor(py)));
}

bool Collision_Instances(CObjectInstance* a, CObjectInstance* b, bool precise) {
    if (a == b || a->markedDestroyed || b->markedDestroyed) return false;
    a->RefreshBoundingBox();
    b->RefreshBoundingBox();
    if (!(b->bboxLeft < a->bboxRight + 1 && a->bboxLeft < b->bboxRight + 1 &&
          b->bboxTop < a->bboxBottom + 1 && a->bboxTop < b->bboxBottom + 1))
        return false;
    SSpriteFacts factsA, factsB;
    if (!MaskFacts(a, &factsA) || !MaskFacts(b, &factsB)) return false;
    if (!precise || (!factsA.precise && !factsB.precise) || !g_masks) return true;
    return g_masks->Instances(*a, *b);
}

int32_t Instance_Place(CObjectInstance* self, double x, double y, int32_t target) {
    return AtPlace(self, static_cast<float>(std::floor(x)), static_cast<float>(std::floor(y)), [&] {
        return FindFirst(target, self, [&](CObjectInstance* candidate) {
            return Collision_Instances(self, candidate, true);
        });
    });
}

bool Place_Meeting(CObjectInstance* self, CObjectInstance* other, double x, double y,
                   int32_t target) {
    if (target == kTargetSelf) target = self->id;
    if (target == kTargetOther) target = other ? other->id : kTargetNoone;
    return Instance_Place(self, x, y, target) != kTargetNoone;
}

bool Place_Empty(CObjectInstance* self, double x, double y) {
    return PlaceClear(self, x, y, false);
}

bool Place_Free(CObjectInstance* self, double x, double y) {
    return PlaceClear(self, x, y, true);
}

void Move_Contact(CObjectInstance* self, double direction, double maximum, bool solidOnly) {
    const float r = static_cast<float>(direction * M_PI / 180.0);
    const float dx = std::cos(r), dy = -std::sin(r);
    // A huge maximum is held to the int range rather than cast out of it.
    const int steps =
        maximum <= 0 ? 1000 : static_cast<int>(std::nearbyint(std::min(maximum, 2147483647.0)));
    if (!PlaceClear(self, self->x, self->y, solidOnly)) return;
    for (int i = 0; i < steps; ++i) {
        const float nx = self->x + dx, ny = self->y + dy;
        if (!PlaceClear(self, nx, ny, solidOnly)) break;
        self->SetPosition(nx, ny);
    }
}
