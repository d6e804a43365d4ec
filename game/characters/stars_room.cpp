// oStarsRoom, the shotgun challenge: angry shopkeepers dropping in faster as the kills mount,
// and spiders once there are kills to their odds.
#include "game/characters/challenge_rooms.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

double Rand(CObjectInstance* self, CObjectInstance* other, double a, double b) {
    return gm::Script(self, other, res::script::rand, {a, b}).Real();
}

// One of the four drop places on the top edge.
void DropAtTop(CObjectInstance* self, CObjectInstance* other, int object) {
    // The places are x 32, 112, 192 and 272, for k from 0 to 3.
    const double k = Rand(self, other, 0, 3);
    gm::Call(self, other, "instance_create", {k * 80 + 32, 0, object});
}

// Starts three separate timers: alarm 0 for shopkeepers, 10 for the music and 11 for spiders. The
// handlers for 0 and 11 set their own alarm again, so these first values are what gets each chain
// going.
void StarsCreate(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Start(self, other, kStarsRoom);
    gm::Set(self, "alarm", 100, 0);
    gm::Set(self, "alarm", 100, 10);
    gm::Set(self, "alarm", 110, 11);
}

void StarsShopkeeper(CObjectInstance* self, CObjectInstance* other) {
    // Returning before the alarm is set ends the chain, so no more shopkeepers come.
    if (!Challenge_PlayersAlive(self, other)) return;
    DropAtTop(self, other, oShopkeeper2);
    const double kills = gm::GetReal(self, "shopkeeperKills");
    // The more kills, the sooner the next shopkeeper.
    constexpr struct { double least, wait; } kPace[] = {{40, 100}, {30, 125}, {20, 150}, {10, 175}};
    double next = 200;
    // The rows run from most kills to fewest and the first match wins, so their order matters.
    // With 25 kills the rows for 40 and 30 fail and 20 matches, giving 150 steps; under 10 kills
    // the wait stays 200.
    for (const auto& pace : kPace)
        if (!Real_CompiledLt(kills, pace.least)) {
            next = pace.wait;
            break;
        }
    gm::Set(self, "alarm", next, 0);
}

void StarsSpider(CObjectInstance* self, CObjectInstance* other) {
    if (!Challenge_PlayersAlive(self, other)) return;
    const double r = Rand(self, other, 1, 100);
    // The kill count works as a percentage: at 30 kills a roll of 29 drops a spider and a roll of
    // 30 does not. As rolls start at 1, no spider comes at 0 or 1 kills.
    if (Real_CompiledLt(r, gm::GetReal(self, "shopkeeperKills"))) DropAtTop(self, other, oSpider);
    // The next roll is due in 20 steps whether or not a spider dropped.
    if (Challenge_PlayersAlive(self, other)) gm::Set(self, "alarm", 20, 11);
}

void StarsDraw(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Draw(self, other, kStarsRoom);
}

}  // namespace

void Characters_RegisterStarsRoom(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oStarsRoom_Create_0", StarsCreate);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_0", StarsShopkeeper);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_1", Challenge_Countdown1);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_2", Challenge_Countdown2);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_3", Challenge_Countdown3);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_10", Challenge_Music);
    table.AddEvent("qvs_Object_oStarsRoom_Alarm_11", StarsSpider);
    table.AddEvent("qvs_Object_oStarsRoom_Draw_0", StarsDraw);
}
