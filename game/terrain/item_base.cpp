// oItem's Create, Destroy, Alarm 2, End Step (the holder's record and the price sparkle), Draw
// and the whip's knock.
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/sprite_draw.h"
#include "game/terrain/item_base.h"

namespace {

using gm::Value;

// Gives oItem its common behaviour: starting values, a record of who held it, the price sparkle
// and the knock from a whip. While an item is held its owner is renewed each End Step; after
// release the owner is kept until the two have spent enough steps apart. A cost above 0 also runs
// the counter that ItemDraw uses for the sparkle. The functions in item_base stand outside the
// unnamed namespace so that other files can use them, and ItemCreate and ItemWhipped call them
// too.
constexpr double kWhite = 16777215;
constexpr int kFreedomSteps = 5;

// Numbers only, which is why ItemCreate sets the two text variables by itself.
constexpr gm::SNamedReal kDefaults[] = {{"active", 1},
                                        {"new", 1},
                                        {"held", 0},
                                        {"LEFT", 18},
                                        {"RIGHT", 19},
                                        {"DUCKING", 12},
                                        {"myGrav", 0.6},
                                        {"armed", 0},
                                        {"trigger", 0},
                                        {"safe", 0},
                                        {"heavy", 0},
                                        {"value", 0},
                                        {"colBot", 0},
                                        {"canPickUp", 1},
                                        {"layer", 0},
                                        {"owner", gm::kNoone},
                                        {"freedom", 0},
                                        {"bounceFactor", 0.5},
                                        {"frictionFactor", 0.3},
                                        {"bloodless", 0},
                                        {"breakPieces", 1},
                                        {"cost", 0},
                                        {"forSale", 0},
                                        {"stolen", 0},
                                        {"inDiceHouse", 0},
                                        {"cimg", 0},
                                        {"stuck", 0},
                                        {"sticky", 0},
                                        {"enemyID", 0},
                                        {"stickyXDiff", 0},
                                        {"stickyYDiff", 0}};

void ItemCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", "None");
    gm::Set(self, "shopDesc", "");
    // These overwrite anything the inherited Create set under the same names, so a kind of item
    // that wants other values has to set them after this handler has run.
    for (const auto& [name, value] : kDefaults)
        gm::Set(self, name, value);
    gm::Set(self, "depth", item_base::BaseDepth());
}

// The holder lets go of an item that is taken out of play.
void ItemDestroy(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "held").Truth())
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
}

void ItemAlarmSafe(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "safe", 0);
}

// A released item forgets its thrower once it has spent five steps apart from him in all.
void ForgetOwner(CObjectInstance* self, CObjectInstance* other) {
    const Value owner = gm::Get(self, "owner");
    if (!owner.Truth()) return;
    // An owner who no longer exists is dropped at once, before his id is used in the overlap test
    // below.
    if (!gm::Call(self, other, "instance_exists", {owner}).Truth()) {
        gm::Set(self, "owner", gm::kNoone);
        return;
    }
    if (gm::Call(self, other, "place_meeting", {gm::Get(self, "x"), gm::Get(self, "y"), owner})
            .Truth())
        return;
    gm::Increase(self, "freedom", 1);
    if (Real_CompiledGe(gm::GetReal(self, "freedom"), kFreedomSteps))
        gm::Set(self, "owner", gm::kNoone);
}

// The End Step comes after the ordinary Step of all instances, so a held item is updated when its
// holder has already done his.
void ItemEndStep(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Get(self, "held").Truth()) {
        gm::Script(self, other, res::script::scrItemUpdateHeld);
        // held is both a flag and the holder's number: any true value means carried, and
        // findPlayer turns that number into the player to remember.
        gm::Set(self, "owner",
                gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "held")}));
        // Kept at 0 while held, so that each release starts a full count of five.
        gm::Set(self, "freedom", 0);
    } else {
        ForgetOwner(self, other);
    }
    if (Real_CompiledGt(gm::GetReal(self, "cost"), 0)) {
        // Runs from 0 to 9 and round again: 9 becomes 10, which is over the limit and goes back to
        // 0, so a round takes ten steps.
        gm::Increase(self, "cimg", 1);
        if (Real_CompiledGt(gm::GetReal(self, "cimg"), 9)) gm::Set(self, "cimg", 0);
    }
}

void ItemDraw(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Scale 1, angle 0, white and full opacity are fixed here, so the instance's own scale, angle
    // and blending play no part in the picture.
    gm::DrawSpriteExt(self, other,
                      {gm::GetReal(self, "sprite_index"), gm::GetReal(self, "image_index"), x, y, 1,
                       1, 0, kWhite, 1});
    // Drawn second, so the sparkle lies over the item, its origin 12 pixels higher.
    if (Real_CompiledGt(gm::GetReal(self, "cost"), 0))
        gm::DrawSpriteExt(
            self, other,
            {res::sprite::sSmallCollect, gm::GetReal(self, "cimg"), x, y - 12, 1, 1, 0, kWhite, 1});
}

void ItemWhipped(CObjectInstance* self, CObjectInstance* whip) {
    CObjectInstance* swinger = item_base::KnockedBy(self, whip);
    if (!swinger) return;
    // A sideways speed of 0.8 away from the player and a small hop. Both make KnockedBy refuse the
    // item while it moves off, so further contact with the whip does not knock it again at once.
    gm::Set(self, "xVel", item_base::AwayFrom(self, swinger) * 0.8);
    gm::Set(self, "yVel", -2);
}

}  // namespace

namespace item_base {

// A lower depth is drawn nearer the viewer, so with the spectacles items show in front of anything
// between 51 and 101. ItemCreate asks once, when the item is made.
double BaseDepth() {
    return gm::Global("hasSpectacles").Truth() ? 51 : 101;
}

// Answers the player to be knocked away from, or null when the item must stay put: it is held,
// already moving sideways, rising, or has its x and y inside something solid. An item at rest or
// falling straight down can be knocked.
CObjectInstance* KnockedBy(CObjectInstance* self, CObjectInstance* whip) {
    if (gm::Get(self, "held").Truth() || Real_CompiledNe(gm::GetReal(self, "xVel"), 0) ||
        Real_CompiledLt(gm::GetReal(self, "yVel"), 0) ||
        gm::Call(self, whip, "position_meeting",
                 {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oSolid})
            .Truth())
        return nullptr;
    // A whip whose owner number names no player has nobody to knock away from.
    const Value found = gm::Script(self, whip, res::script::findPlayer, {gm::Get(whip, "owner")});
    return gm::Instance(found.Int());
}

// Gives only a direction: an item at 120 with the player at 100 gets 1, at 80 it gets -1. At the
// same x it gets 0, and ItemWhipped then sends the item straight up.
double AwayFrom(CObjectInstance* self, CObjectInstance* from) {
    const double d = gm::GetReal(self, "x") - gm::GetReal(from, "x");
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

}  // namespace item_base

void Terrain_RegisterItemBase(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oItem_Create_0", ItemCreate);
    table.AddEvent("qvs_Object_oItem_Destroy_0", ItemDestroy);
    table.AddEvent("qvs_Object_oItem_Alarm_2", ItemAlarmSafe);
    table.AddEvent("qvs_Object_oItem_Step_2", ItemEndStep);
    table.AddEvent("qvs_Object_oItem_Draw_0", ItemDraw);
    table.AddEvent("qvs_Object_oItem_Collision_62", ItemWhipped);
}
