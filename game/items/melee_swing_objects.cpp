// The swing objects: the whip, machete and mattock wind-ups behind the player, then the whip,
// slash and mattock hit in front, each following its owner while it lasts.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::sprite;

// Keeps short-lived attack objects beside the player who made them. A Create event sets the type
// and damage; Follow, run from the Step events, finds the owner by number, places the object 16
// pixels to one side and destroys it once the owner is gone. Follow depends on `owner` and
// `sprite_index`, which scrUseWhip sets after creation before it performs Step 0, so that the
// swing is in place at once. Vanish ends an object on its alarm or, for the slash, at the end of
// its animation.
constexpr double kReach = 16;

// The sign of `rightOffset` separates wind-ups from hits. With the player at x 100 and the
// right-hand sprite, kWhipPre gives 84 and kWhip 116; the left-hand sprites swap the two.
struct SSides {
    int right, left;
    double rightOffset;  // the left-facing sprite sits on the other side
};

// Follow takes these pairs as template arguments by reference, so they must keep static storage; a
// constexpr local to a function would not compile there.
constexpr SSides kWhipPre{sWhipPreR, sWhipPreL, -kReach};
constexpr SSides kMachetePre{sMachetePreR, sMachetePreL, -kReach};
constexpr SSides kMattockPre{sMattockPreR, sMattockPreL, -kReach};
constexpr SSides kWhip{sWhipRight, sWhipLeft, kReach};
constexpr SSides kSlash{sSlashRight, sSlashLeft, kReach};
constexpr SSides kMattockHit{sMattockHitR, sMattockHitL, kReach};

// Gone with its owner; otherwise level with him on the side its sprite names.
template <const SSides& kSides>
void Follow(CObjectInstance* self, CObjectInstance* other) {
    const gm::Value found =
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "owner")});
    if (!gm::Call(self, other, "instance_exists", {found}).Truth()) {
        gm::Call(self, other, "instance_destroy");
        return;
    }
    CObjectInstance* player = gm::Instance(found.Int());
    if (!player) return;
    // The side comes from the sprite and not from the player's present facing, so turning during a
    // swing does not carry it across. A sprite that is neither of the pair leaves the object where
    // it is.
    const double sprite = gm::GetReal(self, "sprite_index");
    double offset = 0;
    if (Real_CompiledEq(sprite, kSides.right))
        offset = kSides.rightOffset;
    else if (Real_CompiledEq(sprite, kSides.left))
        offset = -kSides.rightOffset;
    else
        return;
    gm::Set(self, "x", gm::GetReal(player, "x") + offset);
    gm::Set(self, "y", gm::Get(player, "y"));
}

// The parent's Create runs first, so that the type and damage written here win over any it sets.
void Kind(CObjectInstance* self, CObjectInstance* other, const char* type, double damage) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", type);
    gm::Set(self, "damage", damage);
}

void WhipPreCreate(CObjectInstance* self, CObjectInstance* other) {
    Kind(self, other, "Whip", 1);
    // Alarm 0 runs Vanish after 3 steps, which bounds the life of the wind-up.
    gm::Set(self, "alarm", 3, 0);
    gm::Set(self, "xVel", 4);
    gm::Set(self, "yVel", 0);
}

// Unlike the whip's wind-up, this sets no alarm itself, so Vanish on Alarm 0 depends on the alarm
// being set elsewhere.
void MachetePreCreate(CObjectInstance* self, CObjectInstance* other) {
    Kind(self, other, "Machete", 2);
}

void MattockPreCreate(CObjectInstance* self, CObjectInstance* other) {
    Kind(self, other, "Mattock", 2);
}

void WhipCreate(CObjectInstance* self, CObjectInstance* other) {
    Kind(self, other, "Whip", 1);
    gm::Set(self, "puncture", 0);
    gm::Set(self, "xVel", 4);
    gm::Set(self, "yVel", 0);
}

void SlashCreate(CObjectInstance* self, CObjectInstance* other) {
    Kind(self, other, "Machete", 2);
    gm::Set(self, "image_speed", 1);
    gm::Set(self, "puncture", 1);
}

void MattockHitCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "Mattock");
    // Half the slash's rate, so at equal sprite speeds each frame shows twice as long.
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "damage", 2);
    gm::Set(self, "puncture", 1);
}

void Vanish(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Items_RegisterMeleeSwingObjects(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oWhipPre_Create_0", WhipPreCreate);
    table.AddEvent("qvs_Object_oWhipPre_Alarm_0", Vanish);
    table.AddEvent("qvs_Object_oWhipPre_Step_0", Follow<kWhipPre>);
    // The End Step places the object again after the Step events have run, so it does not trail a
    // player who moved in between.
    table.AddEvent("qvs_Object_oWhipPre_Step_2", Follow<kWhipPre>);
    table.AddEvent("qvs_Object_oMachetePre_Create_0", MachetePreCreate);
    table.AddEvent("qvs_Object_oMachetePre_Alarm_0", Vanish);
    table.AddEvent("qvs_Object_oMachetePre_Step_0", Follow<kMachetePre>);
    table.AddEvent("qvs_Object_oMachetePre_Step_2", Follow<kMachetePre>);
    // The mattock's wind-up keeps the whip's End Step, whose sprites never match its own.
    table.AddEvent("qvs_Object_oMattockPre_Create_0", MattockPreCreate);
    table.AddEvent("qvs_Object_oMattockPre_Alarm_0", Vanish);
    table.AddEvent("qvs_Object_oMattockPre_Step_0", Follow<kMattockPre>);
    table.AddEvent("qvs_Object_oWhip_Create_0", WhipCreate);
    table.AddEvent("qvs_Object_oWhip_Step_0", Follow<kWhip>);
    table.AddEvent("qvs_Object_oWhip_Step_2", Follow<kWhip>);
    table.AddEvent("qvs_Object_oSlash_Create_0", SlashCreate);
    table.AddEvent("qvs_Object_oSlash_Step_0", Follow<kSlash>);
    table.AddEvent("qvs_Object_oSlash_Step_2", Follow<kSlash>);
    // Other 7 is GameMaker's Animation End event, so the slash lasts for one pass of its sprite.
    table.AddEvent("qvs_Object_oSlash_Other_7", Vanish);
    table.AddEvent("qvs_Object_oMattockHit_Create_0", MattockHitCreate);
    table.AddEvent("qvs_Object_oMattockHit_Step_0", Follow<kMattockHit>);
    table.AddEvent("qvs_Object_oMattockHit_Step_2", Follow<kMattockHit>);
}
