// The Step's death: a player whose life has run out in a level or challenge room is revived by
// the ankh or dies (the last death stores the challenge result and the high scores); the music
// stops while nobody lives; the invincibility and blink timers count down in every room.
#include <utility>

#include "game/character/character_step_rules.h"
#include "game/player/player_section.h"
#include "game/player/player_step.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

using character_step::Holds;
using gm::Value;
using player_step::SPlayer;
namespace obj = res::object;

bool InRoom(const SPlayer& p, const char* name) {
    return p.Run(res::script::isRoom, {name}).Truth();
}

bool InChallengeRoom(const SPlayer& p) {
    return InRoom(p, "rSun") || InRoom(p, "rMoon") || InRoom(p, "rStars");
}

void MoveTo(CObjectInstance* self, CObjectInstance* other, const Value& x, const Value& y) {
    gm::Script(self, other, res::script::instance_move, {x, y});
}

// The revival point: the moai's inside (its rooms turned to blast shelters), the start of
// Rorir's room, or the level's entrance.
void PlaceAtRevivalPoint(const SPlayer& p) {
    // The moai is tested first, so while one exists it decides the place in whatever room the
    // player is.
    if (p.Call("instance_exists", {obj::oMoai}).Truth()) {
        gm::With(obj::oMoaiInside, p.self, p.other,
                 [](CObjectInstance* inside, CObjectInstance* o) {
                     // The shelter is created before its moai room is destroyed, because it takes
                     // its position and sprite from that room.
                     const int shelter =
                         gm::Call(inside, o, "instance_create",
                                  {gm::Get(inside, "x"), gm::Get(inside, "y"), obj::oBlastProtect})
                             .Int();
                     gm::SetOn(shelter, "sprite_index", gm::Get(inside, "sprite_index"));
                     gm::SetOn(shelter, "visible", 0);
                     gm::Call(inside, o, "instance_destroy");
                 });
        // Example: a moai at 160, 320 puts the player at 184, 344.
        gm::Set(p.self, "x", gm::Plus(gm::GetOn(obj::oMoai, "x"), 24.0));
        gm::Set(p.self, "y", gm::Plus(gm::GetOn(obj::oMoai, "y"), 24.0));
    } else if (InRoom(p, "rRorir")) {
        gm::Set(p.self, "x", 24);
        gm::Set(p.self, "y", 552);
    } else {
        // The entrance may be deactivated, and its position can be read only from an active
        // instance, so it is activated first.
        p.Call("instance_activate_object", {obj::oEntrance});
        gm::Set(p.self, "x", gm::Plus(gm::GetOn(obj::oEntrance, "x"), 8.0));
        gm::Set(p.self, "y", gm::Plus(gm::GetOn(obj::oEntrance, "y"), 8.0));
    }
}

// The ball and chain of this player follow it to the revival point.
void BringBallAndChain(const SPlayer& p) {
    // Taken before the loops, where self is a ball or a link and no longer the player. Balls with
    // another owner are left alone.
    const Value index = p.Index();
    gm::With(obj::oBall, p.self, p.other, [&](CObjectInstance* ball, CObjectInstance* player) {
        if (!VMValue_Equal(gm::Get(ball, "owner").Raw(), index.Raw())) return;
        MoveTo(ball, player, gm::Get(player, "x"), gm::Get(player, "y"));
        const Value ballId = gm::Get(ball, "id");
        // Links are matched by the ball's id and moved to the ball's position, so the ball has to
        // be moved before them.
        gm::With(obj::oChain, ball, player, [&](CObjectInstance* link, CObjectInstance* b) {
            if (VMValue_Equal(gm::Get(link, "ball").Raw(), ballId.Raw()))
                MoveTo(link, b, gm::Get(b, "x"), gm::Get(b, "y"));
        });
    });
}

// The order matters: the ball and chain are moved to the player's current position, so the player
// must be placed first.
void Revive(const SPlayer& p) {
    p.Run(res::script::scrPlayerLife, {p.Index(), 4});
    PlaceAtRevivalPoint(p);
    BringBallAndChain(p);
    // The timers at the end of PlayerStepDeath run in this same step, so blink and invincible
    // already stand at 59 when it ends.
    for (const auto& [name, value] : {std::pair<const char*, double>{"xVel", 0},
                                      {"yVel", 0},
                                      {"blink", 60},
                                      {"invincible", 60},
                                      {"fallTimer", 0},
                                      {"visible", 1},
                                      {"active", 1},
                                      {"dead", 0}})
        gm::Set(p.self, name, value);
    // The ankh is one global flag shared by all players, so the first death uses it up for
    // everybody.
    gm::SetGlobal("hasAnkh", 0);
    p.Run(res::script::scrShowMessage, {150, "The Ankh shatters!", "You have been revived!"});
    gm::SetGlobal("drawHUD", 1);
    p.Run(res::script::playSoundAt, {gm::Global("sndTeleport"), p.X(), p.Y()});
}

// The last living player's death ends a challenge run: its result, at most 99, is kept.
void RecordChallenge(const SPlayer& p) {
    // Each result is read from the controller object of its own room; the other two globals keep
    // their earlier values.
    if (InRoom(p, "rSun")) gm::SetGlobal("mini1", gm::GetOn(obj::oSunRoom, "points"));
    if (InRoom(p, "rMoon")) {
        gm::SetGlobal("mini2", gm::GetOn(obj::oMoonRoom, "baskets"));
        gm::SetOn(obj::oMoonRoom, "timer", -1);
        gm::SetOn(obj::oMoonRoom, "alarm", 30, 10);
    }
    if (InRoom(p, "rStars")) gm::SetGlobal("mini3", gm::GetOn(obj::oStarsRoom, "shopkeeperKills"));
    // The cap comes before the high scores are updated, so 120 points are stored as 99.
    for (const char* mini : {"mini1", "mini2", "mini3"})
        if (Real_CompiledGt(gm::GlobalReal(mini), 99)) gm::SetGlobal(mini, 99);
    // This also runs for a last death in an ordinary level, then with 0 instead of 2.
    p.Run(res::script::scrUpdateHighscores, {InChallengeRoom(p) ? 2 : 0});
}

// Life is set to exactly 0 and dead to 1 before scrPlayersAlive is asked, so the answer already
// reflects this death. The HUD stays on while somebody else lives.
void Die(const SPlayer& p) {
    p.Run(res::script::scrPlayerLife, {p.Index(), 0});
    gm::Set(p.self, "dead", 1);
    const bool othersAlive = p.Run(res::script::scrPlayersAlive).Truth();
    gm::SetGlobal("drawHUD", othersAlive ? 1 : 0);
    if (!othersAlive) RecordChallenge(p);
    p.Sound("sndDie", -1);
}

}  // namespace

void PlayerStepDeath(CObjectInstance* self, CObjectInstance* other) {
    const SPlayer p{self, other};
    if (p.Run(res::script::isLevel).Truth() || InChallengeRoom(p)) {
        // The dead check makes a death happen once; without it, Die would run again every step
        // while life stays below 1.
        if (!Holds(self, "dead") && Real_CompiledLt(p.Life(), 1)) {
            if (gm::Global("hasAnkh").Truth())
                Revive(p);
            else
                Die(p);
        }
        // dead is read again because Die may just have set it. The stop is repeated every step
        // while nobody lives.
        if (Holds(self, "dead") && !p.Run(res::script::scrPlayersAlive).Truth())
            p.Run(res::script::stopAllMusic);
    }
    // A dead player's invincibility stands still, whereas the blink below runs down dead or alive.
    if (!Holds(self, "dead") && Real_CompiledGt(gm::GetReal(self, "invincible"), 0))
        gm::Decrease(self, "invincible", 1);
    if (Real_CompiledGt(gm::GetReal(self, "blink"), 0)) {
        // The sign flips every step while blink lasts, and afterwards the toggle rests at -1.
        gm::Multiply(self, "blinkToggle", -1);
        gm::Decrease(self, "blink", 1);
    } else {
        gm::Set(self, "blinkToggle", -1);
    }
}
