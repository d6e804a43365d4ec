// The object table: loading OBJT records, names, run-time additions and parent changes
// with cycles refused.
#include "engine/object/object_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/platform/console_log.h"
#include "tests/object/object_fixture.h"

namespace {

// A FORM image built word by word; offset 0 is never a record.
class FormBuilder {
public:
    FormBuilder() : bytes_(8, 0) {}
    uint32_t Words(std::initializer_list<uint32_t> words) {
        const auto at = static_cast<uint32_t>(bytes_.size());
        for (uint32_t w : words)
            for (int b = 0; b < 4; ++b)
                bytes_.push_back(static_cast<uint8_t>(w >> (8 * b)));
        return at;
    }
    uint32_t Text(const char* text) {
        const auto at = static_cast<uint32_t>(bytes_.size());
        bytes_.insert(bytes_.end(), text, text + std::strlen(text) + 1);
        return at;
    }
    static uint32_t FloatBits(float f) {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    }
    // An event record with one action whose code index is given.
    uint32_t Event(uint32_t subtype, uint32_t codeIndex) {
        const uint32_t action = Words({0, 0, 0, 0, 0, 0, 0, 0, codeIndex});
        return Words({subtype, 1, action});
    }
    // Event lists for the 12 types, only Step (3) with the records given; answers the
    // table of list offsets, which must follow its record at once.
    std::vector<uint32_t> EventLists(std::vector<uint32_t> stepEvents) {
        const uint32_t empty = Words({0});
        std::vector<uint32_t> step{static_cast<uint32_t>(stepEvents.size())};
        step.insert(step.end(), stepEvents.begin(), stepEvents.end());
        const uint32_t stepList = static_cast<uint32_t>(bytes_.size());
        for (uint32_t w : step)
            Words({w});
        std::vector<uint32_t> table{12};
        for (int t = 0; t < 12; ++t)
            table.push_back(t == 3 ? stepList : empty);
        return table;
    }
    // A format-9 record: the fixed fields, one shape point, then its event-list table.
    uint32_t Object(uint32_t name, uint32_t sprite, uint32_t parent, uint32_t depth, uint32_t solid,
                    const std::vector<uint32_t>& lists) {
        const uint32_t at = Words({name,
                                   sprite,
                                   1,
                                   solid,
                                   depth,
                                   0,
                                   parent,
                                   0xffffffffu,
                                   1,
                                   0,
                                   2,
                                   FloatBits(0.5f),
                                   FloatBits(0.1f),
                                   3,
                                   FloatBits(0.1f),
                                   FloatBits(0.2f),
                                   1,
                                   FloatBits(0.3f),
                                   1,
                                   0,
                                   FloatBits(1.5f),
                                   FloatBits(2.5f)});
        for (uint32_t w : lists)
            Words({w});
        return at;
    }
    uint32_t Chunk(std::vector<uint32_t> records) {
        chunk_.clear();
        std::vector<uint32_t> words{static_cast<uint32_t>(records.size())};
        words.insert(words.end(), records.begin(), records.end());
        for (uint32_t w : words)
            for (int b = 0; b < 4; ++b)
                chunk_.push_back(static_cast<uint8_t>(w >> (8 * b)));
        return static_cast<uint32_t>(chunk_.size());
    }
    bool Load(int format = 9) {
        return Object_Load(chunk_.data(), static_cast<uint32_t>(chunk_.size()), bytes_.data(),
                           bytes_.size(), format);
    }

private:
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> chunk_;
};

class ObjectTable : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { log += line; });
    }
    void TearDown() override {
        RunnerConsole().SetSink(previousSink_);
        ObjectTest::TearDown();
    }
    std::string log;

private:
    TConsole::Sink previousSink_;
};

TEST_F(ObjectTable, RecordsLoadWithTheirFieldsParentsAndHandlers) {
    FormBuilder form;
    const uint32_t baseName = form.Text("oBase");
    const uint32_t childName = form.Text("oChild");
    const uint32_t orphanName = form.Text("oOrphan");
    const uint32_t first = form.Event(0, 0);
    const uint32_t second = form.Event(0, 2);  // the same subtype: it replaces the first
    const auto baseLists = form.EventLists({first, second});
    const uint32_t base = form.Object(baseName, 0x80000005u, 0xffffffffu, 7, 1, baseLists);
    const auto none = form.EventLists({});
    const uint32_t child = form.Object(childName, 0xffffffffu, 0, 0, 0, none);
    const uint32_t orphan = form.Object(orphanName, 3, 7, 0, 0, none);
    form.Chunk({base, 0, child, orphan});
    Object_SpriteMarker = 0;
    ASSERT_TRUE(form.Load());

    EXPECT_EQ(Object_Count(), 4);
    EXPECT_FALSE(Object_IsDefined(1));
    EXPECT_STREQ(Object_GetName(1), "<undefined>");
    CObjectType* loaded = Object_Lookup(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->name, "oBase");
    EXPECT_EQ(loaded->spriteIndex, 5);
    EXPECT_EQ(Object_SpriteMarker, 0x80000000u);
    EXPECT_EQ(loaded->flags, kObjectFlagSolid | kObjectFlagVisible);
    EXPECT_EQ(loaded->depth, 7);
    EXPECT_TRUE(loaded->usesPhysics);
    EXPECT_EQ(loaded->collisionGroup, 3);
    EXPECT_EQ(loaded->friction, 0.3f);
    ASSERT_EQ(loaded->shapePointCount, 1);
    EXPECT_EQ(loaded->shapePoints[0].y, 2.5f);
    EXPECT_EQ(Object_Lookup(2)->spriteIndex, -1);
    EXPECT_EQ(Object_Lookup(2)->parent, loaded);
    EXPECT_EQ(Object_Lookup(3)->parent, nullptr);  // object 7 does not exist
    EXPECT_EQ(Object_Find("oChild"), 2);
    EXPECT_EQ(Object_Find("ochild"), -1);

    CObjectInstance* instance = Make(2);
    PerformInstanceEvent(instance, instance, kEventStep, 0);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].handler, "h2");
    EXPECT_EQ(runs()[0].eventObject, 0);
    EXPECT_TRUE(Object_Prepare());
    EXPECT_NE(log.find("Preparing 4 objects:\n\tObjects 0: oBase\n"), std::string::npos);
}

TEST_F(ObjectTable, ACycleOfParentsOrDamagedRecordsFailTheLoad) {
    FormBuilder form;
    const auto none = form.EventLists({});
    const uint32_t a = form.Object(form.Text("a"), 0, 1, 0, 0, none);
    const uint32_t b = form.Object(form.Text("b"), 0, 2, 0, 0, none);
    const uint32_t c = form.Object(form.Text("c"), 0, 1, 0, 0, none);  // b and c: a loop
    form.Chunk({a, b, c});
    EXPECT_FALSE(form.Load());
    EXPECT_NE(log.find("Creating a cycle in the parent relation.\n"), std::string::npos);

    Object_FreeAll();
    form.Chunk({0x7ffffff0u});
    EXPECT_FALSE(form.Load());
    Object_FreeAll();
    form.Chunk({a});
    EXPECT_TRUE(form.Load(5));  // the old layout reads the event lists at byte 32
    // Older than the physics fields, the record keeps the physics defaults all the same.
    const CObjectType* old = Object_Lookup(0);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->usesPhysics);
    EXPECT_EQ(old->friction, 0.2f);
    EXPECT_TRUE(old->awake);
    EXPECT_FALSE(old->kinematic);
}

TEST_F(ObjectTable, AddedObjectsTakeTheNextIndexAndAGeneratedName) {
    MakeObject(119);
    EXPECT_EQ(Object_Add(), 120);
    EXPECT_EQ(Object_Add(), 121);
    EXPECT_STREQ(Object_GetName(121), "__newobject121");
    EXPECT_EQ(Object_Find("__newobject120"), 120);
    EXPECT_EQ(Object_Count(), 122);
}

// A lookup finds what the table holds under the index as objects come and go, the first of
// two put under one index before the second, and nothing past the last index or below 0.
TEST_F(ObjectTable, LookupsFollowObjectsAddedAndDeleted) {
    CObjectType* first = MakeObject(7);
    CObjectType* second = MakeObject(7);
    EXPECT_EQ(Object_Lookup(7), first);
    EXPECT_EQ(Object_Lookup(6), nullptr);
    EXPECT_EQ(Object_Lookup(8), nullptr);
    EXPECT_EQ(Object_Lookup(-1), nullptr);
    EXPECT_EQ(Object_Lookup(kObjectIndexLimit), nullptr);
    EXPECT_TRUE(Object_Delete(7));
    EXPECT_EQ(Object_Lookup(7), second);
    EXPECT_TRUE(Object_Delete(7));
    EXPECT_EQ(Object_Lookup(7), nullptr);
    EXPECT_FALSE(Object_Delete(7));
    const int added = Object_Add();
    EXPECT_NE(Object_Lookup(added), nullptr);
    Object_FreeAll();
    EXPECT_EQ(Object_Lookup(added), nullptr);
}

// A name shared by several objects finds the first in the table's order (bucket by bucket,
// then as inserted), as objects are added, renamed and deleted between lookups.
TEST_F(ObjectTable, ALookupByNameFindsTheFirstBearerAsTheTableChanges) {
    MakeObject(3);
    MakeObject(515)->SetName("twin");  // the bucket of 3, after it
    CObjectType* far = MakeObject(600);
    EXPECT_EQ(Object_Find("twin"), 515);
    far->SetName("twin");
    EXPECT_EQ(Object_Find("twin"), 515);
    MakeObject(2)->SetName("twin");  // an earlier bucket
    EXPECT_EQ(Object_Find("twin"), 2);
    EXPECT_EQ(Object_Find("obj600"), -1);
    EXPECT_TRUE(Object_Delete(2));
    EXPECT_EQ(Object_Find("twin"), 515);
    Object_Lookup(515)->SetName("obj515");
    EXPECT_EQ(Object_Find("twin"), 600);
    EXPECT_EQ(Object_Find("obj515"), 515);
    Object_Lookup(3)->Reset();
    EXPECT_EQ(Object_Find("obj3"), -1);
    const int added = Object_Add();
    EXPECT_EQ(Object_Find(("__newobject" + std::to_string(added)).c_str()), added);
    Object_FreeAll();
    EXPECT_EQ(Object_Find("twin"), -1);
}

TEST_F(ObjectTable, SettingAParentThatWouldCloseACycleIsRefused) {
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    EXPECT_EQ(Object_SetParent(0, 2), EObjectParentResult::kCycle);  // to its own grandchild
    EXPECT_EQ(Object_SetParent(1, 1), EObjectParentResult::kCycle);  // to itself
    EXPECT_STREQ(Object_ParentResultMessage(EObjectParentResult::kCycle),
                 "Creating a cycle in the parent relation.");
    EXPECT_EQ(Object_Lookup(0)->parentIndex, -1);
    EXPECT_EQ(Object_Lookup(1)->parentIndex, 0);
    EXPECT_EQ(Object_SetParent(2, 9), EObjectParentResult::kNoSuchParent);
    EXPECT_EQ(Object_SetParent(9, 0), EObjectParentResult::kNoSuchObject);
    EXPECT_EQ(Object_SetParent(2, 0), EObjectParentResult::kSet);
    EXPECT_EQ(Object_Lookup(2)->parent, Object_Lookup(0));
    EXPECT_EQ(Object_SetParent(2, -1), EObjectParentResult::kSet);
    EXPECT_EQ(Object_Lookup(2)->parent, nullptr);
    EXPECT_FALSE(Object_HasParentCycle(2));
}

}  // namespace
