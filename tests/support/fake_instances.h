// A fake instance directory for variable tests: instances with an id, an object, a state,
// and either compiled slots or a named-variable list. Variable code only passes instance
// pointers around, so the fakes travel as opaque CObjectInstance pointers.
#pragma once

#include <memory>
#include <vector>

#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_list.h"

// Variable code reaches these instances through a directory that installs itself while it lives.
// Tests add instances, the directory hands them out as opaque handles, and each call casts the
// handle back to read the plain fields. An instance offers either its slots or its list, depending
// on whether it has slots. It owns the values in its slots and releases them when destroyed, so it
// must not be copied.
struct FakeInstance {
    int32_t id = 0;
    int32_t objectIndex = 0;
    bool destroyed = false;
    bool deactivated = false;
    std::vector<VMValue> slots;  // compiled slots when not empty
    CVariableList list;

    ~FakeInstance() {
        for (VMValue& slot : slots)
            VMValue_Free(&slot);
    }
};

class FakeInstanceDirectory : public IInstanceDirectory {
public:
    FakeInstanceDirectory() { previous_ = Variable_SetInstanceDirectory(this); }
    // The previous directory is back before the members, and with them the instances, are
    // destroyed. Nested fakes must therefore end in reverse order of creation.
    ~FakeInstanceDirectory() override { Variable_SetInstanceDirectory(previous_); }

    // A new instance in the room; in the object's list unless `linked` is false.
    FakeInstance* Add(int32_t id, int32_t objectIndex, int slotCount = 0, bool linked = true) {
        // Each instance is allocated separately, so the raw pointers in the other lists stay valid
        // when this vector grows.
        owned_.push_back(std::make_unique<FakeInstance>());
        FakeInstance* instance = owned_.back().get();
        instance->id = id;
        instance->objectIndex = objectIndex;
        // A count of 0 leaves the slots empty, which makes Variables answer with the named list
        // instead.
        instance->slots.assign(static_cast<size_t>(slotCount), VMValue{});
        room.push_back(instance);
        if (linked) objectLists.push_back({objectIndex, instance});
        return instance;
    }

    // The result is not a real CObjectInstance: it may be passed around and compared, but read
    // only after going back through Of.
    static CObjectInstance* Handle(FakeInstance* instance) {
        return reinterpret_cast<CObjectInstance*>(instance);
    }
    static FakeInstance* Of(CObjectInstance* handle) {
        return reinterpret_cast<FakeInstance*>(handle);
    }

    SInstanceVariables Variables(CObjectInstance* handle) override {
        FakeInstance* instance = Of(handle);
        SInstanceVariables storage;
        if (!instance->slots.empty()) {
            // This points into the vector, so resizing the slots makes an earlier answer invalid.
            storage.slots = instance->slots.data();
            storage.slotCount = static_cast<int32_t>(instance->slots.size());
        } else {
            storage.list = &instance->list;
        }
        return storage;
    }
    CObjectInstance* FindById(int32_t id) override {
        for (FakeInstance* instance : room)
            if (instance->id == id && !instance->destroyed) return Handle(instance);
        return nullptr;
    }
    bool IsActive(CObjectInstance* handle) override {
        return !Of(handle)->destroyed && !Of(handle)->deactivated;
    }
    int32_t ObjectIndex(CObjectInstance* handle) override { return Of(handle)->objectIndex; }
    int32_t Id(CObjectInstance* handle) override { return Of(handle)->id; }
    void Visit(EInstanceList list, int32_t objectIndex, Visitor visit, void* context) override {
        // Visiting a copy lets the visitor add instances without upsetting the loop; those added
        // are not visited in this pass. Destroyed and deactivated entries are passed on too, so
        // telling them apart is left to IsActive.
        std::vector<FakeInstance*> entries;
        switch (list) {
            case EInstanceList::kRoom:
                entries = room;
                break;
            case EInstanceList::kObject:
                for (auto& [object, instance] : objectLists)
                    if (object == objectIndex) entries.push_back(instance);
                break;
            case EInstanceList::kObjectChanges:
                entries = objectChanges;
                break;
            case EInstanceList::kActivationChanges:
                entries = activationChanges;
                break;
        }
        for (FakeInstance* instance : entries)
            if (!visit(Handle(instance), context)) return;
    }

    std::vector<FakeInstance*> room;
    // Add makes one entry, under the instance's own object. A test that needs it found under an
    // ancestor adds another pair.
    std::vector<std::pair<int32_t, FakeInstance*>> objectLists;  // object (or ancestor)
    // Add does not fill this list or the next; a test puts instances there itself.
    std::vector<FakeInstance*> objectChanges;
    std::vector<FakeInstance*> activationChanges;

private:
    std::vector<std::unique_ptr<FakeInstance>> owned_;
    IInstanceDirectory* previous_;
};
