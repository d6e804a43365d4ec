// CObjectType: one object definition — sprite, mask, depth, flags, physics settings, the
// parent, the twelve event tables, and the live instances made from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/platform/linked_list.h"

class CEvent;
class CObjectInstance;

inline constexpr uint32_t kObjectFlagSolid = 1;
inline constexpr uint32_t kObjectFlagVisible = 2;
inline constexpr uint32_t kObjectFlagPersistent = 4;

// Bit 31 of sprite fields whose bits 28..30 are clear, gathered over every loaded object;
// the debug overlay's version line marks a non-zero word.
extern uint32_t Object_SpriteMarker;

struct SObjectShapePoint {
    float x;
    float y;
};

// One event type's handlers, indexed by subtype; a null entry has no handler.
struct SObjectEventTable {
    int32_t count = 0;
    CEvent** events = nullptr;
};

class CObjectType {
public:
    explicit CObjectType(int index);
    virtual ~CObjectType();
    CObjectType(const CObjectType&) = delete;
    CObjectType& operator=(const CObjectType&) = delete;

    void Reset();
    // Reads an OBJT record at the offset of the game data, for the data format given.
    // False (the object then reset) when the record runs outside the data.
    bool Load(const uint8_t* form, size_t formSize, uint32_t recordOffset, int format);
    void SetName(const char* name);
    void SetNameOwned(char* name);  // a memory-manager block

    // The handler of this object's own table, or null; a type above 11 or a negative
    // subtype is the fatal run error "Invalid event argument".
    CEvent* GetEvent(int type, int subtype) const;
    // The handler search through the ancestors, with the collision-ancestor rule.
    bool FindEvent(int type, int subtype) const;
    // The handler search through the ancestors for (type, subtype) only.
    bool HasEvent(int type, int subtype) const;
    // HasEvent for every subtype below marks.size() at once: marks[subtype] becomes 1 where
    // it holds, the others are left as they were.
    void MarkHandledSubtypes(int type, std::vector<char>& marks) const;
    // Whether an ancestor (not the object itself) has its index marked.
    bool HasAncestorAmong(const std::vector<char>& marks) const;
    // The index is the parent of this object or of one of its ancestors.
    bool HasAncestor(int index) const {
        if (ancestorsEpoch_ != Object_HandlerEpoch()) ReadAncestors();
        for (const int32_t ancestor : ancestors_)
            if (ancestor == index) return true;
        return false;
    }
    // The next ask reads the chain again (the tables' epoch came round).
    void ForgetAncestors() { ancestorsEpoch_ = 0; }
    // The parent's index and its object (null for none); the family lists and the handler
    // epoch are the table's to update (Object_SetParent).
    void SetParent(int32_t index, CObjectType* object) {
        parentIndex = index;
        parent = object;
    }
    // Compiles every handler with the current event type and number set; false at the
    // first failure.
    bool PrepareEvents();
    // The handler slot of (type, subtype), made when missing (loading, tests).
    CEvent* EventSlot(int type, int subtype);

    // Answers the node of `instances` that holds the instance.
    SLinkedNode<CObjectInstance>* AddInstance(CObjectInstance* instance);
    void RemoveInstance(CObjectInstance* instance);

    uint32_t flags = kObjectFlagVisible;
    int32_t spriteIndex = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1;
    int32_t maskIndex = -1;
    char* name = nullptr;  // memory-manager block, or null
    int32_t index;
    bool usesPhysics = false;
    bool physicsSensor = false;
    int32_t collisionShape = 0;
    int32_t collisionGroup = 0;
    float density = 0.0f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float friction = 0.0f;
    bool awake = false;
    bool kinematic = false;
    int32_t shapePointCount = 0;
    SObjectShapePoint* shapePoints = nullptr;  // C heap, owned
    CObjectType* parent = nullptr;
    SObjectEventTable events[12];
    SLinkedList<CObjectInstance> instances;        // live instances of this object
    SLinkedList<CObjectInstance> familyInstances;  // and of its descendants
    // Marks of a batch of instances leaving their lists together (object_lists_together.cpp):
    // the lists it touched, those it left whole, and whether every list of the chain was.
    uint32_t ownListLeaveMark = 0, familyListLeaveMark = 0;
    uint32_t ownListWholeMark = 0, familyListWholeMark = 0;
    uint32_t chainCheckedMark = 0;
    bool chainWhole = false;
    // Rises as any object is destroyed: what was noted of objects since may point at none.
    static uint32_t destroyedCount;

private:
    // The parent indices up the chain, as HasAncestor's walk meets them, read at the handler
    // epoch held beside them: collision queries ask of a parent object millions of times a run,
    // and every change of a parent index or of the table moves the epoch. 0: not read.
    void ReadAncestors() const;
    mutable std::vector<int32_t> ancestors_;
    mutable uint32_t ancestorsEpoch_ = 0;
};
