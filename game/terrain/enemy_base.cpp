// oEnemy's Create, Destroy, End Step (falling out of the room, the carried enemy, the memory of
// the last thrown hit), Outside Room and its mirrored Draw.
#include <cmath>
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/sprite_draw.h"
#include "game/terrain/enemy_base.h"

namespace {

using gm::Value;

constexpr double kSlowCrawl = 2;
constexpr double kDuckingState = 12;
// Facing values of the carrier. An enemy's own facing uses its LEFT and RIGHT fields, 0 and 1, so
// the two must be translated and never copied across.
constexpr double kFacingLeft = 18, kFacingRight = 19;
constexpr double kHitDistance = 4;
// Counted in steps, as ForgetHit runs once per End Step.
constexpr double kHitForgotten = 10;

// The defaults every species starts from (`type` is set between `bounced` and `active`).
constexpr gm::SNamedReal kDefaultsBeforeType[] = {
    {"hp", 1}, {"dead", 0}, {"counter", 0}, {"bounced", 0}};
// LEFT, RIGHT, STUNNED and DEAD are constants kept as instance fields; FollowCarrier and EnemyDraw
// read the first two, so they must be set before either runs. Facing 0 means a new enemy looks
// left.
constexpr gm::SNamedReal kDefaults[] = {{"active", 1},
                                        {"shaking", 0},
                                        {"shakeCounter", 0},
                                        {"bloodless", 0},
                                        {"bloodLeft", 4},
                                        {"flying", 0},
                                        {"heavy", 1},
                                        {"myGrav", 0.6},
                                        {"myGravNorm", 0.6},
                                        {"myGravWater", 0.2},
                                        {"yVelLimit", 10},
                                        {"bounceFactor", 0.5},
                                        {"frictionFactor", 0.3},
                                        {"held", 0},
                                        {"armed", 0},
                                        {"trigger", 0},
                                        {"safe", 0},
                                        {"sticky", 0},
                                        {"canPickUp", 1},
                                        {"cost", 0},
                                        {"forSale", 0},
                                        {"favor", 1},
                                        {"sacCount", 20},
                                        {"hitItem", 0},
                                        {"hitTimer", 0},
                                        {"countsAsKill", 1},
                                        {"burning", 0},
                                        {"swimming", 0},
                                        {"stunTime", 200},
                                        {"LEFT", 0},
                                        {"RIGHT", 1},
                                        {"facing", 0},
                                        {"STUNNED", 98},
                                        {"DEAD", 99},
                                        {"bombID", 0}};

// Compared with the type field by Humanoid, so the spelling must match the names the species set.
constexpr const char* kHumanoids[] = {"Caveman", "ManTrap", "Yeti", "Hawkman", "Shopkeeper"};

// Runs the parent's Create first, then writes the tables over it. A species that inherits this
// must set its own hp, type and the like afterwards, or they are overwritten here.
void EnemyCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    for (const auto& [name, value] : kDefaultsBeforeType)
        gm::Set(self, name, value);
    gm::Set(self, "type", "None");
    for (const auto& [name, value] : kDefaults)
        gm::Set(self, name, value);
}

// A stuck bomb lets go, and the carrier forgets the enemy.
void EnemyDestroy(CObjectInstance* self, CObjectInstance* other) {
    // 0 stands for no bomb. Clearing the bomb's enemyID keeps it from pointing at an instance that
    // is about to vanish.
    const Value bomb = gm::Get(self, "bombID");
    if (bomb.Truth()) gm::Set(gm::Instance(bomb.Int()), "enemyID", 0);
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
}

// The thrown thing that hit last is forgotten once it has rested or been away ten steps.
void ForgetHit(CObjectInstance* self, CObjectInstance* other) {
    const Value hit = gm::Get(self, "hitItem");
    if (!hit.Truth()) return;
    CObjectInstance* item = gm::Instance(hit.Int());
    // The item may have been destroyed since it hit, so this is settled before its speeds are
    // read.
    if (!item || !gm::Call(self, other, "instance_exists", {hit}).Truth()) {
        gm::Set(self, "hitItem", 0);
        return;
    }
    // Both axes must be slow, in either direction: speeds 1.5 and 0 count as resting, -3 and 0 do
    // not.
    const bool resting = Real_CompiledLt(std::fabs(gm::GetReal(item, "xVel")), 2) &&
                         Real_CompiledLt(std::fabs(gm::GetReal(item, "yVel")), 2);
    // Being at rest is enough on its own; the distance is only measured for an item still moving.
    if (resting ||
        Real_CompiledGt(gm::Call(self, other, "distance_to_object", {hit}).Real(), kHitDistance)) {
        gm::Increase(self, "hitTimer", 1);
        if (Real_CompiledGe(gm::GetReal(self, "hitTimer"), kHitForgotten))
            gm::Set(self, "hitItem", 0);
    } else {
        // A fast item close by starts the count again, so the ten steps must come in a row: from
        // 0, the tenth quiet step brings the timer to 10 and clears hitItem.
        gm::Set(self, "hitTimer", 0);
    }
}

// Below the room's bottom edge hp drops by 1 on each step, with no destroy here. FollowCarrier
// goes before ForgetHit so that the distance to the item is measured from where a carried enemy
// has just been put. As an End Step it runs after the normal Step events, so it sees where those
// left the carrier.
void EnemyEndStep(CObjectInstance* self, CObjectInstance* other) {
    if (Real_CompiledGt(gm::GetReal(self, "y"), gm::GetReal(self, "room_height")))
        gm::Decrease(self, "hp", 1);
    enemy_base::FollowCarrier(self, other);
    ForgetHit(self, other);
}

void EnemyOutsideRoom(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

// Enemy sprites face left; facing right mirrors them about their 16-pixel cell.
void EnemyDraw(CObjectInstance* self, CObjectInstance* other) {
    // A scale of -1 draws leftwards from the given x, hence the shift by 16: at x 100 the mirrored
    // sprite starts at 116 and covers 100 to 116, the same span as unmirrored. The horizontal
    // scale is always 1 or -1; image_xscale is not used.
    const bool right = VMValue_Equal(gm::Get(self, "facing").Raw(), gm::Get(self, "RIGHT").Raw());
    const double x = gm::GetReal(self, "x");
    gm::DrawSpriteExt(
        self, other,
        {gm::GetReal(self, "sprite_index"), double(Real_ToInt32(gm::GetReal(self, "image_index"))),
         right ? x + 16 : x, gm::GetReal(self, "y"), right ? -1.0 : 1.0,
         gm::GetReal(self, "image_yscale"), gm::GetReal(self, "image_angle"),
         gm::GetReal(self, "image_blend"), gm::GetReal(self, "image_alpha")});
}

}  // namespace

namespace enemy_base {

// Pins a held enemy to its carrier, or lets go of it. Since held is read again at the end, a
// release anywhere in here also puts the depth back to 60 in the same step.
void FollowCarrier(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "held").Truth()) {
        const Value found =
            gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")});
        CObjectInstance* carrier = gm::Instance(found.Int());
        // A carrier that is gone leaves nobody to follow: the enemy simply falls.
        if (!found.Truth() || !carrier) {
            gm::Set(self, "held", 0);
        } else {
            // Cleared on every step of being carried, so the enemy's own motion adds nothing to
            // the position copied from the carrier.
            gm::Set(self, "xVel", 0);
            gm::Set(self, "yVel", 0);
            gm::Set(self, "myGrav", 0);
            const double facing = gm::GetReal(carrier, "facing");
            if (Real_CompiledEq(facing, kFacingLeft)) {
                // The two offsets mirror each other for a 16-pixel-wide enemy. With the carrier at
                // x 100 it covers 88 to 104 when facing left and 96 to 112 when facing right, 12
                // pixels ahead and 4 behind. Any other facing value leaves x and facing as they
                // were.
                gm::Set(self, "x", gm::GetReal(carrier, "x") - 12);
                gm::Set(self, "facing", gm::Get(self, "LEFT"));
            } else if (Real_CompiledEq(facing, kFacingRight)) {
                gm::Set(self, "x", gm::GetReal(carrier, "x") - 4);
                gm::Set(self, "facing", gm::Get(self, "RIGHT"));
            }
            // The lower hold needs the ducking state and a speed under 2 together. With the
            // carrier at y 200 the enemy sits at 190 then, and otherwise at 188.
            const bool low = Real_CompiledEq(gm::GetReal(carrier, "state"), kDuckingState) &&
                             Real_CompiledLt(std::fabs(gm::GetReal(carrier, "xVel")), kSlowCrawl);
            gm::Set(self, "y", gm::GetReal(carrier, "y") - (low ? 10 : 12));
            gm::Set(self, "depth", 1);
            // Either side can end the hold: the carrier by no longer holding an item, the enemy by
            // a status below 98, the value of STUNNED. Only a stunned or dead enemy stays in hand.
            if (Real_CompiledEq(gm::GetReal(carrier, "holdItem"), 0) ||
                Real_CompiledLt(gm::GetReal(self, "status"), 98))
                gm::Set(self, "held", 0);
        }
    }
    if (!gm::Get(self, "held").Truth()) gm::Set(self, "depth", 60);
}

// Looks for an exact match, so an enemy still on the default type "None" gives false.
bool Humanoid(CObjectInstance* self) {
    const Value type = gm::Get(self, "type");
    for (const char* kind : kHumanoids)
        if (type.Is(kind)) return true;
    return false;
}

}  // namespace enemy_base

void Terrain_RegisterEnemyBase(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oEnemy_Create_0", EnemyCreate);
    table.AddEvent("qvs_Object_oEnemy_Destroy_0", EnemyDestroy);
    // Step_2 is the End Step event, and Other_0 below it is Outside Room.
    table.AddEvent("qvs_Object_oEnemy_Step_2", EnemyEndStep);
    table.AddEvent("qvs_Object_oEnemy_Other_0", EnemyOutsideRoom);
    table.AddEvent("qvs_Object_oEnemy_Draw_0", EnemyDraw);
}
