// oTunnelMan: the conversation of the between-level rooms, the donation chosen with up and down
// and paid off the shortcut of the room; he faces right in the title room.
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

constexpr double kHoldDelay = 20;   // steps of a hold before the amount moves
constexpr double kFastAfter = 100;  // steps of a hold after which it moves ten times faster

enum ETalk { kWaiting = 0, kGreeting = 1, kAsking = 2, kThanks = 3, kRefused = 4, kPaidOff = 5 };

bool InRoom(CObjectInstance* self, CObjectInstance* other, const char* room) {
    return gm::Script(self, other, res::script::isRoom, {room}).Truth();
}

// The first and third shortcuts are paid in `tunnel1`, the second in `tunnel2`.
bool PaysSecondShortcut(CObjectInstance* self, CObjectInstance* other) {
    return !InRoom(self, other, "rTransition1x") && !InRoom(self, other, "rTransition3x");
}

gm::Name PriceOf(bool second) {
    return second ? gm::Name("tunnel2") : gm::Name("tunnel1");
}

bool EitherPlayer(CObjectInstance* self, CObjectInstance* other, int check) {
    return gm::Script(self, other, check, {0}).Truth() ||
           gm::Script(self, other, check, {1}).Truth();
}

void TunnelManCreate(CObjectInstance* self, CObjectInstance* other) {
    SetAll(self, {{"talk", kWaiting},
                  {"donate", 0},
                  {"upCounter", 0},
                  {"downCounter", 0},
                  {"upHeld", 0},
                  {"downHeld", 0}});
    if (InRoom(self, other, "rTitle")) gm::Set(self, "sprite_index", res::sprite::sTunnelManRight);
}

void ReleaseFigures(CObjectInstance* self, CObjectInstance* other) {
    gm::With(res::object::oPDummy, self, other, [](CObjectInstance* figure, CObjectInstance*) {
        gm::Set(figure, "status", gm::Get(figure, "TRANSITION"));
        gm::Set(figure, "sprite_index", gm::Get(figure, "sprRun"));
    });
}

void Settle(CObjectInstance* self, CObjectInstance* other) {
    const bool second = PaysSecondShortcut(self, other);
    const gm::Name price = PriceOf(second);
    const double donate = gm::GetReal(self, "donate");
    if (Real_CompiledGt(donate, 0)) {
        const bool paidOff = Real_CompiledGe(donate, gm::GlobalReal(price));
        gm::Set(self, "talk", paidOff ? kPaidOff : kThanks);
        // Paying off the second shortcut starts the third, one above its price.
        if (paidOff && second) gm::SetGlobal("tunnel1", gm::GlobalReal("tunnel3Max") + 1);
        gm::SetGlobal("money", gm::GlobalReal("money") - donate);
        gm::SetGlobal(price, gm::GlobalReal(price) - donate);
    } else {
        gm::Set(self, "talk", kRefused);
    }
    ReleaseFigures(self, other);
}

// One step of a hold of up (`sign` 1) or down (-1): nothing in the delay, then 100 a step,
// 1000 a step once the hold is long.
void Hold(CObjectInstance* self, int sign, gm::Name counter, gm::Name held, gm::Name otherHeld) {
    gm::Increase(self, held, 1);
    gm::Set(self, otherHeld, 0);
    if (Below(self, counter, kHoldDelay)) {
        gm::Increase(self, counter, 1);
        return;
    }
    gm::Increase(self, "donate", sign * (Above(self, held, kFastAfter) ? 1000 : 100));
}

void Choose(CObjectInstance* self, CObjectInstance* other) {
    if (EitherPlayer(self, other, res::script::checkUp)) {
        Hold(self, 1, "upCounter", "upHeld", "downHeld");
        const double money = gm::GlobalReal("money");
        if (Above(self, "donate", money)) gm::Set(self, "donate", money);
        const double remaining = gm::GlobalReal(PriceOf(PaysSecondShortcut(self, other)));
        if (Above(self, "donate", remaining)) gm::Set(self, "donate", remaining);
        gm::Set(self, "downCounter", 0);
    } else if (EitherPlayer(self, other, res::script::checkDown)) {
        Hold(self, -1, "downCounter", "downHeld", "upHeld");
        if (Below(self, "donate", 0)) gm::Set(self, "donate", 0);
        gm::Set(self, "upCounter", 0);
    } else {
        SetAll(self, {{"upCounter", 0}, {"downCounter", 0}, {"upHeld", 0}, {"downHeld", 0}});
    }
}

void TunnelManStep(CObjectInstance* self, CObjectInstance* other) {
    if (EitherPlayer(self, other, res::script::checkAttackPressed)) {
        if (Equals(self, "talk", kGreeting))
            gm::Set(self, "talk", kAsking);
        else if (Equals(self, "talk", kAsking))
            Settle(self, other);
    }
    if (Equals(self, "talk", kAsking)) Choose(self, other);
}

}  // namespace

void Characters_RegisterTunnelMan(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTunnelMan_Create_0", TunnelManCreate);
    table.AddEvent("qvs_Object_oTunnelMan_Step_0", TunnelManStep);
}
