// The alarm and Other stages: countdown rules and the once-only Outside Room event.
#include <gtest/gtest.h>

#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "tests/object/object_fixture.h"

namespace {

class EventStages : public ObjectTest {
protected:
    void TearDown() override {
        ObjectLists_Free();
        ObjectTest::TearDown();
    }
    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const SHandlerRun& run : runs())
            numbers.push_back(run.eventNumber);
        runs().clear();
        return numbers;
    }
};

TEST_F(EventStages, AnAlarmAtOneFiresAndOneAtZeroStopsWithoutFiring) {
    CObjectType* object = MakeObject(0);
    GiveHandler(object, kEventAlarm, 0, 0);
    GiveHandler(object, kEventAlarm, 1, 0);
    ObjectLists_Build();
    CObjectInstance* instance = Make(0);
    instance->SetAlarm(0, 1);
    instance->SetAlarm(1, 0);
    instance->SetAlarm(2, 5);  // no handler: it does not count down
    HandleAlarm();
    EXPECT_EQ(Numbers(), (std::vector<int>{0}));
    EXPECT_EQ(instance->GetAlarm(0), 0);
    EXPECT_EQ(instance->GetAlarm(1), -1);
    EXPECT_EQ(instance->GetAlarm(2), 5);
    HandleAlarm();
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(instance->GetAlarm(0), -1);
}

TEST_F(EventStages, OutsideRoomFiresOnceOnLeavingAndBoundaryEveryStep) {
    CObjectType* object = MakeObject(0);
    GiveHandler(object, kEventOther, 0, 0);
    GiveHandler(object, kEventOther, 1, 0);
    ObjectLists_Build();
    CRoomData running;
    running.width = 100;
    running.height = 100;
    SetCurrentRoom(&running);
    // Without a sprite the position is tested: x = width is still inside.
    CObjectInstance* instance = Room_AddInstance(&running.lists, 100, 50, 0);
    HandleOther();
    EXPECT_TRUE(Numbers().empty());
    instance->SetPosition(100.5f, 50);
    HandleOther();
    HandleOther();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 1}));
    instance->SetPosition(50, 50);
    HandleOther();
    instance->SetPosition(-1, 50);
    HandleOther();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
    SetCurrentRoom(nullptr);
    Room_SetCurrentInstanceLists(&room);
}

}  // namespace
