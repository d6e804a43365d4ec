// Instance commands: create and destroy with their events, change, deactivation through
// the pending list, and the room goto family's bounds.
#include "engine/room/instance_commands.h"

#include <gtest/gtest.h>

#include "engine/form/chunk_records.h"
#include "engine/room/room_definitions.h"
#include "engine/run/active_lists.h"
#include "tests/object/object_fixture.h"

namespace {

class InstanceCommands : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        CObjectType* parent = MakeObject(0);
        GiveHandler(parent, kEventCreate, 0, 0);
        GiveHandler(parent, kEventDestroy, 0, 1);
        MakeObject(1, 0);
        CObjectType* other = MakeObject(2);
        GiveHandler(other, kEventCreate, 0, 2);
    }
    static std::vector<std::string> Handlers() {
        std::vector<std::string> names;
        for (const SHandlerRun& run : runs())
            names.push_back(run.handler);
        runs().clear();
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(InstanceCommands, CreateDestroyAndChangeRunTheirEventsOnce) {
    CObjectInstance* made = Command_InstanceCreate(1, 3, 4);  // inherits Create and Destroy
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Handlers(), (Names{"h0"}));
    EXPECT_EQ(Command_InstanceCreate(9, 0, 0), nullptr);  // no such object
    Command_InstanceChange(made, 2, true);                // Destroy of the old, Create of the new
    EXPECT_EQ(Handlers(), (Names{"h1", "h2"}));
    EXPECT_EQ(made->objectIndex, 2);
    ApplyObjectChanges();
    Command_InstanceChange(made, 0, false);
    Command_InstanceDestroy(made);
    Command_InstanceDestroy(made);  // a second destroy does nothing
    EXPECT_EQ(Handlers(), (Names{"h1"}));
    EXPECT_TRUE(made->markedDestroyed);
}

TEST_F(InstanceCommands, DeactivationTakesEffectWhenTheListsAreApplied) {
    CObjectInstance* a = Make(0);
    CObjectInstance* b = Make(1);
    CObjectInstance* c = Make(2);
    Command_DeactivateObject(nullptr, nullptr, 0);  // object 0 with its child
    EXPECT_TRUE(a->deactivated && b->deactivated && !c->deactivated);
    Room_UpdateActivation(&room);
    Run_ActivationChanges().Clear();
    EXPECT_EQ(room.active.count, 1);
    EXPECT_EQ(room.deactivated.count, 2);
    Command_ActivateObject(nullptr, nullptr, b->id);
    Room_UpdateActivation(&room);
    Run_ActivationChanges().Clear();
    EXPECT_EQ(room.active.count, 2);
    EXPECT_FALSE(b->deactivated);
}

// The lockstep's freeze in one call: the ids in the order a `with (all)` visits (the room's
// list from its end), leaving out the keeper's and those destroyed or deactivated already, then
// all but the keeper deactivated as Command_DeactivateAll leaves them. The wake by values
// activates as instance_activate_object reads each: an id rounded to the nearest, an object
// with its instances, self; a run holding a value that is not a number is refused whole.
TEST_F(InstanceCommands, TheFreezeInOneCallIsWithAllThenDeactivateAllAndTheWakeEachActivation) {
    CObjectInstance* a = Make(0);
    CObjectInstance* keeper = Make(2);
    CObjectInstance* b = Make(1);
    CObjectInstance* c = Make(2);
    CObjectInstance* gone = Make(1);
    CObjectInstance* asleep = Make(0);
    CObjectInstance* d = Make(0);
    a->SetDepth(5);
    d->SetDepth(-5);
    UpdateActiveLists();  // the room's order: d, keeper, b, c, gone, asleep, a
    Command_DeactivateObject(nullptr, nullptr, asleep->id);
    UpdateActiveLists();
    gone->markedDestroyed = true;
    std::vector<double> ids;
    Command_FreezeAllBut(keeper, &ids);
    EXPECT_EQ(ids,
              (std::vector<double>{double(a->id), double(c->id), double(b->id), double(d->id)}));
    for (CObjectInstance* at : {a, b, c, d, asleep})
        EXPECT_TRUE(at->deactivated) << at->id;
    EXPECT_FALSE(keeper->deactivated);
    EXPECT_FALSE(gone->deactivated);
    EXPECT_EQ(Run_ActivationChanges().Items(), (std::vector<CObjectInstance*>{d, keeper, b, c, a}));
    UpdateActiveLists();
    EXPECT_EQ(room.active.count, 2);  // the keeper, and the destroyed one the room drops later

    const auto value = [](double real) {
        VMValue v;
        VMValue_SetReal(&v, real);
        return v;
    };
    std::vector<VMValue> refused = {value(a->id), value(0)};
    VMValue_SetUndefined(&refused[1]);
    EXPECT_FALSE(Command_ActivateEach(keeper, keeper, refused.data(), 2));
    EXPECT_TRUE(a->deactivated) << "nothing of a refused run is done";
    // b's id less a quarter: truncated it would name the keeper.
    std::vector<VMValue> wake = {value(b->id - 0.25), value(2), value(-1)};
    EXPECT_TRUE(Command_ActivateEach(d, keeper, wake.data(), int(wake.size())));
    EXPECT_FALSE(b->deactivated);
    EXPECT_FALSE(c->deactivated) << "object 2";
    EXPECT_FALSE(d->deactivated) << "self";
    EXPECT_TRUE(a->deactivated);
    EXPECT_TRUE(asleep->deactivated);
    UpdateActiveLists();
    EXPECT_EQ(room.active.count, 5);
}

// The wake by the freeze's ids takes the instances the freeze gathered only where each is what
// its id finds: not once a place holds another id, once an instance left the table and its id
// went to a new one (after more removals than are kept count of, too), or where two instances
// held one id at the freeze.
TEST_F(InstanceCommands, TheWakeByTheFreezesIdsWakesWhatEachIdFinds) {
    enum class EChange {
        kNone,
        kAnotherId,
        kIdGivenAgain,
        kManyGoneAndIdGivenAgain,
        kSharedAtTheFreeze
    };
    for (const EChange change : {EChange::kNone, EChange::kAnotherId, EChange::kIdGivenAgain,
                                 EChange::kManyGoneAndIdGivenAgain, EChange::kSharedAtTheFreeze}) {
        SCOPED_TRACE(static_cast<int>(change));
        CObjectInstance* keeper = Make(2);
        std::vector<CObjectInstance*> others;
        if (change == EChange::kManyGoneAndIdGivenAgain)
            for (int k = 0; k < 100; ++k)
                others.push_back(Make(1));
        CObjectInstance* a = Make(0);
        CObjectInstance* b = Make(0);
        CObjectInstance* twin = nullptr;
        if (change == EChange::kSharedAtTheFreeze) {
            Instance_SetLastId(b->id - 1);
            twin = Make(0);  // b's id: the table finds b by it
            Instance_SetLastId(b->id + 10);
        }
        std::vector<double> ids;
        Command_FreezeAllBut(keeper, &ids);
        UpdateActiveLists();
        std::vector<VMValue> values(ids.size());
        for (size_t k = 0; k < ids.size(); ++k)
            VMValue_SetReal(&values[k], ids[k]);
        const double aId = a->id;
        CObjectInstance* reborn = nullptr;
        if (change == EChange::kAnotherId) {
            // a's place names b: a sleeps on.
            for (VMValue& value : values)
                if (value.real == aId) value.real = b->id;
        } else if (change == EChange::kIdGivenAgain ||
                   change == EChange::kManyGoneAndIdGivenAgain) {
            Room_RemoveInstance(&room, a);
            for (CObjectInstance* other : others)  // a's removal is no longer the latest few
                Room_RemoveInstance(&room, other);
            Instance_SetLastId(int32_t(aId) - 1);
            reborn = Make(0);
            Instance_Deactivate(reborn);
            UpdateActiveLists();
        }
        EXPECT_TRUE(Command_ActivateEach(keeper, keeper, values.data(), int(values.size())));
        UpdateActiveLists();
        EXPECT_FALSE(b->deactivated);
        if (reborn) {
            EXPECT_FALSE(reborn->deactivated) << "the instance a's id finds now";
        } else {
            EXPECT_EQ(a->deactivated, change == EChange::kAnotherId);
        }
        if (twin) EXPECT_TRUE(twin->deactivated) << "b's id finds b, not its twin";
        Room_ClearInstances(&room);
        Run_ActivationChanges().Clear();
        Instance_SetLastId(100000);
    }
}

TEST_F(InstanceCommands, RegionsSelectByBoxOrPositionAndSeeTheStagesOwnChanges) {
    sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    Object_Lookup(2)->spriteIndex = 0;
    CObjectInstance* self = Make(0, 50, 50);
    CObjectInstance* point = Make(0, 100.5f, 10);  // no sprite: its position counts
    CObjectInstance* boxed = Make(2, -10, 90);     // box -10..5 x 90..105 reaches in
    CObjectInstance* outside = Make(0, 101, 10);
    Command_DeactivateRegion(self, 0, 0, 100.5f, 100, true, true);
    EXPECT_FALSE(self->deactivated);  // not-self keeps it
    EXPECT_TRUE(point->deactivated && boxed->deactivated);
    EXPECT_FALSE(outside->deactivated);
    // Activating in the same stage finds them in the active list still.
    Command_ActivateRegion(90, 0, 20, 20, true);
    EXPECT_FALSE(point->deactivated);
    EXPECT_TRUE(boxed->deactivated);
    Command_DeactivateAll(nullptr, false);
    Command_ActivateAll();
    for (CObjectInstance* at : {self, point, boxed, outside})
        EXPECT_FALSE(at->deactivated);
    Command_DeactivateRegion(nullptr, 0, 0, 100, 100, false, false);  // those outside it
    EXPECT_TRUE(point->deactivated && outside->deactivated);
    EXPECT_FALSE(self->deactivated || boxed->deactivated);
}

// A sprite that exists gives the instance its box even when its mask names no sprite: the box
// is then the whole-pixel point, which lies in the region where the position does not.
TEST_F(InstanceCommands, ARegionTakesTheBoxOfAnInstanceWithASpriteAndAMissingMask) {
    sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    Object_Lookup(2)->spriteIndex = 0;
    CObjectInstance* masked = Make(2, 100.75f, 10);
    masked->maskIndex = 7;  // no such sprite
    masked->MarkBoxDirty();
    Command_DeactivateRegion(nullptr, 0, 0, 100.5f, 100, true, false);
    EXPECT_TRUE(masked->deactivated);
}

TEST_F(InstanceCommands, PositionDestroyAndChangeTakeEveryInstanceAtThePoint) {
    sprites.sprites[0] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
    Object_Lookup(2)->spriteIndex = 0;
    CObjectInstance* a = Make(2, 0, 0);
    CObjectInstance* b = Make(2, 8, 8);
    CObjectInstance* c = Make(2, 30, 30);
    Command_PositionChange(10, 10, 9, false);  // no such object: nothing changes
    EXPECT_EQ(a->objectIndex, 2);
    Command_PositionChange(10, 10, 1, false);
    EXPECT_EQ(a->objectIndex, 1);
    EXPECT_EQ(b->objectIndex, 1);
    EXPECT_EQ(c->objectIndex, 2);
    ApplyObjectChanges();
    a->SetSpriteIndex(0);
    b->SetSpriteIndex(0);
    runs().clear();
    Command_PositionDestroy(10, 10);
    EXPECT_TRUE(a->markedDestroyed && b->markedDestroyed);
    EXPECT_FALSE(c->markedDestroyed);
    EXPECT_EQ(Handlers(), (Names{"h1", "h1"}));  // object 1 inherits the Destroy event
    Command_InstanceSetSprite(c, 4);
    EXPECT_EQ(c->spriteIndex, 0);
}

TEST_F(InstanceCommands, GotoPastTheEndOfTheOrderEndsTheRun) {
    SRoomRecord only;
    SRoomDefinitions definitions{{&only}, {0}};
    Room_SetDefinitions(&definitions);
    g_GameLoop.currentRoomIndex = 0;
    Command_RoomGoto(0);
    EXPECT_EQ(g_GameLoop.pendingRoom, 0);
    Command_RoomGotoNext();
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndRun);
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Command_RoomGoto(3);
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndRun);

    // The last room of an order that holds it twice has no next room, whatever its first place.
    SRoomRecord second;
    SRoomDefinitions twice{{&only, &second}, {0, 1, 0}};
    Room_SetDefinitions(&twice);
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Command_RoomGotoNext();
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndRun);
    g_GameLoop.pendingRoom = kRoomNothingPending;
    g_GameLoop.currentRoomIndex = 1;
    Command_RoomGotoNext();
    EXPECT_EQ(g_GameLoop.pendingRoom, 0);
    Room_SetDefinitions(nullptr);
    g_GameLoop.currentRoomIndex = -1;
}

}  // namespace
