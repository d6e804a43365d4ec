// A fixture for object and instance tests: an empty object table, one current room, a
// compiled-code table of recording event functions, a sprite double, and checks that
// nothing is left behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/code/event_context.h"
#include "engine/object/event.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/run/game_loop.h"
#include "tests/support/variable_test_support.h"

// Sprites by index with the facts the test gives them.
class FakeSprites : public IInstanceSprites {
public:
    std::map<int32_t, SSpriteFacts> sprites;
    bool Facts(int32_t sprite, SSpriteFacts* out) override {
        auto found = sprites.find(sprite);
        if (found == sprites.end()) return false;
        *out = found->second;
        return true;
    }
};

// One handler run as the handlers saw it.
struct SHandlerRun {
    std::string handler;
    CObjectInstance* self;
    CObjectInstance* other;
    int eventObject;
    int eventType;
    int eventNumber;
};

class ObjectTest : public VariableTest {
protected:
    void SetUp() override {
        InstanceTable();  // the table's buckets exist for the whole run
        // Emptied before the blocks are counted too: what an earlier suite of the process left
        // (a game run's objects, say) is not this test's to free.
        ResetObjectState();
        VariableTest::SetUp();
        ResetObjectState();
        Code_SetCompiledTable(kEntries, kEntryCount);
        previousSprites_ = Instance_SetSprites(&sprites);
        previousRoom_ = Room_SetCurrentInstanceLists(&room);
        runs().clear();
        onRun() = nullptr;
    }
    void TearDown() override {
        Room_ClearInstances(&room);
        Room_SetCurrentInstanceLists(previousRoom_);
        Instance_SetSprites(previousSprites_);
        ResetObjectState();
        onRun() = nullptr;
        VariableTest::TearDown();
    }

    static void ResetObjectState() {
        Object_FreeAll();
        Run_ObjectChanges().Clear();
        Run_DepthChanges().Clear();
        Run_ActivationChanges().Clear();
        g_GameLoop.pendingRoom = kRoomNothingPending;
        Event_CurrentObject = -1;
        Event_CurrentType = 0;
        Event_CurrentNumber = 0;
        Instance_SetLastId(100000);
        Instance_SetSlotCount(0);  // named-variable lists, as a process starts with
    }

    // A new object under the index with an optional parent.
    static CObjectType* MakeObject(int index, int parent = -1) {
        auto* object = new CObjectType(index);
        object->SetName(("obj" + std::to_string(index)).c_str());
        object->parentIndex = parent;
        Object_Insert(object);
        Object_LinkParents();
        return object;
    }
    // Gives the object a handler that records its run under the handler number (0..7).
    static void GiveHandler(CObjectType* object, int type, int subtype, int handler) {
        object->EventSlot(type, subtype)->SetCode(new CCode(handler, false), "");
    }
    CObjectInstance* Make(int object, float x = 0, float y = 0) {
        return Room_AddInstance(&room, x, y, object);
    }

    static std::vector<SHandlerRun>& runs() {
        static std::vector<SHandlerRun> list;
        return list;
    }
    // Called by every handler after it recorded its run.
    static std::function<void(CObjectInstance*, CObjectInstance*)>& onRun() {
        static std::function<void(CObjectInstance*, CObjectInstance*)> hook;
        return hook;
    }

    FakeSprites sprites;
    SRoomInstanceLists room;

private:
    template <int N>
    static void Handler(CObjectInstance* self, CObjectInstance* other) {
        runs().push_back(SHandlerRun{"h" + std::to_string(N), self, other, Event_CurrentObject,
                                     Event_CurrentType, Event_CurrentNumber});
        if (onRun()) onRun()(self, other);
    }
    static constexpr int kEntryCount = 4;
    static inline const SCompiledCodeEntry kEntries[kEntryCount] = {
        {"h0", &Handler<0>, nullptr},
        {"h1", &Handler<1>, nullptr},
        {"h2", &Handler<2>, nullptr},
        {"h3", &Handler<3>, nullptr},
    };

    IInstanceSprites* previousSprites_ = nullptr;
    SRoomInstanceLists* previousRoom_ = nullptr;
};
