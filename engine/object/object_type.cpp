// CObjectType: reset, the OBJT record, handler access through the ancestors, and the
// instance lists of the object and its ancestors.
#include "engine/object/object_type.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/event_context.h"
#include "engine/code/vm_value.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_presence.h"
#include "engine/object/object_table.h"
#include "engine/platform/memory_manager.h"

// Builds object definitions from game-data records, answers which handlers an object has or
// inherits, and enters instances in the lists of their object and its ancestors. Load begins with
// Reset and makes handlers through EventSlot; PrepareEvents compiles them later. Handler queries
// climb by parentIndex through the object table, so they work before the parent pointers are
// linked, while the instance lists climb by the parent pointer. Changes of names, parent indices
// and event tables are announced, because the name index and the cached ancestor chains are
// rebuilt only after such a notice.
uint32_t Object_SpriteMarker = 0;

namespace {

// Subtypes are object indices at most (collision events); a larger one is damaged data.
constexpr uint32_t kSubtypeLimit = kObjectIndexLimit;

// The next object up the parent chain by index, or null at a negative or missing index.
const CObjectType* ParentByIndex(const CObjectType* object) {
    return object->parentIndex < 0 ? nullptr : Object_Lookup(object->parentIndex);
}

// Walks the object and its ancestors by parent index; the walk never takes more steps
// than there are objects, so a damaged chain cannot hold it.
template <typename Visit>
bool AnyAncestorOrSelf(const CObjectType* object, Visit visit) {
    for (int steps = Object_Count() + 1; object && steps > 0; --steps) {
        if (visit(object)) return true;
        object = ParentByIndex(object);
    }
    // Reached at the end of the chain, and also when a looping chain has used up its steps: with
    // an object count of 3, after 4 visits.
    return false;
}

// Follows the linked pointers, not the indices: an object whose parent is not linked yet is
// visited alone.
template <typename Visit>
void ForSelfAndParents(CObjectType* object, Visit visit) {
    for (int steps = Object_Count() + 1; object && steps > 0; --steps) {
        visit(object);
        object = object->parent;
    }
}

// Once a read fails, ok stays false, so a run of reads can be checked once at its end, before
// their values are relied on.
struct SRecordReader {
    const uint8_t* form;
    size_t size;
    bool ok = true;

    uint32_t Word(size_t offset) {
        uint32_t word = 0;
        if (!GameData_ReadWord(form, size, offset, &word)) ok = false;
        return word;
    }
    int32_t Int(size_t offset) { return static_cast<int32_t>(Word(offset)); }
    float Float(size_t offset) {
        const uint32_t word = Word(offset);
        float value;
        // Copies the bits instead of converting the number: the word 0x3F800000 becomes 1.0.
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
};

// With bits 28 to 30 clear, bit 31 is a mark and not a sign: 0x80000005 gives sprite 5 and sets
// the top bit of the marker. 0xFFFFFFFF fails the test and passes through whole, so -1 stays -1.
int32_t SpriteFromField(uint32_t field) {
    if ((field & 0x70000000u) == 0) {
        Object_SpriteMarker |= field & 0x80000000u;
        return static_cast<int32_t>(field & 0x7fffffffu);
    }
    return static_cast<int32_t>(field);
}

}  // namespace

CObjectType::CObjectType(int objectIndex) : index(objectIndex) {
    Reset();
}

uint32_t CObjectType::destroyedCount = 0;

CObjectType::~CObjectType() {
    ++destroyedCount;
    Reset();
}

// Runs from the constructor, at the start of Load, after a failed load and from the destructor, so
// whatever is freed is also nulled or emptied. The index and the instance lists are left as they
// are.
void CObjectType::Reset() {
    spriteIndex = -1;
    parentIndex = -1;
    maskIndex = -1;
    VM_Free(name);
    name = nullptr;
    Object_NamesChanged();
    flags = kObjectFlagVisible;
    depth = 0;
    parent = nullptr;
    std::free(shapePoints);
    shapePoints = nullptr;
    shapePointCount = 0;
    for (SObjectEventTable& table : events) {
        for (int32_t s = 0; s < table.count; ++s)
            delete table.events[s];
        VM_Free(table.events);
        table = SObjectEventTable{};
    }
    Object_EventTablesChanged();
}

void CObjectType::SetName(const char* text) {
    VM_Free(name);
    // Empty text is stored as null, which Object_GetName reports as "<undefined>".
    name = text && *text ? VM_DuplicateString(text) : nullptr;
    Object_NamesChanged();
}

// Takes over the block, which VM_Free releases later; unlike SetName, it keeps an empty string as
// it is.
void CObjectType::SetNameOwned(char* text) {
    VM_Free(name);
    name = text;
    Object_NamesChanged();
}

// The type must already be in range and the subtype not negative, as neither is checked here.
CEvent* CObjectType::EventSlot(int type, int subtype) {
    SObjectEventTable& table = events[type];
    if (subtype >= table.count) {
        // Asking for subtype 5 in a table of 2 makes the count 6. The added entries have to read
        // as null, since a null entry means no handler.
        MEM_RESIZE(table.events, static_cast<size_t>(subtype + 1) * sizeof(CEvent*));
        table.count = subtype + 1;
    }
    if (!table.events[subtype]) table.events[subtype] = new CEvent;
    Object_EventTablesChanged();
    return table.events[subtype];
}

// The record's first word is the name offset, which Object_Load reads itself; it sets the name
// after this call because Reset drops it.
bool CObjectType::Load(const uint8_t* form, size_t formSize, uint32_t record, int format) {
    Reset();
    SRecordReader in{form, formSize};
    const size_t base = record;
    spriteIndex = SpriteFromField(in.Word(base + 4));
    // Reset leaves only the visible bit set, so solid and persistent need only be added, while
    // visible must also be cleared.
    if (in.Word(base + 12)) flags |= kObjectFlagSolid;
    if (in.Word(base + 8))
        flags |= kObjectFlagVisible;
    else
        flags &= ~kObjectFlagVisible;
    if (in.Word(base + 20)) flags |= kObjectFlagPersistent;
    depth = in.Int(base + 16);
    parentIndex = in.Int(base + 24);
    // Reset gave its notice before parentIndex was read, so the new parent needs one of its own.
    Object_EventTablesChanged();
    maskIndex = in.Int(base + 28);
    usesPhysics = false;
    // Data older than the friction field keeps these physics defaults.
    friction = 0.2f;
    awake = true;
    kinematic = false;

    // The event lists follow the variable part: at base + 32 before format 6, otherwise after the
    // points. Format 9 with 3 points puts them at base + 80 + 24 = base + 104.
    size_t eventLists = base + 32;
    if (format >= 6) {
        usesPhysics = in.Word(base + 32) != 0;
        physicsSensor = in.Word(base + 36) != 0;
        collisionShape = in.Int(base + 40);
        density = in.Float(base + 44);
        restitution = in.Float(base + 48);
        collisionGroup = in.Int(base + 52);
        linearDamping = in.Float(base + 56);
        angularDamping = in.Float(base + 60);
        const uint32_t points = in.Word(base + 64);
        size_t pointsAt = base + 68;
        if (format >= 9) {
            friction = in.Float(base + 68);
            awake = in.Word(base + 72) != 0;
            kinematic = in.Word(base + 76) != 0;
            pointsAt = base + 80;
        }
        // Checked before the allocation: a point takes 8 bytes, so 40 bytes left allow at most 5.
        // The min keeps the subtraction from wrapping when pointsAt lies past the end.
        if (!in.ok || points > (formSize - std::min(formSize, pointsAt)) / 8) {
            Reset();
            return false;
        }
        shapePointCount = static_cast<int32_t>(points);
        if (points > 0) {
            shapePoints =
                static_cast<SObjectShapePoint*>(std::calloc(points, sizeof(SObjectShapePoint)));
            for (uint32_t p = 0; p < points; ++p) {
                shapePoints[p].x = in.Float(pointsAt + 8 * p);
                shapePoints[p].y = in.Float(pointsAt + 8 * p + 4);
            }
        }
        eventLists = pointsAt + 8 * static_cast<size_t>(points);
    }

    // A count of types comes first, then one offset per type to a list, which holds its own count
    // and the offsets of event records. A record starts with its subtype.
    const uint32_t typeCount = in.Word(eventLists);
    for (uint32_t t = 0; in.ok && t < typeCount && t < kEventTypeCount; ++t) {
        const uint32_t list = in.Word(eventLists + 4 + 4 * static_cast<size_t>(t));
        const uint32_t count = in.Word(list);
        if (!in.ok || count > formSize / 4) break;
        for (uint32_t e = 0; e < count; ++e) {
            const uint32_t eventRecord = in.Word(static_cast<size_t>(list) + 4 + 4 * e);
            const uint32_t subtype = in.Word(eventRecord);
            // The subtype decides how large EventSlot makes the table, so a damaged word must be
            // refused before that call.
            if (!in.ok || subtype >= kSubtypeLimit) {
                in.ok = false;
                break;
            }
            CEvent* event = EventSlot(static_cast<int>(t), static_cast<int>(subtype));
            if (!event->Load(form, formSize, eventRecord)) {
                in.ok = false;
                break;
            }
        }
    }
    if (!in.ok) {
        Reset();
        return false;
    }
    return true;
}

CEvent* CObjectType::GetEvent(int type, int subtype) const {
    if (subtype < 0 || type < 0 || type >= kEventTypeCount) {
        VM_RuntimeError("Invalid event argument");
        return nullptr;
    }
    const SObjectEventTable& table = events[type];
    if (subtype >= table.count) return nullptr;
    CEvent* event = table.events[subtype];
    // A slot whose event has no text counts as no handler, so the search goes on to the ancestors.
    return event && event->GetText() ? event : nullptr;
}

bool CObjectType::HasEvent(int type, int subtype) const {
    return AnyAncestorOrSelf(this,
                             [&](const CObjectType* o) { return o->GetEvent(type, subtype); });
}

void CObjectType::MarkHandledSubtypes(int type, std::vector<char>& marks) const {
    if (type < 0 || type >= kEventTypeCount) return;
    AnyAncestorOrSelf(this, [&](const CObjectType* o) {
        const SObjectEventTable& table = o->events[type];
        const int32_t count = std::min<int32_t>(table.count, int32_t(marks.size()));
        for (int32_t subtype = 0; subtype < count; ++subtype)
            if (o->GetEvent(type, subtype)) marks[size_t(subtype)] = 1;
        // Never stops early: the marks gather the handlers of the whole chain.
        return false;
    });
}

bool CObjectType::HasAncestorAmong(const std::vector<char>& marks) const {
    return AnyAncestorOrSelf(ParentByIndex(this), [&](const CObjectType* ancestor) {
        // An index beyond the end of marks counts as unmarked.
        return ancestor->index >= 0 && size_t(ancestor->index) < marks.size() &&
               marks[size_t(ancestor->index)];
    });
}

bool CObjectType::FindEvent(int type, int subtype) const {
    if (HasEvent(type, subtype)) return true;
    if (type != kEventCollision) return false;
    const CObjectType* other = Object_Lookup(subtype);
    if (!other) return false;
    // For collisions the subtype is the other object's index, and a handler for one of its
    // ancestors also counts. If object 12 has parent 10, a handler for 10 answers a query for 12.
    return AnyAncestorOrSelf(ParentByIndex(other), [&](const CObjectType* ancestor) {
        return HasEvent(kEventCollision, ancestor->index);
    });
}

void CObjectType::ReadAncestors() const {
    ancestors_.clear();
    AnyAncestorOrSelf(this, [&](const CObjectType* o) {
        // Records the index even if no object bears it. For a chain 8, 5, 2 the list of object 8
        // is 5, 2.
        if (o->parentIndex >= 0) ancestors_.push_back(o->parentIndex);
        return false;
    });
    ancestorsEpoch_ = Object_HandlerEpoch();
}

bool CObjectType::PrepareEvents() {
    for (int type = 0; type < kEventTypeCount; ++type) {
        const SObjectEventTable& table = events[type];
        for (int32_t subtype = 0; subtype < table.count; ++subtype) {
            // Set before compiling, beside the current object that Object_Prepare sets; after a
            // failure they still name the failing handler.
            Event_CurrentType = type;
            Event_CurrentNumber = subtype;
            if (table.events[subtype] && !table.events[subtype]->Compile()) return false;
        }
    }
    return true;
}

SLinkedNode<CObjectInstance>* CObjectType::AddInstance(CObjectInstance* instance) {
    Object_NoteInstanceJoined(index);
    SLinkedNode<CObjectInstance>* node = instances.Append(instance);
    // The object's own family list is included: an instance of object 8 with parent 5 enters the
    // family lists of both.
    ForSelfAndParents(this, [&](CObjectType* o) { o->familyInstances.Append(instance); });
    return node;
}

// Climbs the links as they are now, so an instance must leave before a parent changes, as Relink
// arranges; otherwise the former ancestors would keep its entry.
void CObjectType::RemoveInstance(CObjectInstance* instance) {
    instances.Remove(instance);
    ForSelfAndParents(this, [&](CObjectType* o) { o->familyInstances.Remove(instance); });
}
