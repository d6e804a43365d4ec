// oHawkman: the walker that seizes the character it touches and throws him, striking instead
// under a low ceiling.
#include "game/bosses/walker.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using namespace res::sprite;

constexpr walker::SKind kHawkman = {sHawkLeft,    sHawkRunLeft, sHawkStunL, sHawkDieLL, sHawkDieLR,
                                    sHawkBounceL, sHawkFallL,   sHawkDeadL, sHawkHeldL, sHawkDHeldL,
                                    18,           "hawkmen",    true};
// A thrown character stuck in a wall is pushed out by at most this much.
constexpr int kPushOut = 8;

void HawkmanCreate(CObjectInstance* self, CObjectInstance* other) {
    walker::Create(self, other, "Hawkman", 4, 6, true);
}

void HawkmanStep(CObjectInstance* self, CObjectInstance* other) {
    walker::Step(self, other, kHawkman);
}

void HawkmanAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "whipped", 0);
}

// The event comes at the end of whichever animation is showing, so the sprite is checked first.
// Leaving THROW here matters because HawkmanTouch refuses a new throw while that state lasts.
void HawkmanAnimationEnd(CObjectInstance* self, CObjectInstance*) {
    if (!ShowsSprite(self, sHawkThrowL)) return;
    Enter(self, "IDLE");
    gm::Set(self, "sprite_index", sHawkLeft);
}

// Grabbed and flung to the side it came from, out of any wall it lands in, with what it held.
void Throw(CObjectInstance* self, CObjectInstance* character) {
    Enter(self, "THROW");
    gm::Set(self, "xVel", 0);
    const double x = gm::GetReal(self, "x");
    // The side is judged from 8 px right of the origin, and a tie counts as left: with the hawkman
    // at 100, a character at 108 goes left and one at 109 goes right.
    const bool left = !Real_CompiledGt(gm::GetReal(character, "x"), x + 8);
    Face(self, left ? "LEFT" : "RIGHT");
    gm::Set(self, "sprite_index", sHawkThrowL);
    // The character starts on the far side and flies across the hawkman: thrown left from a
    // hawkman at 100, it starts at 116 with speed -6.
    gm::Set(character, "x", left ? x + 16 : x);
    gm::Set(character, "y", gm::Get(self, "y"));
    // The push is 1 px at a time in the direction of the throw and stops at the first free spot.
    for (int moves = 0; moves < kPushOut && SolidAt(character, self, gm::GetReal(character, "x"),
                                                    gm::GetReal(character, "y"));
         ++moves)
        gm::Increase(character, "x", left ? -1 : 1);
    // Both speeds must be set before scrDropItem below, which passes them on so that the held item
    // leaves with the throw's speed.
    gm::Set(character, "yVel", -6);
    gm::Set(character, "xVel", left ? -6 : 6);
    SetAll(character, {{"stunned", 1}, {"bounced", 0}, {"wallHurt", 1}, {"throwTime", 3}});
    gm::Set(self, "hitItem", gm::Id(character));
    gm::Set(self, "hitTimer", 0);
    const gm::Value item = gm::Get(character, "holdItem");
    if (!item.Truth()) return;
    // Only the idol is lifted 8 px, and it must happen while `holdItem` still names it, before the
    // drop.
    if (gm::GetOn(item.Int(), "type").Is("Gold Idol"))
        gm::SetOn(item.Int(), "y", gm::GetOn(item.Int(), "y").Real() - 8);
    gm::Script(character, self, res::script::scrDropItem,
               {gm::Get(character, "xVel"), gm::Get(character, "yVel")});
}

void HawkmanTouch(CObjectInstance* self, CObjectInstance* character) {
    if (InState(self, "DEAD") || InState(self, "STUNNED")) return;
    if (!walker::Reaches(self, character)) return;
    // A stunned character cannot stomp; it falls through to the tests below and may be seized.
    if (!gm::Get(character, "stunned").Truth() && walker::Stomps(self, character)) {
        walker::Stomped(self, character);
        return;
    }
    // An invisible, invincible or held character is left alone, and a hawkman at STUNNED or above
    // seizes nobody.
    if (Real_ToInt32(gm::GetReal(character, "visible")) < 1 ||
        !Real_CompiledEq(gm::GetReal(character, "invincible"), 0) ||
        gm::Get(character, "held").Truth() || !Below(self, "status", gm::GetReal(self, "STUNNED")))
        return;
    const double x = gm::GetReal(self, "x"), px = gm::GetReal(character, "x");
    // A solid just above the hawkman leaves no room for the upward throw, so he strikes. This
    // comes before the THROW and `throwTime` tests, which therefore do not hold a strike back.
    if (SolidAt(self, character, x + 8, gm::GetReal(self, "y") - 4)) {
        gm::Set(character, "xVel", Real_CompiledLt(px, x) ? -6 : 6);
        Make(self, character, px, gm::GetReal(character, "y"), res::object::oBlood);
        gm::Script(self, character, res::script::scrPlayerHarm,
                   {gm::Id(character), 1, gm::Get(self, "type")});
        return;
    }
    if (InState(self, "THROW") || Real_CompiledGt(gm::GetReal(character, "throwTime"), 0)) return;
    Throw(self, character);
}

}  // namespace

void Bosses_RegisterHawkman(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oHawkman_Create_0", HawkmanCreate);
    table.AddEvent("qvs_Object_oHawkman_Alarm_0", HawkmanAlarm0);
    table.AddEvent("qvs_Object_oHawkman_Step_0", HawkmanStep);
    table.AddEvent("qvs_Object_oHawkman_Collision_2", HawkmanTouch);    // oCharacter
    table.AddEvent("qvs_Object_oHawkman_Collision_62", walker::Swung);  // oWhip
    table.AddEvent("qvs_Object_oHawkman_Collision_63", walker::Swung);  // oWhipPre
    table.AddEvent("qvs_Object_oHawkman_Other_7", HawkmanAnimationEnd);
}
