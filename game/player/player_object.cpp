// oPlayer1's Create (numbering, registration in oGlobals, the player's variables, its style)
// and Destroy (unregistering).
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// The player's starting numbers, set in one block after the character set-up with its texts.
constexpr std::pair<const char*, double> kStartReals[] = {
    // Number, life cycle and view.
    {"active", 1},
    {"dead", 0},
    {"deadCounter", 100},
    {"inited", 0},
    {"moveToggle", 1},
    {"viewCount", 0},
    {"lookOff", 0},
    {"exitTime", 0},
    {"firstLevelSkip", 1},
    {"levelSkip", 1},
    {"distToNearestLightSource", 999},
    // Input state.
    {"kAttack", 1},
    {"kAttackPressed", 0},
    {"kAttackReleased", 0},
    {"kItem", 0},
    {"kItemPressed", 0},
    {"kItemReleased", 0},
    {"kRope", 0},
    {"kBomb", 0},
    {"kPay", 0},
    // The pay key counts only once it has gone down in this room: a key still held from the
    // door that led here would take the arrival, who stands in a door, straight back out.
    {"payHeldOver", 1},
    {"kJumped", 0},
    {"cantJump", 0},
    // A player can be carried like an item, so it has an item's properties.
    {"held", 0},
    {"holdItem", 0},
    {"safe", 1},
    {"heavy", 1},
    {"canPickUp", 1},
    {"forSale", 0},
    {"cost", 0},
    {"value", 0},
    {"new", 0},
    {"cimg", 0},
    // Weapons and attacks.
    {"firing", 0},
    {"firingMax", 20},
    {"firingPistolMax", 20},
    {"firingShotgunMax", 40},
    {"bowArmed", 0},
    {"bowStrength", 0},
    {"holdArrow", 0},
    {"holdArrowToggle", 0},
    {"ARROW_NORM", 1},
    {"ARROW_BOMB", 2},
    {"bombArrowCounter", 80},
    {"whipping", 0},
    // Door and exit kinds.
    {"xSTART", 0},
    {"xTUTORIAL", 1},
    {"xSCORES", 2},
    {"xTITLE", 3},
    {"xEND", 4},
    {"xSHORTCUT5", 5},
    {"xSHORTCUT9", 6},
    {"xSUN", 7},
    {"xMOON", 8},
    {"xSTARS", 9},
    {"xCHANGE", 10},
    {"xSHORTCUT13", 11},
    {"xCHANGE2", 12},
    // Movement and animation.
    {"myGrav", 0.6},
    {"idleFrames", 10},
    {"pushTimer", 0},
    {"whoaTimer", 0},
    {"whoaTimerMax", 30},
    {"fallTimer", 0},
    {"jetpackFuel", 0},
    {"bubbleTimer", 0},
    {"bubbleTimerMax", 20},
    // Damage, status and body.
    {"stunned", 0},
    {"stunTimer", 0},
    {"bounced", 0},
    {"throwTime", 0},
    {"wallHurt", 0},
    {"burning", 0},
    {"redColor", 0},
    {"redToggle", 0},
    {"point", 0},
    {"bloodLeft", 4},
    {"sacCount", 20},
    {"deadCap", 1},
    {"deadFor", 0},
    {"bet", 0},
    {"walkSndToggle", 0},
    {"climbSndToggle", 0}};

void Copy(CObjectInstance* self, gm::Name to, gm::Name from) {
    gm::Set(self, to, gm::Get(self, from));
}

void PlayerCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Script(self, other, res::script::characterCreateEvent);
    for (const auto& [name, value] : kStartReals)
        gm::Set(self, name, value);
    for (const char* name : {"holdItemType", "pickupItemType", "shopDesc", "deathReason"})
        gm::Set(self, name, "");
    gm::Set(self, "type", "Player");
    for (const char* name : {"state0", "state1", "state2"})
        Copy(self, name, "STANDING");
    Copy(self, "whipFacing", "RIGHT");
    gm::Set(self, "bloodless", gm::Global("hasKapala"));
    gm::Set(self, "invincible",
            gm::Script(self, other, res::script::select, {gm::Global("pvp"), 15, 30}));
    gm::Set(self, "pExit", 0);
    if (gm::Script(self, other, res::script::isRoom, {"rRorir"}).Truth())
        gm::Set(self, "active", 0);

    // The first of two players spawns the second, whose Create runs inside this one.
    if (gm::Global("dp_single").Truth()) {
        gm::Set(self, "dp_index", 0);
    } else if (Real_CompiledEq(
                   gm::Call(self, other, "instance_number", {res::object::oPlayer}).Real(), 1)) {
        gm::Set(self, "dp_index", 0);
        gm::Script(self, other, res::script::scrSpawnPlayer,
                   {gm::Get(self, "x"), gm::Get(self, "y")});
    } else {
        gm::Set(self, "dp_index", 1);
    }
    const Value index = gm::Plus(gm::Get(self, "dp_index"), 1.0);
    gm::Set(self, "index", index);
    gm::SetOn(res::object::oGlobals, "player", gm::Id(self), index.Int());
    gm::Set(self, "stash", gm::Script(self, other, res::script::findStash, {index}));
    gm::Set(self, "spectate", 75);
    if (Real_CompiledLe(gm::Script(self, other, res::script::scrPlayerLife, {index}).Real(), 0)) {
        gm::Set(self, "active", 0);
        gm::Set(self, "visible", 0);
        gm::Set(self, "dead", 1);
        gm::Set(self, "deadCap", 0);
        gm::Set(self, "spectate", 0);
    }
    gm::Script(self, other, res::script::scrLoadStyle,
               {gm::Global("dp_style", gm::Get(self, "dp_index").Int())});
    Copy(self, "sprite_index", "sprStand");
}

// A newer instance may have taken over this player's number: its entry stays.
void PlayerDestroy(CObjectInstance* self, CObjectInstance* other) {
    const Value index = gm::Get(self, "index");
    if (Real_CompiledEq(gm::GetOn(res::object::oGlobals, "player", index.Int()).Real(),
                        gm::Id(self)))
        gm::SetOn(res::object::oGlobals, "player", 0, index.Int());
    gm::Script(self, other, res::script::trace, {"Player " + index.Str() + " destroyed"});
}

}  // namespace

void Player_RegisterObject(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Create_0", PlayerCreate);
    table.AddEvent("qvs_Object_oPlayer1_Destroy_0", PlayerDestroy);
}
