// The mattock's strike when its hit ends (the struck block broken, treasure woken, loose spikes
// gone, one strike in twenty breaking the tool) and oMattockHead, the head it throws off.
#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
namespace obj = res::object;

constexpr double kLowerProbe = 9;
constexpr double kSpikeSupport = 16;
constexpr double kBreakChance = 20;
constexpr double kHeadHop = -2;

bool Invincible(CObjectInstance* block) {
    return gm::Get(block, "invincible").Truth();
}

// The block at the strike's point, or else at the lower probe only when the point itself
// holds no solid at all; null when none or when the block found may not be broken.
CObjectInstance* StruckBlock(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    for (double probe : {y, y + kLowerProbe}) {
        if (!gm::Call(self, other, "collision_point", {x, probe, obj::oSolid, 0, 0}).Truth())
            continue;
        const Value found = gm::Call(self, other, "instance_place", {x, probe, obj::oSolid});
        gm::Set(self, "obj", found);
        CObjectInstance* block = gm::Instance(found.Int());
        if (block && !Invincible(block)) gm::Set(self, "hit", 1);
        return gm::Get(self, "hit").Truth() ? block : nullptr;
    }
    return nullptr;
}

void LooseSpikesGo(CObjectInstance* self, CObjectInstance* other) {
    gm::With(obj::oSpikes, self, other, [](CObjectInstance* spikes, CObjectInstance* hit) {
        const Value x = gm::Get(spikes, "x");
        const double below = gm::GetReal(spikes, "y") + kSpikeSupport;
        if (!gm::Call(spikes, hit, "collision_point", {x, below, obj::oSolid, 0, 0}).Truth())
            gm::Call(spikes, hit, "instance_destroy");
    });
}

// The head flies off; the player loses the mattock in his hands, which goes only while hidden
// by the swing.
void BreakMattock(CObjectInstance* self, CObjectInstance* other) {
    const Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    CObjectInstance* player = gm::Instance(
        gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "owner")}).Int());
    CObjectInstance* mattock = nullptr;
    if (player && gm::Get(player, "holdItem").Truth()) {
        CObjectInstance* held = gm::Instance(gm::Get(player, "holdItem").Int());
        if (held && gm::Get(held, "type").Is("Mattock")) {
            mattock = held;
            gm::Set(player, "holdItem", 0);
            gm::Set(player, "pickupItemType", "");
        }
    }
    const Value head = gm::Call(self, other, "instance_create", {x, y, obj::oMattockHead});
    gm::Set(self, "obj", head);
    gm::SetOn(head.Int(), "yVel", kHeadHop);
    gm::Script(self, other, res::script::playSoundAt, {gm::Global("sndMattockBreak"), x, y});
    if (mattock && !gm::Get(mattock, "visible").Truth())
        gm::Call(mattock, self, "instance_destroy");
}

void Strike(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "hit", 0);
    CObjectInstance* block = StruckBlock(self, other);
    if (block && !gm::Script(self, other, res::script::isRoom, {"rTitle"}).Truth() &&
        !gm::Script(self, other, res::script::isRoom, {"rHighscores"}).Truth()) {
        if (!Invincible(block)) gm::Call(block, self, "instance_destroy");
        gm::SetOn(obj::oTreasure, "state", 1);
        LooseSpikesGo(self, other);
        // Drawn before the tunnel man is asked, so the draws stay the same either way.
        const double draw = gm::Script(self, other, res::script::rand, {1, kBreakChance}).Real();
        if (Real_CompiledEq(draw, 1) && !gm::Global("isTunnelMan").Truth())
            BreakMattock(self, other);
        else
            gm::Script(self, other, res::script::playSoundAt,
                       {gm::Global("sndCrunch"), gm::Get(self, "x"), gm::Get(self, "y")});
    }
    gm::Call(self, other, "instance_destroy");
}

void MattockHeadCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Mattock Head", -6, -4, 6, 4);
}

}  // namespace

void Items_RegisterMattockStrike(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMattockHit_Other_7", Strike);
    table.AddEvent("qvs_Object_oMattockHead_Create_0", MattockHeadCreate);
}
