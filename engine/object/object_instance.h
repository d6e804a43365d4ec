// CObjectInstance: one live instance — identity and object, position and motion, sprite
// and image state, the lazily computed bounding box, alarms, path and timeline state, and
// its variables.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/code/vm_value.h"
#include "engine/platform/linked_list.h"
#include "engine/variable/slot_regions.h"

class CCode;
class CObjectInstance;
class CSkeletonAnimationState;
class CObjectType;
class CVariableList;
class IBuffer;
struct SInstanceList;
struct SRoomInstanceLists;

inline constexpr int kAlarmCount = 12;

// What the room's collision index keeps on each instance, so that it needs no lookup: valid
// only while generation matches the index's own.
struct SInstanceIndexState {
    uint32_t generation = 0;
    bool inGrid = false;
    int32_t looseSlot = -1;        // position in the index's loose list, -1 for none
    int32_t parkedSlot = -1;       // out of the active list, its cells kept: -1 for none
    uint32_t movedGeneration = 0;  // listed as moved in this generation
    int32_t cellX0 = 0, cellY0 = 0, cellX1 = -1, cellY1 = -1;
    uint32_t visitStamp = 0;  // last query that visited it
    uint32_t rank = 0;        // position in the room's active list
};

// Hooks through which the collision index follows instances: a box that may have
// changed, an instance about to be deleted. Null hooks are skipped.
struct SInstanceIndexHooks {
    void (*boxChanged)(CObjectInstance* instance) = nullptr;
    void (*deleted)(CObjectInstance* instance) = nullptr;
};
SInstanceIndexHooks& Instance_IndexHooks();
// Whether any instance of the process has had a skeleton, whose bounds the collision tests
// set without the index's hooks.
bool Instance_AnySkeletons();

// Hooks through which the physics module follows instances: one entered into a room's lists
// (its body is made in that room's world), one whose body must be made again (carried into
// a room, or changed object), one released (its body goes). Null hooks are skipped.
struct SInstancePhysicsHooks {
    void (*added)(SRoomInstanceLists* room, CObjectInstance* instance) = nullptr;
    void (*rebuild)(CObjectInstance* instance) = nullptr;
    void (*released)(CObjectInstance* instance) = nullptr;
};
SInstancePhysicsHooks& Instance_PhysicsHooks();

// Hooks through which the skeletal sprites give instances their animation states: a new state
// for a sprite (null unless it is skeletal), a copy, a release, and the frame count of a
// state's current animation. Null hooks are skipped.
struct SInstanceSkeletonHooks {
    CSkeletonAnimationState* (*make)(int32_t sprite) = nullptr;
    CSkeletonAnimationState* (*copy)(const CSkeletonAnimationState& source) = nullptr;
    void (*release)(CSkeletonAnimationState* state) = nullptr;
    int32_t (*frameCount)(const CSkeletonAnimationState& state) = nullptr;
};
SInstanceSkeletonHooks& Instance_SkeletonHooks();

// The box's dirty flag: read as a bool; setting it goes through the owner's MarkBoxDirty, so
// no change of the box escapes the collision index, whoever makes it.
class CBoxDirtyFlag {
public:
    explicit CBoxDirtyFlag(CObjectInstance* owner) : owner_(owner) {}
    CBoxDirtyFlag(const CBoxDirtyFlag&) = delete;
    CBoxDirtyFlag& operator=(const CBoxDirtyFlag&) = delete;
    operator bool() const { return value_; }
    CBoxDirtyFlag& operator=(bool value);

private:
    friend class CObjectInstance;
    CObjectInstance* owner_;
    bool value_ = true;
};

// The destroy mark: read and written as a bool; every instance's mark counts in one total, so
// that the step's removal of marked instances can tell when there is none to find.
class CDestroyMark {
public:
    CDestroyMark() = default;
    CDestroyMark(const CDestroyMark&) = delete;
    CDestroyMark& operator=(const CDestroyMark& other) { return *this = bool(other); }
    ~CDestroyMark() { *this = false; }
    operator bool() const { return value_; }
    CDestroyMark& operator=(bool value) {
        if (value != value_) marked_ += value ? 1 : -1;
        value_ = value;
        return *this;
    }
    // How many instances of the process carry the mark.
    static int64_t Marked() { return marked_; }

private:
    static inline int64_t marked_ = 0;
    bool value_ = false;
};

class alignas(64) CObjectInstance {
public:
    // The creation stamp is taken first; then the object (joined to its lists when join is
    // set) gives mask, depth, flags and sprite. Not yet in any room list or the table.
    CObjectInstance(float x, float y, int32_t id, int32_t objectIndex, bool join);
    ~CObjectInstance();
    CObjectInstance(const CObjectInstance&) = delete;
    CObjectInstance& operator=(const CObjectInstance&) = delete;

    void SetObjectIndex(int32_t objectIndex, bool join);
    // Leaves the object's lists and releases the variables (the record stays allocated).
    void Free();
    // Copies everything but the stamp, the list links and the pending-change state.
    void CopyFrom(const CObjectInstance& source, bool join);

    // The instance record of a saved game; the bounding box is brought up to date first.
    void WriteToBuffer(IBuffer* buffer);
    // Fills a fresh instance (made at (0, 0) with id 0 and object 0, joined to nothing)
    // from a record, joining no object list: the caller decides. False when the buffer
    // ends first or the record names no object; the instance is then only fit to delete.
    bool ReadFromBuffer(IBuffer* buffer);

    void SetPosition(float x, float y);
    void SetImageXScale(float value);
    void SetImageYScale(float value);
    void SetImageAngle(float value);
    void SetMaskIndex(int32_t value);
    void SetSpriteIndex(int32_t value);
    void SetHspeed(float value);
    void SetVspeed(float value);
    // Any finite value is brought into 0..360; a non-finite one becomes 0.
    void SetDirection(double value);
    void SetSpeed(float value);
    int32_t GetAlarm(int32_t index) const;
    void SetAlarm(int32_t index, int32_t value);
    void SetPathPosition(float value);
    void SetPathPositionPrevious(float value);
    void SetPathSpeed(float value) { pathSpeed = value; }
    // Queued: the instance joins the depth-change list.
    void SetDepth(float value);

    // The sprite's frame count, 0 without a sprite; for a skeletal sprite the frames of the
    // current animation at the room speed.
    int32_t GetImageNumber() const;
    // The animation state, made on first use when the sprite is skeletal; null otherwise.
    CSkeletonAnimationState* GetSkeletonAnimation();
    void Compute_BoundingBox();
    // Recomputes the box when dirty.
    void RefreshBoundingBox() {
        if (bboxDirty) Compute_BoundingBox();
    }
    // Every change that can move the box comes through here, so the collision index
    // learns of it.
    void MarkBoxDirty();
    void ComputeDirectionSpeed();
    void ComputeHVSpeed();
    // The direction and amount as reals: a float field passes unchanged.
    void AddMotion(double direction, double amount);
    void ApplyFrictionGravity();
    void StartPath(int32_t path, float speed, float scale, float orientation, bool relative,
                   int32_t endAction);
    // True when an end of the path was reached with a non-zero path speed.
    bool AdvancePath();

    // The two halves of an object change.
    void ChangeObject(int32_t objectIndex);
    void ApplyObjectChange();

    // The shape tests of the room's collisions (defined there): each refreshes the box,
    // rejects on it and on a destroyed instance, and looks at masks only when precise is
    // asked.
    bool CollisionPoint(double px, double py, bool precise);
    // Corners in any order.
    bool CollisionRectangle(double x1, double y1, double x2, double y2, bool precise);
    // The ellipse inscribed in the rectangle.
    bool CollisionEllipse(double x1, double y1, double x2, double y2, bool precise);
    bool CollisionLine(double x1, double y1, double x2, double y2, bool precise);

    // The body in the room's world, made only when the object uses physics.
    void CreatePhysicsBody(SRoomInstanceLists* room);
    // A present body destroyed, then made again in the current room's world when the object
    // uses physics: at a room's start that room.
    void RebuildPhysicsBody();

    // The fields are grouped by who reads them, in cache lines: a level's frame walks every
    // instance of the room several times and freezes and wakes each, and what those read of an
    // instance that rests is all the walks cost, so each reads as few lines as it can.
    // The first two lines (a pair the processor fetches together): what the walks over the
    // room's list read (the links and flags, the image advance, the motion, the draw's cull).
    CObjectInstance* next = nullptr;
    CObjectInstance* previous = nullptr;
    CSkeletonAnimationState* skeleton = nullptr;  // owned
    int32_t id = 0;
    int32_t objectIndex = 0;
    float depth = 0.0f;
    float listDepth = 0.0f;
    bool visible = false;
    bool solid = false;
    bool persistent = false;
    CDestroyMark markedDestroyed;
    bool deactivated = false;
    bool destroyUnderWay = false;
    bool skipRoomStartCreate = false;
    bool leavingObjectLists = false;  // only while a batch leaves them together
    float imageXScale = 1.0f;
    float imageYScale = 1.0f;
    float imageAngle = 0.0f;
    float imageAlpha = 1.0f;
    int32_t spriteIndex = -1;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    float x = 0.0f, y = 0.0f;
    float xprevious = 0.0f, yprevious = 0.0f;
    float hspeed = 0.0f, vspeed = 0.0f;
    float friction = 0.0f;
    float gravity = 0.0f;
    int32_t pathIndex = -1;
    float pathPosition = 0.0f;
    float pathPositionPrevious = 0.0f;
    int32_t imageBlend = 0xffffff;
    bool timelineRunning = false;
    bool timelineLoop = false;
    bool outsideRoom = false;
    bool preciseMask = false;
    // The third line: what freezing and waking read besides.
    // The room list that holds the instance, null for none: the flags may run ahead of
    // the lists until the pending changes are applied.
    SInstanceList* roomList = nullptr;
    CObjectType* object = nullptr;
    uint64_t activationListed = 0;  // the pending activation changes' mark (instance_changes.h)

private:
    SLinkedNode<CObjectInstance>* objectNode_ = nullptr;
    CObjectType* listedIn_ = nullptr;
    uint64_t joinStamp_ = 0;

public:
    uint32_t leavePosition = 0;  // its place in that batch, from 1, while it leaves
    int32_t maskIndex = -1;
    uint64_t creationStamp = 0;
    SInstanceIndexState indexState;  // the collision index's bookkeeping
    VMValue* slots = nullptr;  // slotCount values from the slot pools (slot_blocks.h), or null
    // The regions of `slots` that may hold anything but the real 0: every write goes through
    // WritableSlot (or marks the region itself), since the release clears only these.
    uint64_t slotsWritten = 0;
    VMValue* WritableSlot(int32_t slot) { return WritableSlot(&slots[slot]); }
    // The same for a slot of the block found already.
    VMValue* WritableSlot(VMValue* at) {
        // Marked once per slot and block: later writes to the slot find kSlotMarked in it and
        // store nothing here, so writes in a row to one instance make no chain of stores.
        if (at->spare != kSlotMarked) [[unlikely]]
            MarkSlot(int32_t(at - slots));
        return at;
    }
    void MarkSlot(int32_t slot) {
        slotsWritten |= SlotRegionBit(slot);
        slots[slot].spare = kSlotMarked;
    }
    CBoxDirtyFlag bboxDirty{this};
    int32_t slotCount = 0;
    float xstart = 0.0f, ystart = 0.0f;
    float direction = 0.0f;
    float speed = 0.0f;
    float gravityDirection = 270.0f;
    int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
    int32_t alarm[kAlarmCount];
    CVariableList* variables = nullptr;  // named variables when there are no slots
    float pathSpeed = 0.0f;
    float pathScale = 1.0f;
    float pathOrientation = 0.0f;
    int32_t pathEndAction = 0;
    float pathStartX = 0.0f, pathStartY = 0.0f;
    int32_t timelineIndex = -1;
    float timelinePositionPrevious = 0.0f;
    float timelinePosition = 0.0f;
    float timelineSpeed = 1.0f;
    CCode* creationCode = nullptr;  // not owned
    CObjectType* changingFrom = nullptr;
    uint32_t physicsBody = 0;  // handle in the physics module's body table, 0 for none

    // The object is being deleted: every pointer to it is dropped (the instance lives on
    // without an object and performs no events).
    void ForgetObject(const CObjectType* deleted);
    // Joins the instance lists of the object (leaving any others first), or leaves them.
    void JoinObjectLists(CObjectType* target);
    void LeaveObjectLists();
    // Each instance given leaves its object's lists, as LeaveObjectLists called for each in turn
    // leaves them (but for the order the nodes go spare in), walking each list it touches once.
    static void LeaveObjectListsTogether(const std::vector<CObjectInstance*>& leaving);
    // Each instance given joins its object's lists, as JoinObjectLists(object) called for each
    // in turn joins them. Where they are the last batch to leave together, in its order, and
    // their lists have not changed since, the lists it left whole are taken back whole.
    static void JoinObjectListsTogether(const std::vector<CObjectInstance*>& joining);
    // The object whose instance lists hold this instance, or null.
    CObjectType* ListedIn() const { return listedIn_; }
    // Rises with every join of object lists: the lists of an object hold their instances
    // in ascending join stamps.
    uint64_t JoinStamp() const { return joinStamp_; }
    // The node of ListedIn()'s own instance list that holds this instance, or null. A batch
    // that leaves keeps the nodes of the lists it leaves whole for its wake.
    SLinkedNode<CObjectInstance>* ObjectNode() const { return listedIn_ ? objectNode_ : nullptr; }

private:
    void TakeObjectFields(const CObjectType* from);
    void ReleaseVariables();
    void ReleaseSkeleton();
    static uint64_t TakeJoinStamp();
    static bool LeaveAsWoken(const std::vector<CObjectInstance*>& leaving);
    static void ForgetLeaving(const std::vector<CObjectInstance*>& leaving);
};

// The compiled-game descriptor's instance slot count; new instances get that many slots,
// and a named-variable list when it is 0.
void Instance_SetSlotCount(int32_t count);
int32_t Instance_SlotCount();
