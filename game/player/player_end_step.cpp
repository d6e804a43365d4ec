// oPlayer1's End Step: a player out of play watches the other one, the carried instance's depth,
// the duck-to-hang repair, being carried by the other player or jumping free, and the dead body
// sacrificed on an altar or thrown at an enemy.
#include <cmath>

#include "game/character/character_step_rules.h"
#include "game/player/player_section.h"
#include "game/player/player_step_hold.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using character_step::AtLeastOne;
using character_step::Equal;
using character_step::Holds;
using character_step::StashHas;
using gm::Value;
using player_step::SPlayer;
namespace obj = res::object;

// The live player instance with that number, or null.
CObjectInstance* PlayerNumbered(const SPlayer& p, const Value& number) {
    const Value found = p.Run(res::script::findPlayer, {number});
    // The lookup can give 0 or an instance that is gone; both end as null, which callers must test
    // for.
    if (!found.Truth() || !p.Call("instance_exists", {found}).Truth()) return nullptr;
    return gm::Instance(found.Int());
}

// Two-player play: once out of play long enough, check once whether the level is done, then
// follow the other player with this player's view.
void Spectate(const SPlayer& p) {
    if ((AtLeastOne(p.self, "active") && !Holds(p.self, "dead")) || gm::Global("dp_single").Truth())
        return;
    // The countdown runs on past 0. Counting by whole steps, the exit check below fires only when
    // left is 0: at 1 the function has already returned, and at -1 the -0.5 test fails. Following
    // the other player goes on in each later step.
    gm::Decrease(p.self, "spectate", 1);
    const double left = gm::GetReal(p.self, "spectate");
    if (Real_CompiledGt(left, 0)) return;
    if (Real_CompiledGt(left, -0.5) && !p.Run(res::script::isRoom, {"rRorir"}).Truth())
        p.Run(res::script::scrPlayerExitCheck);
    // Only a live other player can be followed (no player there gives 0, no instance).
    const int view = gm::Get(p.self, "dp_index").Int();
    // Player numbers start at 1 and dp_index at 0, so 2 - dp_index is the other player: index 0
    // gives player 2, index 1 gives player 1.
    CObjectInstance* watched = PlayerNumbered(p, gm::Minus(Value(2), gm::Get(p.self, "dp_index")));
    if (!watched || !gm::Get(watched, "active").Truth()) return;
    const int otherView = view == 0 ? 1 : 0;
    gm::Set(p.self, "view_object", gm::Id(watched), view);
    gm::Set(p.self, "view_xview", gm::Get(p.self, "view_xview", otherView), view);
    gm::Set(p.self, "view_yview", gm::Get(p.self, "view_yview", otherView), view);
}

// Climbing with a jetpack or cape, the load goes behind the player.
void CarriedDepth(CObjectInstance* self) {
    const Value item = gm::Get(self, "holdItem");
    if (!item.Truth()) return;
    const bool behind = Equal(self, "state", "CLIMBING") &&
                        (StashHas(self, "hasJetpack") || StashHas(self, "hasCape"));
    // A greater depth is drawn further back. BeingCarried keeps a living, uncarried player at 50,
    // so 51 puts the load just behind and 0 in front.
    player_step::HeldSet(self, "depth", behind ? 51 : 0);
}

// Frees this player from the carrier and starts a jump from the carrier's place and motion. The
// carrier is looked up before the drop, while held still names it; if it is gone, the player keeps
// its own position and speed.
void JumpFree(const SPlayer& p) {
    CObjectInstance* carrier = PlayerNumbered(p, gm::Get(p.self, "held"));
    p.Run(res::script::scrPlayerDropItem, {gm::Get(p.self, "id")});
    if (carrier)
        for (const char* name : {"x", "xVel", "xAcc", "y", "yVel", "yAcc"})
            gm::Set(p.self, name, gm::Get(carrier, name));
    p.Run(res::script::moveTo, {gm::Get(p.self, "xVel"), gm::Get(p.self, "yVel")});
    character_step::Become(p.self, "state", "JUMPING");
    // Replaces the yAcc just copied from the carrier, so it has to come after the loop.
    gm::Set(p.self, "yAcc", gm::Times(gm::Get(p.self, "initialJumpAcc"), 2));
    gm::Set(p.self, "yAccLimit", 6);
    gm::Set(p.self, "grav", gm::Get(p.self, "gravNorm"));
    // Undoes the stun that BeingCarried renews on each carried step. This must be done before the
    // Step below, which runs on the state set here.
    gm::Set(p.self, "stunned", 0);
    gm::Set(p.self, "bounced", 0);
    p.Call("event_perform", {3, 0});  // the player's own Step again, at once
}

void BeingCarried(const SPlayer& p) {
    const bool alive = !Holds(p.self, "dead");
    if (!Holds(p.self, "held")) {
        // PlayerDoors gives a leaving player the sprExit sprite and depth 999; the sprite test
        // keeps that depth from being reset to 50.
        if (alive &&
            !Real_CompiledEq(gm::GetReal(p.self, "sprite_index"), gm::GetReal(p.self, "sprExit")))
            gm::Set(p.self, "depth", 50);
        return;
    }
    if (alive && p.Run(res::script::checkJumpPressed, {gm::Get(p.self, "dp_index")}).Truth()) {
        JumpFree(p);
        return;
    }
    gm::Set(p.self, "sprite_index", gm::Get(p.self, "sprHold"));
    // A carrier that is gone leaves the facing as it was.
    if (CObjectInstance* carrier = PlayerNumbered(p, gm::Get(p.self, "held")))
        gm::Set(p.self, "facing", gm::Get(carrier, "facing"));
    if (alive) {
        gm::Set(p.self, "stunned", 1);
        gm::Set(p.self, "bounced", 0);
        // Holds the timer at 2 or more while carried: 0 becomes 2, and 40 stays 40.
        gm::Set(p.self, "stunTimer", p.Call("max", {gm::Get(p.self, "stunTimer"), 2}));
        gm::Set(p.self, "wallHurt", -1);
    }
    p.Run(res::script::scrItemUpdateHeld);
}

void Sacrifice(const SPlayer& p) {
    p.Call("instance_create", {p.X(), p.Y(), obj::oFlame});
    p.Run(res::script::playSoundAt, {gm::Global("sndSmallExplode"), p.X(), p.Y()});
    gm::Set(p.self, "bloodless", 0);
    p.Blood(3);
    gm::SetGlobal("message", "KALI ACCEPTS YOUR SACRIFICE!");
    const double favour = gm::GlobalReal("favor");
    // Favor of -8 or less gains nothing and changes the message. Between -8 and 0 it gains 4 (-7
    // becomes -3), from 0 up it gains 6.
    if (Real_CompiledLe(favour, -8))
        gm::SetGlobal("message", "KALI DEVOURS YOUR SACRIFICE!");
    else
        gm::AddGlobal("favor", Real_CompiledGe(favour, 0) ? 6 : 4);
    p.Run(res::script::scrGetFavorMsg);
    // Read for all players, the life script counts the living ones, so 0 means nobody is left
    // alive. Set after scrGetFavorMsg, so this text is the one that stays in message2.
    if (Real_CompiledEq(p.Run(res::script::scrPlayerLife, {-1}).Real(), 0))
        gm::SetGlobal("message2", "SHE SEEMS ASTONISHED ABOUT YOUR IDEA.");
    gm::SetGlobal("messageTimer", 200);
    gm::SetGlobal("shake", 10);
    // Also ends the sacrifice for good, since DeadBody passes over an invisible body.
    gm::Set(p.self, "visible", 0);
}

void StrikeEnemy(const SPlayer& p) {
    const double x = p.X(), y = p.Y();
    const Value enemy = p.Rectangle(x - 4, y - 4, x + 4, y + 4, obj::oEnemy);
    // Covers both 0 and the negative value for no instance.
    if (Real_CompiledLt(enemy.Real(), 1)) return;
    const int target = enemy.Int();
    const Value id = gm::Get(p.self, "id");
    // The hitItem test makes one body hit the same enemy once, although the two may overlap for
    // several steps.
    if (gm::GetOn(target, "invincible").Truth() ||
        VMValue_Equal(gm::GetOn(target, "type").Raw(), Value("Magma Man").Raw()) ||
        VMValue_Equal(gm::GetOn(target, "hitItem").Raw(), id.Raw()))
        return;
    p.Run(res::script::scrItemHit, {enemy});
    // The hit may have destroyed the enemy, so it is checked again before anything is written to
    // it.
    if (!p.Call("instance_exists", {enemy}).Truth()) return;
    gm::SetOn(target, "hitItem", id);
    gm::SetOn(target, "countsAsKill", 0);
    // The enemy takes on 30% of the body's sideways speed: 10 gives 3.
    gm::SetOn(target, "xVel", gm::Times(gm::Get(p.self, "xVel"), 0.3));
}

// A visible dead body that nobody holds either strikes, when faster than 2 on either axis, or is
// weighed for the altar.
void DeadBody(const SPlayer& p) {
    if (!AtLeastOne(p.self, "dead") || !AtLeastOne(p.self, "visible") || Holds(p.self, "held"))
        return;
    const double xVel = gm::GetReal(p.self, "xVel"), yVel = gm::GetReal(p.self, "yVel");
    if (!Real_CompiledLe(std::abs(xVel), 2) || !Real_CompiledLe(std::abs(yVel), 2)) {
        StrikeEnemy(p);
        return;
    }
    // The body must lie quite still with the altar 8 pixels below its position. Any slow movement
    // or a missing altar puts the count back to 20, so the sacrifice takes 20 such steps in a row.
    if (Real_CompiledNe(xVel, 0) || Real_CompiledNe(yVel, 0) ||
        !p.Point(p.X(), p.Y() + 8, obj::oSacAltarLeft)) {
        gm::Set(p.self, "sacCount", 20);
        return;
    }
    gm::Decrease(p.self, "sacCount", 1);
    if (Real_CompiledLe(gm::GetReal(p.self, "sacCount"), 0)) Sacrifice(p);
}

void PlayerEndStep(CObjectInstance* self, CObjectInstance* other) {
    const SPlayer p{self, other};
    Spectate(p);
    CarriedDepth(self);
    // Comes before BeingCarried, which may change the sprite this test compares.
    if (Equal(self, "state", "DUCKTOHANG") &&
        !Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, "sprDuckToHang")))
        character_step::Become(self, "state", "STANDING");
    BeingCarried(p);
    DeadBody(p);
}

}  // namespace

void Player_RegisterEndStep(CGameCodeTable& table) {
    // Step_2 is the End Step, run after the Step events of all instances, so a carrier has already
    // made its Step when its load is updated.
    table.AddEvent("qvs_Object_oPlayer1_Step_2", PlayerEndStep);
}
