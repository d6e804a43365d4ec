// CObjectInstance: construction, object membership, release, copying, and the setters
// whose side effects other code relies on.
#include "engine/object/object_instance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/object/draw_instance.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/join_stamps.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/object/slot_blocks.h"
#include "engine/variable/variable_list.h"

namespace {
// The slot count for instances built from now on; a living instance keeps the count it was built
// with in slotCount. At 0, new instances get a CVariableList instead of a slot block.
int32_t g_slotCount = 0;
// Spare slot blocks made ready when a game loads: more than the instances of the largest
// generated level.
constexpr size_t kWarmSlotBlocks = 1536;
// The last stamp handed out. It starts at 0, so the first join gets 1, and single joins and
// batches draw from this same counter.
uint64_t g_joinCounter = 0;
// Only ever grows, so two equal readings mean that no node was dropped between them.
uint64_t g_nodesDropped = 0;

// The members of these three hook tables are tested for null before each call in the code below,
// so an instance works with none of them installed.
SInstanceIndexHooks g_indexHooks;
SInstancePhysicsHooks g_physicsHooks;
SInstanceSkeletonHooks g_skeletonHooks;
// Goes true when the first skeleton is made or copied and is not cleared when skeletons are
// released: it tells that there has been one, not that one exists now.
bool g_anySkeletons = false;
}  // namespace

// Hands out the table itself by reference, so whoever installs the hooks writes straight into it.
SInstanceSkeletonHooks& Instance_SkeletonHooks() {
    return g_skeletonHooks;
}

SInstanceIndexHooks& Instance_IndexHooks() {
    return g_indexHooks;
}
bool Instance_AnySkeletons() {
    return g_anySkeletons;
}
SInstancePhysicsHooks& Instance_PhysicsHooks() {
    return g_physicsHooks;
}

// Writes value_ directly, because assigning true to the flag calls this method and would recurse
// without end. The hook is told on every call, even when the box was dirty already.
void CObjectInstance::MarkBoxDirty() {
    bboxDirty.value_ = true;
    if (g_indexHooks.boxChanged) g_indexHooks.boxChanged(this);
}

// Assigning true goes through the owner so that the index hears of it, which makes `bboxDirty =
// true` the same as MarkBoxDirty(). Assigning false only clears the flag and tells nobody.
CBoxDirtyFlag& CBoxDirtyFlag::operator=(bool value) {
    if (value)
        owner_->MarkBoxDirty();
    else
        value_ = false;
    return *this;
}

void Instance_SetSlotCount(int32_t count) {
    count = std::max(count, 0);
    g_slotCount = count;
    // The game is loading: the pages of a large level's instances are made ready here, where
    // a wait costs no frame.
    SlotBlocks_Warm(count, kWarmSlotBlocks);
}
int32_t Instance_SlotCount() {
    return g_slotCount;
}

// The object comes first, so the box marks made while taking its fields happen before the position
// and id are set. The mark at the end tells the index again once they are in place.
CObjectInstance::CObjectInstance(float startX, float startY, int32_t instanceId,
                                 int32_t requestedObject, bool join)
    : creationStamp(CreationStamp_Current()) {
    std::fill(std::begin(alarm), std::end(alarm), -1);
    SetObjectIndex(requestedObject, join);
    x = xstart = xprevious = startX;
    y = ystart = yprevious = startY;
    id = instanceId;
    if (g_slotCount > 0) {
        // A zero-filled block: every slot starts as the real 0.
        slots = SlotBlocks_Take(g_slotCount);
        // Kept per instance because the global count may change later, and ReleaseVariables must
        // walk the block and give it back by the count it was taken with.
        slotCount = g_slotCount;
    } else {
        variables = new CVariableList;
    }
    MarkBoxDirty();
}

// The deleted hook runs first, while the instance is still in its object's lists and holds its
// variables and body. Free then takes these apart.
CObjectInstance::~CObjectInstance() {
    if (g_indexHooks.deleted) g_indexHooks.deleted(this);
    Run_ForgetInstance(this);
    if (Instance_DrawInstance() == this) Instance_SetDrawInstance(nullptr);
    Free();
}

void CObjectInstance::TakeObjectFields(const CObjectType* from) {
    maskIndex = from->maskIndex;
    depth = static_cast<float>(from->depth);
    solid = (from->flags & kObjectFlagSolid) != 0;
    visible = (from->flags & kObjectFlagVisible) != 0;
    persistent = (from->flags & kObjectFlagPersistent) != 0;
    SetSpriteIndex(from->spriteIndex);
    MarkBoxDirty();
}

// Covers two states: listed, where the object removes the instance, and unlisted but still holding
// a node that a batch left with it. The pointers are cleared last, so a second call finds nothing
// to do.
void CObjectInstance::LeaveObjectLists() {
    if (listedIn_) {
        JoinStamps_NoteLeftAlone(joinStamp_);
        listedIn_->RemoveInstance(this);
    } else if (objectNode_) {
        JoinStamps_NoteNodeDropped();
    }
    listedIn_ = nullptr;
    objectNode_ = nullptr;
}

// Leaving first keeps an instance from being listed twice. A null target therefore means only
// leaving, and joining the same object again still takes a new stamp.
void CObjectInstance::JoinObjectLists(CObjectType* target) {
    LeaveObjectLists();
    if (!target) return;
    objectNode_ = target->AddInstance(this);
    listedIn_ = target;
    joinStamp_ = TakeJoinStamp();
}

uint64_t CObjectInstance::TakeJoinStamp() {
    return ++g_joinCounter;
}

void JoinStamps_NoteNodeDropped() {
    ++g_nodesDropped;
}

uint64_t JoinStamps_NodesDropped() {
    return g_nodesDropped;
}

// With the counter at 10, a count of 3 returns 11 and reserves 11, 12 and 13; the next single join
// gets 14. A count of 0 reserves nothing, so the stamp returned goes to the next join as well.
uint64_t JoinStamps_Take(size_t count) {
    const uint64_t first = g_joinCounter + 1;
    g_joinCounter += count;
    return first;
}

// Only compares the pointer and never calls into the deleted object. The fields are tested one by
// one because during a pending change they differ: listedIn_ and changingFrom may name the old
// object while `object` already names the new one.
void CObjectInstance::ForgetObject(const CObjectType* deleted) {
    if (listedIn_ == deleted) {
        listedIn_ = nullptr;
        objectNode_ = nullptr;
    }
    if (object == deleted) object = nullptr;
    if (changingFrom == deleted) changingFrom = nullptr;
}

void CObjectInstance::SetObjectIndex(int32_t requested, bool join) {
    // Only -1 is turned into object 0 here; ChangeObject stores its index unchanged.
    objectIndex = requested == -1 ? 0 : requested;
    LeaveObjectLists();
    object = Object_Lookup(objectIndex);
    // With no such object the instance has left its old lists, keeps the requested index and takes
    // no fields.
    if (!object) return;
    if (join) JoinObjectLists(object);
    TakeObjectFields(object);
}

void CObjectInstance::ReleaseVariables() {
    delete variables;
    variables = nullptr;
    // Only the regions written can hold anything: there heavy payloads are released and each
    // slot that is not all zero bytes is cleared, since the block serves a later instance.
    const auto clear = [&](int32_t begin, int32_t end) {
        for (int32_t i = begin; i < end; ++i) {
            VMValue& slot = slots[i];
            if (VMValue_IsHeavy(slot.kind)) VMValue_ReleasePayload(&slot);
            // The slot is read as two 64-bit words, so one test shows whether any byte is set. A
            // slot already zero is not written, and a real 0 needs no clearing because its bytes
            // are all zero.
            uint64_t words[2];
            std::memcpy(words, &slot, sizeof words);
            if ((words[0] | words[1]) != 0) std::memset(&slot, 0, sizeof slot);
        }
    };
    // Each set bit of slotsWritten stands for a region; `regions &= regions - 1` drops the lowest
    // one. For 0b1010 region 1 is cleared, then region 3, and the loop ends. Without a block the
    // mask starts at 0 and nothing is visited.
    for (uint64_t regions = slots ? slotsWritten : 0; regions != 0; regions &= regions - 1)
        SlotRegionRanges(__builtin_ctzll(regions), slotCount, clear);
#ifndef NDEBUG
    // A write that bypassed the marks would leave its value to the block's next instance.
    // One OR over the block, which the compiler vectorises: a check per slot was a tenth of a
    // generated level's teardown in the checked builds.
    if (slots) {
        uint64_t any = 0;
        for (int32_t i = 0; i < slotCount; ++i) {
            uint64_t words[2];
            std::memcpy(words, &slots[i], sizeof words);
            any |= words[0] | words[1];
        }
        assert(any == 0 && "a slot was written without marking its region");
    }
#endif
    SlotBlocks_Give(slots, slotCount);
    // Reset so that another release finds nothing: Free may run before the destructor, which calls
    // it again.
    slots = nullptr;
    slotCount = 0;
    slotsWritten = 0;
}

void CObjectInstance::ReleaseSkeleton() {
    if (skeleton && g_skeletonHooks.release) g_skeletonHooks.release(skeleton);
    skeleton = nullptr;
}

// Made on first request and kept. When the hook gives null, the next call asks it again.
CSkeletonAnimationState* CObjectInstance::GetSkeletonAnimation() {
    if (!skeleton && g_skeletonHooks.make) skeleton = g_skeletonHooks.make(spriteIndex);
    g_anySkeletons = g_anySkeletons || skeleton != nullptr;
    return skeleton;
}

void CObjectInstance::Free() {
    // The hook is told while physicsBody still holds its value, and zeroing it afterwards keeps a
    // second Free from reporting the same body again.
    if (physicsBody && g_physicsHooks.released) g_physicsHooks.released(this);
    physicsBody = 0;
    LeaveObjectLists();
    ReleaseVariables();
    ReleaseSkeleton();
    // A released instance must not be applied later by a pending list.
    Run_ObjectChanges().Remove(this);
    Run_DepthChanges().Remove(this);
    Run_ActivationChanges().Remove(this);
}

// Copies the id too, so both instances carry the same one until the caller changes it. The physics
// body, creation stamp, room list and changingFrom are not copied. Lists are left first, since
// `object` is about to be overwritten, and without `join` the copy stays unlisted.
void CObjectInstance::CopyFrom(const CObjectInstance& source, bool join) {
    LeaveObjectLists();
    id = source.id;
    spriteIndex = source.spriteIndex;
    imageIndex = source.imageIndex;
    imageSpeed = source.imageSpeed;
    imageXScale = source.imageXScale;
    imageYScale = source.imageYScale;
    imageAngle = source.imageAngle;
    imageAlpha = source.imageAlpha;
    imageBlend = source.imageBlend;
    maskIndex = source.maskIndex;
    depth = source.depth;
    preciseMask = source.preciseMask;
    x = source.x;
    y = source.y;
    xstart = source.xstart;
    ystart = source.ystart;
    xprevious = source.xprevious;
    yprevious = source.yprevious;
    direction = source.direction;
    speed = source.speed;
    friction = source.friction;
    gravityDirection = source.gravityDirection;
    gravity = source.gravity;
    hspeed = source.hspeed;
    vspeed = source.vspeed;
    MarkBoxDirty();  // the copied box is new to the index
    // Takes the source's state after the mark above: when the source is clean, the copied box
    // counts as valid here too, though the index has been told. The cast selects operator=(bool),
    // so only the flag's value is passed.
    bboxDirty = static_cast<bool>(source.bboxDirty);
    bboxLeft = source.bboxLeft;
    bboxTop = source.bboxTop;
    bboxRight = source.bboxRight;
    bboxBottom = source.bboxBottom;
    visible = source.visible;
    solid = source.solid;
    persistent = source.persistent;
    objectIndex = source.objectIndex;
    object = source.object;
    if (join && object) JoinObjectLists(object);
    std::copy(std::begin(source.alarm), std::end(source.alarm), std::begin(alarm));
    // A source without a variable list leaves the one held here as it was.
    if (source.variables) {
        if (!variables) variables = new CVariableList;
        variables->CopyFrom(*source.variables);
    }
    // Only slots that both instances have are copied; any beyond the shorter block keep their
    // values. That is why the region marks are joined and not replaced: 0b001 here and 0b100 in
    // the source give 0b101, and release still clears both regions.
    const int32_t shared = std::min(slotCount, source.slotCount);
    slotsWritten |= source.slotsWritten;  // the source's other slots are the real 0
    for (int32_t i = 0; i < shared; ++i) {
        VMValue_Free(&slots[i]);
        VMValue_Assign(&slots[i], &source.slots[i]);
    }
    markedDestroyed = source.markedDestroyed;
    deactivated = source.deactivated;
    pathIndex = source.pathIndex;
    pathPosition = source.pathPosition;
    pathPositionPrevious = source.pathPositionPrevious;
    pathSpeed = source.pathSpeed;
    pathScale = source.pathScale;
    pathOrientation = source.pathOrientation;
    pathEndAction = source.pathEndAction;
    pathStartX = source.pathStartX;
    pathStartY = source.pathStartY;
    timelineIndex = source.timelineIndex;
    timelinePositionPrevious = source.timelinePositionPrevious;
    timelinePosition = source.timelinePosition;
    timelineSpeed = source.timelineSpeed;
    timelineRunning = source.timelineRunning;
    timelineLoop = source.timelineLoop;
    creationCode = source.creationCode;
    outsideRoom = source.outsideRoom;
    // Deliberately not the source's value: a copy starts with this off.
    skipRoomStartCreate = false;
    if (source.skeleton && g_skeletonHooks.copy) {
        ReleaseSkeleton();
        skeleton = g_skeletonHooks.copy(*source.skeleton);
        g_anySkeletons = g_anySkeletons || skeleton != nullptr;
    }
}

// An unchanged position costs no index work. A NaN is unequal even to itself, so such a position
// is stored and marked every time.
void CObjectInstance::SetPosition(float newX, float newY) {
    if (newX == x && newY == y) return;
    x = newX;
    y = newY;
    MarkBoxDirty();
}

// Like the other early-out setters, leaves the box valid when nothing changes. Since -0 equals 0,
// writing one over the other is not stored.
void CObjectInstance::SetImageXScale(float value) {
    if (value == imageXScale) return;
    imageXScale = value;
    MarkBoxDirty();
}

void CObjectInstance::SetImageYScale(float value) {
    if (value == imageYScale) return;
    imageYScale = value;
    MarkBoxDirty();
}

void CObjectInstance::SetImageAngle(float value) {
    if (value == imageAngle) return;
    imageAngle = value;
    MarkBoxDirty();
}

void CObjectInstance::SetMaskIndex(int32_t value) {
    if (value == maskIndex) return;
    maskIndex = value;
    MarkBoxDirty();
}

// Has no early exit: setting the same sprite again rebuilds its skeleton. A missing sprite counts
// as 0 frames and leaves the skeleton alone. With 4 frames an imageIndex of 5.5 goes back to 0 and
// 2 stays; a negative one is left as it is.
void CObjectInstance::SetSpriteIndex(int32_t value) {
    spriteIndex = value;
    SSpriteFacts facts;
    const bool exists = Instance_SpriteFacts(value, &facts);
    const int32_t frames = exists ? facts.frameCount : 0;
    if (exists) {
        // Must come before the request below, which makes a skeleton only when none is held;
        // otherwise the old sprite's would stay.
        ReleaseSkeleton();
        GetSkeletonAnimation();
    }
    MarkBoxDirty();
    if (Real_ToInt32(imageIndex) >= frames) imageIndex = 0.0f;
}

// The sprite is looked up first, so a missing one gives 0 even while a skeleton is still held.
// Otherwise the skeleton's own count wins over the sprite's.
int32_t CObjectInstance::GetImageNumber() const {
    SSpriteFacts facts;
    if (!Instance_SpriteFacts(spriteIndex, &facts)) return 0;
    if (skeleton && g_skeletonHooks.frameCount) return g_skeletonHooks.frameCount(*skeleton);
    return facts.frameCount;
}

// The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is not
// below kAlarmCount. SetAlarm uses the same test and ignores such an index.
int32_t CObjectInstance::GetAlarm(int32_t index) const {
    return static_cast<uint32_t>(index) < kAlarmCount ? alarm[index] : -1;
}

void CObjectInstance::SetAlarm(int32_t index, int32_t value) {
    if (static_cast<uint32_t>(index) < kAlarmCount) alarm[index] = value;
}

// Holds the position within 0 to 1: 1.2 is stored as 1 and -0.1 as 0.
void CObjectInstance::SetPathPosition(float value) {
    pathPosition = std::clamp(value, 0.0f, 1.0f);
}

void CObjectInstance::SetPathPositionPrevious(float value) {
    pathPositionPrevious = std::clamp(value, 0.0f, 1.0f);
}

// The new depth can be read at once, while the instance is queued for the pending depth changes.
// Several calls before they are applied leave one entry.
void CObjectInstance::SetDepth(float value) {
    depth = value;
    Run_DepthChanges().AddUnique(this);
}

// Index, object and fields change now, but the instance stays in the old object's lists until
// ApplyObjectChange runs.
void CObjectInstance::ChangeObject(int32_t newObject) {
    Run_ObjectChanges().AddUnique(this);
    // Keeps the first object across repeated changes: going from A to B to C before the change is
    // applied leaves A here, the one whose lists still hold the instance.
    if (!changingFrom) changingFrom = object;
    objectIndex = newObject;
    object = Object_Lookup(newObject);
    // An unknown object leaves sprite, mask and body as they were. The entry is already queued, so
    // ApplyObjectChange will still take the instance out of its old lists and join none.
    if (!object) return;
    TakeObjectFields(object);
    Run_DepthChanges().AddUnique(this);
    // The old body goes now, and the new object's own is made when it uses physics.
    RebuildPhysicsBody();
    MarkBoxDirty();
}

void CObjectInstance::CreatePhysicsBody(SRoomInstanceLists* room) {
    if (g_physicsHooks.added) g_physicsHooks.added(room, this);
}

void CObjectInstance::RebuildPhysicsBody() {
    if (g_physicsHooks.rebuild) g_physicsHooks.rebuild(this);
}

void CObjectInstance::ApplyObjectChange() {
    // The lists it is found through change: told while it is still listed under the old object.
    MarkBoxDirty();
    LeaveObjectLists();
    changingFrom = nullptr;
    if (object) JoinObjectLists(object);
    // The object lists are already right by now; only the room's active list is left alone for a
    // deactivated instance.
    if (deactivated) return;
    // One still waiting in the deactivated list is moved by the activation update.
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    // Removing and inserting again sorts the instance by its present depth, which ChangeObject may
    // have altered. The removal comes first so that it is not linked twice.
    if (room && roomList != &room->deactivated) {
        room->active.Remove(this);
        room->active.InsertSorted(this);
    }
}
