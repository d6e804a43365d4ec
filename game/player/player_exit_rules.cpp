// The entry test, held-item rules and score page the exits, doors and game over share.
#include "game/player/player_exit_rules.h"

#include "game/resource_index.h"

namespace {

using gm::Value;

// Holds the checks and item rules that doors have in common. A door asks PlayerExit_Busy and
// PlayerExit_Steps whether the player may enter and PlayerExit_PointOn what lies under it;
// PlayerExit_PutAwayItem then disposes of the held item. The helpers keep no state of their own:
// they work on the player's variables, the supply counters and the player's slot of
// global.pickupItem.
void SetPickup(CObjectInstance* self, const Value& kind) {
    gm::SetGlobal("pickupItem", kind, gm::Get(self, "dp_index").Int());
}

void DestroyItem(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    gm::With(item, self, other,
             [](CObjectInstance* s, CObjectInstance* o) { gm::Call(s, o, "instance_destroy"); });
}

// One more of a counter script's supply for the player.
void ReturnToSupply(CObjectInstance* self, CObjectInstance* other, int counter) {
    // The supply is keyed by index, unlike the pickup slot, which uses dp_index. A count of 0 is
    // read and 1 written back.
    const Value index = gm::Get(self, "index");
    const Value count = gm::Script(self, other, counter, {index});
    gm::Script(self, other, counter, {index, gm::Plus(count, 1.0)});
}

}  // namespace

// One true flag is enough, and the search stops at the first.
bool PlayerExit_Busy(CObjectInstance* self) {
    for (const char* blocker : {"dead", "stunned", "whipping"})
        if (gm::Get(self, blocker).Truth()) return true;
    return false;
}

bool PlayerExit_Steps(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "kPay").Int() <= 0) return false;
    if (!gm::Script(self, other, res::script::platformCharacterIs, {gm::Get(self, "ON_GROUND")})
             .Truth())
        return false;
    // The exit sprite marks a player already walking through a door; without this test a held pay
    // key would enter again on later steps.
    return !Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprExit"));
}

// The closing zeros ask for bounding boxes rather than precise masks and do not exclude the
// caller. Callers test the result with Truth before using it as an instance.
Value PlayerExit_PointOn(CObjectInstance* self, CObjectInstance* other, int object) {
    return gm::Call(self, other, "collision_point",
                    {gm::Get(self, "x"), gm::Get(self, "y"), object, 0, 0});
}

int PlayerExit_ScoresPage(CObjectInstance* self) {
    const double room = gm::GetReal(self, "room");
    if (Real_CompiledEq(room, res::room::rSun)) return 1;
    if (Real_CompiledEq(room, res::room::rMoon)) return 2;
    if (Real_CompiledEq(room, res::room::rStars)) return 3;
    // Every other room falls through to the main page, so a new challenge room needs its own line
    // above.
    return 0;
}

bool PlayerExit_TextIs(const Value& value, const char* text) {
    return value.Is(text);
}

void PlayerExit_PutAwayItem(CObjectInstance* self, CObjectInstance* other, int32_t item) {
    const Value type = gm::GetOn(item, "type");
    if (gm::GetOn(item, "heavy").Truth()) {
        // Only the held flag changes; the instance stays in the level and no pickup is recorded.
        gm::SetOn(item, "held", 0);
    } else if (PlayerExit_TextIs(type, "Bomb")) {
        if (gm::GetOn(item, "armed").Truth()) {
            gm::SetOn(item, "held", 0);  // a lit bomb stays in the level
        } else {
            ReturnToSupply(self, other, res::script::scrPlayerBombs);
            DestroyItem(self, other, item);
        }
        // Reached by lit and unlit bombs alike, so what pickupItemType names is carried on in both
        // cases.
        SetPickup(self, gm::Get(self, "pickupItemType"));
    } else if (PlayerExit_TextIs(type, "Rope")) {
        ReturnToSupply(self, other, res::script::scrPlayerRopes);
        DestroyItem(self, other, item);
        SetPickup(self, gm::Get(self, "pickupItemType"));
    } else {
        // The type name is all that outlives the item, which is removed just below.
        SetPickup(self, type);
        gm::With(item, self, other, [](CObjectInstance* s, CObjectInstance* o) {
            // Has to precede the destroy call, whose event would otherwise see the old value.
            gm::Set(s, "breakPieces", 0);
            gm::Call(s, o, "instance_destroy");
        });
    }
}
