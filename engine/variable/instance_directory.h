// How variable access reaches instances: the instances module implements this interface
// and installs it; variable code never sees an instance's layout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/code/vm_value.h"

class CObjectInstance;
class CVariableList;

// One instance's variable storage.
struct SInstanceVariables {
    VMValue* slots = nullptr;  // compiled slots (slot number as index), null without them
    int32_t slotCount = 0;
    CVariableList* list = nullptr;  // named variables, null when compiled slots exist
    // The regions of `slots` written (slot_regions.h), marked by whoever takes a slot to
    // write; null where the storage needs no marks.
    uint64_t* slotsWritten = nullptr;
};

// The instance lists that target resolution walks.
enum class EInstanceList {
    kRoom,               // the current room's instance list, in list order
    kObject,             // the instances of an object and of its descendants
    kObjectChanges,      // instances whose object changed during the current stage
    kActivationChanges,  // instances activated or deactivated during the current stage
};

class IInstanceDirectory {
public:
    // Called per entry in list order; returning false stops the walk.
    using Visitor = bool (*)(CObjectInstance* instance, void* context);

    virtual ~IInstanceDirectory() = default;
    virtual SInstanceVariables Variables(CObjectInstance* instance) = 0;
    // The instance of this id unless it is marked destroyed (a deactivated one is found).
    virtual CObjectInstance* FindById(int32_t id) = 0;
    // Neither marked destroyed nor deactivated.
    virtual bool IsActive(CObjectInstance* instance) = 0;
    virtual int32_t ObjectIndex(CObjectInstance* instance) = 0;
    virtual int32_t Id(CObjectInstance* instance) = 0;
    // Walks one list; objectIndex is used by EInstanceList::kObject only. Entries may be of
    // any state: the caller applies the activity test. A visitor may run setters that
    // perform events, so the walk must survive instances being created or destroyed.
    virtual void Visit(EInstanceList list, int32_t objectIndex, Visitor visit, void* context) = 0;
    // Appends the active entries of the room list or of an object's family list (lists that
    // hold an instance once), in list order. The default walks Visit; a directory that knows
    // its lists does it without a call per entry (with statements gather this way).
    virtual void CollectActive(EInstanceList list, int32_t objectIndex,
                               std::vector<CObjectInstance*>* out);
};

// Installs the directory (null: no instances exist). Returns the previous one.
IInstanceDirectory* Variable_SetInstanceDirectory(IInstanceDirectory* directory);
IInstanceDirectory* Variable_InstanceDirectory();
