// The item-use tests' level, the queued draws and the things in the hands.
#include "tests/game/items/item_use_room.h"

#include <cmath>

#include "game/resource_index.h"

namespace game_test {

void ItemUseRoom::StartItems(float x, float y, float floorRight) {
    realItemScripts = true;
    StubScript("playSoundStash");
    // The stub takes one queued value per call. With the queue empty it spends exactly one draw of
    // the engine's generator, which the seeded shotgun test relies on when it replays the
    // sequence.
    StubScript("rand", [this](const SStubCall& call) {
        if (!draws_.empty()) {
            const double next = draws_.front();
            draws_.pop_front();
            return next;
        }
        const double low = call.arguments.at(0), high = call.arguments.at(1);
        // random stops short of its argument, so adding 1 before flooring makes the upper bound
        // reachable: for 6 and 8, a draw below 3 floors to 0, 1 or 2 and gives 6, 7 or 8.
        return std::floor(gm::Call(nullptr, nullptr, "random", {high - low + 1}).Real()) + low;
    });
    StartLevel(x, y, floorRight);
    gm::SetGlobal("damselsBought", 0);
    // Told apart in the recorded calls: 201 upward in this order.
    int handle = 201;
    // Tests compare against these numbers literally, for example 201 for the throw and 205 for the
    // bow, so new names belong at the end.
    for (const char* name : {"sndThrow", "sndShotgun", "sndPsychic", "sndTeleport", "sndBowPull",
                             "sndDamsel", "sndArrowTrap", "sndWhip", "sndPickup"})
        gm::SetGlobal(gm::Name(name), handle++);
}

CObjectInstance* ItemUseRoom::InHands(int object, const char* type, double heavy) {
    CObjectInstance* item = Thing(object, GetReal(p, "x"), GetReal(p, "y"));
    gm::Set(item, "type", type);
    Set(item, "heavy", heavy);
    Set(item, "held", GetReal(p, "index"));
    Set(p, "holdItem", gm::Id(item));
    gm::Set(p, "pickupItemType", type);
    return item;
}

CObjectInstance* ItemUseRoom::Nth(int object, int n) {
    return gm::Instance(gm::Call(nullptr, nullptr, "instance_find", {object, n}).Int());
}

}  // namespace game_test
