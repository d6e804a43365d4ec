// The Step's knocked-out or dead player: it lets go of what it holds, its parachute and whip,
// takes the pose of its motion, bleeds and is hurt by walls and the floor; and the death camera,
// which runs every step.
#include "game/character/character_step_rules.h"
#include "game/player/player_section.h"
#include "game/player/player_step.h"
#include "game/player/player_step_hold.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

using character_step::AtLeastOne;
using character_step::Holds;
using gm::Value;
using player_step::SPlayer;
namespace obj = res::object;

// The held item is thrown up and let go; the carried pickup kind comes back into the hands
// unless the item was that pickup itself.
void LetGoOfHeldItem(const SPlayer& p) {
    // A load that is gone takes no writes (a write to a missing instance would stop the game).
    const int item = gm::Get(p.self, "holdItem").Int();
    player_step::HeldSet(p.self, "held", 0);
    player_step::HeldSet(p.self, "xVel", gm::Get(p.self, "xVel"));
    player_step::HeldSet(p.self, "yVel", -6);
    player_step::HeldSet(p.self, "armed", 1);
    const Value type = gm::GetOn(item, "type");
    if (type.Is("Damsel"))
        player_step::HeldSet(p.self, "status", 2);
    else if (type.Is("Bow"))
        p.Run(res::script::scrFireBow);
    player_step::PutDownHeld(p.self, p.other);
}

void DropParachutes(const SPlayer& p) {
    const Value id = gm::Get(p.self, "id");
    gm::With(obj::oParachute, p.self, p.other, [&](CObjectInstance* chute, CObjectInstance* o) {
        if (!VMValue_Equal(gm::Get(chute, "owner").Raw(), id.Raw())) return;
        gm::Call(chute, o, "instance_create",
                 {gm::GetReal(chute, "x") - 8, gm::GetReal(chute, "y") - 24, obj::oParaUsed});
        gm::Call(chute, o, "instance_destroy");
    });
}

void TakePose(CObjectInstance* self) {
    const double xVel = gm::GetReal(self, "xVel");
    const char* pose = nullptr;
    if (Real_CompiledNe(xVel, 0)) {
        if (Holds(self, "bounced"))
            pose = Real_CompiledLt(gm::GetReal(self, "yVel"), 0) ? "sprBounce" : "sprDieF";
        else
            pose = Real_CompiledLt(xVel, 0) ? "sprDieL" : "sprDieR";
    } else if (Holds(self, "dead")) {
        pose = "sprDead";
    } else if (Holds(self, "stunned")) {
        pose = "sprStun";
    }
    if (pose) gm::Set(self, "sprite_index", gm::Get(self, pose));
}

bool Touches(const SPlayer& p, int script) {
    return p.Run(script, {1}).Truth();
}

void HitWallsAndFloor(const SPlayer& p) {
    const bool wall = Touches(p, res::script::isCollisionRight) ||
                      Touches(p, res::script::isCollisionLeft) ||
                      Touches(p, res::script::isCollisionBottom);
    if (wall && Real_CompiledGt(gm::GetReal(p.self, "wallHurt"), 0)) {
        for (gm::Set(p.self, "i", 0); Real_CompiledLt(gm::GetReal(p.self, "i"), 3);
             gm::Increase(p.self, "i", 1))
            p.Call("instance_create", {p.X(), p.Y(), obj::oBlood});
        p.Run(res::script::scrPlayerHurt, {p.Index(), 1});
        gm::Decrease(p.self, "wallHurt", 1);
        p.Sound("sndHurt", p.Index());
    }
    // The first landing bleeds, unless a whip hit between players threw the body (-1).
    if (Touches(p, res::script::isCollisionBottom) && !Holds(p.self, "bounced")) {
        gm::Set(p.self, "bounced", 1);
        if (!Holds(p.self, "held") && Real_CompiledGe(gm::GetReal(p.self, "wallHurt"), 0))
            for (int k = 0; k < 3; ++k)
                p.Blood(1);
        if (Real_CompiledGt(gm::GetReal(p.self, "wallHurt"), 0)) {
            p.Run(res::script::scrPlayerHurt, {p.Index(), 1});
            gm::Decrease(p.self, "wallHurt", 1);
        }
    }
}

bool KnockedOut(CObjectInstance* self) {
    return AtLeastOne(self, "dead") || AtLeastOne(self, "stunned");
}

}  // namespace

void PlayerStepKnockedOut(CObjectInstance* self, CObjectInstance* other) {
    const SPlayer p{self, other};
    if (KnockedOut(self) && Real_CompiledNe(gm::GetReal(self, "holdItem"), 0)) LetGoOfHeldItem(p);
    if (KnockedOut(self)) {
        DropParachutes(p);
        if (Holds(self, "whipping")) {
            gm::Set(self, "whipping", 0);
            // Every whip in the room goes, not only this player's.
            gm::With(obj::oWhip, self, other, [](CObjectInstance* whip, CObjectInstance* o) {
                gm::Call(whip, o, "instance_destroy");
            });
        }
        TakePose(self);
        if (p.Point(p.X(), p.Y(), obj::oSpikes) && Holds(self, "dead") &&
            Real_CompiledNe(gm::GetReal(self, "yVel"), 0) &&
            Real_CompiledEq(p.Run(res::script::rand, {1, 8}).Real(), 1))
            p.Blood(1);
        HitWallsAndFloor(p);
    }
    p.Run(res::script::scrPlayerDeathCam);
}
