// oMagmaMan: the walking magma that spends one hit point a step, paces its ledge, burns what
// it touches, lights and kicks bombs, shrugs off whips, melts back into a blob when its ground
// goes or at the end of a pause, and dies where it stands.
#include <cmath>

#include "game/bosses/boss_kin.h"
#include "game/bosses/magma_burn.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using namespace res::sprite;

constexpr double kWalk = 1.5, kWhipCooldown = 10;

// The state numbers are stored on the instance because Enter and InState look them up by name. The
// 200 hp is a starting value: a man risen from a blob has it replaced by the blob's hp straight
// after creation.
void ManCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other,
          {2, 0, gm::GetReal(self, "sprite_width") - 2, gm::Get(self, "sprite_height")});
    SetAll(self, {{"xVel", 2.5}, {"image_speed", 0.5}});
    gm::Set(self, "type", "Magma Man");
    SetAll(self, {{"hp", 200},
                  {"invincible", 0},
                  {"IDLE", 0},
                  {"WALK", 1},
                  {"ACTIVE", 2},
                  {"THROW", 3},
                  {"STUNNED", 98},
                  {"DEAD", 99},
                  {"status", 0},
                  {"whipped", 0},
                  {"bounced", 0},
                  {"dead", 0},
                  {"counter", 0},
                  {"sightCounter", 0},
                  {"LEFT", 0},
                  {"RIGHT", 1},
                  {"facing", 1},
                  {"shakeCounter", 0}});
}

void ManAlarm0(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "whipped", 0);
}

// Walk can call this twice in one step, at a ledge and by chance; the second call merely draws the
// counter again.
void Pause(CObjectInstance* self, CObjectInstance* other) {
    Enter(self, "IDLE");
    gm::Set(self, "counter", Rand(self, other, 20, 50));
    gm::Set(self, "xVel", 0);
}

// A blob at the man's centre; destroying him does not end the step.
gm::Value Melt(CObjectInstance* self, CObjectInstance* other) {
    // The 8 px undo the shift made when a blob rises: a man at 100 leaves a blob at 108, and that
    // blob rises as a man at 100 if it has not moved.
    const gm::Value blob = Make(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8,
                                res::object::oMagma);
    Destroy(self, other);
    return blob;
}

// The pause runs down only on the floor, and the step that brings the counter to 0 also ends it. A
// new man starts with 0 and so leaves IDLE in his first step.
void Idle(CObjectInstance* self, CObjectInstance* other) {
    if (Floor(self, other) && Above(self, "counter", 0)) gm::Decrease(self, "counter", 1);
    if (!Below(self, "counter", 1)) return;
    // The draw is used directly as a direction, which relies on LEFT being 0 and RIGHT 1.
    gm::Set(self, "facing", Rand(self, other, 0, 1));
    Enter(self, "WALK");
    if (!Real_CompiledEq(Rand(self, other, 1, 6), 1)) return;
    // The hp is read before melting and written after it, because the blob's own creation gives it
    // 200. A man with 70 left thus becomes a blob with 70, and wandering does not renew his life.
    const gm::Value hp = gm::Get(self, "hp");
    const gm::Value blob = Melt(self, other);
    gm::Set(self, "magma", blob);
    gm::SetOn(blob.Int(), "hp", hp);
}

void Walk(CObjectInstance* self, CObjectInstance* other) {
    // Turning comes first so that the speed and the ledge probe below use the new direction.
    if (WallLeft(self, other) || WallRight(self, other))
        Face(self, Facing(self, "LEFT") ? "RIGHT" : "LEFT");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const bool left = Facing(self, "LEFT");
    gm::Set(self, "xVel", left ? -kWalk : kWalk);
    // The probe is one pixel past the leading edge, in the row under the feet: for a man at (100,
    // 50) that is (99, 66) going left and (116, 66) going right. Pause clears the speed before
    // moveTo, so he stops short of the drop.
    if (!SolidAt(self, other, left ? x - 1 : x + 16, y + 16)) Pause(self, other);
    if (Real_CompiledEq(Rand(self, other, 1, 100), 1)) Pause(self, other);
}

void ManStep(CObjectInstance* self, CObjectInstance* other) {
    // This makes hp a clock as well as health: a man with 200 hp who is not hurt is dead in his
    // 200th step.
    if (Above(self, "hp", 0)) gm::Decrease(self, "hp", 1);
    // A solid at his centre kills him like spent hp does. The step goes on afterwards, but neither
    // Idle nor Walk runs for DEAD; ManAnimationEnd removes him when the dying sprite has played.
    if (SolidAt(self, other, gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8) ||
        Below(self, "hp", 1)) {
        SetAll(self, {{"xVel", 0}, {"yVel", 0}});
        Enter(self, "DEAD");
        gm::Set(self, "sprite_index", sMagmaManDie);
    }
    // Gravity is added and capped before the floor test, which then clears it, so a standing man
    // does not gather falling speed.
    gm::Set(self, "yVel", gm::Plus(gm::Get(self, "yVel"), gm::Get(self, "myGrav")));
    if (Real_CompiledGt(gm::GetReal(self, "yVel"), gm::GetReal(self, "yVelLimit")))
        gm::Set(self, "yVel", gm::Get(self, "yVelLimit"));
    if (Floor(self, other))
        gm::Set(self, "yVel", 0);
    else
        Melt(self, other);  // a fresh blob with its own 200 hp
    if (Real_CompiledEq(Rand(self, other, 1, 20), 1)) {
        const double dy = Rand(self, other, 4, 12);
        const double dx = Rand(self, other, 4, 12);
        Make(self, other, gm::GetReal(self, "x") + dx, gm::GetReal(self, "y") + dy,
             res::object::oBurn);
    }
    if (InState(self, "IDLE"))
        Idle(self, other);
    else if (InState(self, "WALK"))
        Walk(self, other);
    gm::Script(self, other, res::script::moveTo, {gm::Get(self, "xVel"), gm::Get(self, "yVel")});
    // A man left inside a solid by the move is lifted 2 px a step until he is out.
    if (gm::Script(self, other, res::script::isCollisionSolid).Truth()) gm::Decrease(self, "y", 2);
    // DEAD is 99 and so not below STUNNED, which keeps the dying sprite from being replaced here.
    if (Below(self, "status", gm::GetReal(self, "STUNNED")) && !InState(self, "THROW"))
        gm::Set(self, "sprite_index",
                Real_CompiledGt(std::fabs(gm::GetReal(self, "xVel")), 0) ? sMagmaManWalkL
                                                                         : sMagmaManLeft);
}

// A bomb is lit once, then kicked away from the man and out of any hands at every touch.
void ManKick(CObjectInstance* self, CObjectInstance* bomb) {
    // The armed sprite is the mark of a lit bomb. Without the test each touch would draw a new
    // fuse of 8 to 12 steps, and a bomb kept against him would not go off.
    if (!ShowsSprite(bomb, sBombArmed)) boss_kin::Arm(bomb, self, 8, 12);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double kick = Rand(self, bomb, 2, 4);
    gm::Set(bomb, "xVel", Real_CompiledLt(gm::GetReal(bomb, "x"), x) ? -kick : kick);
    // Only a bomb whose origin is higher than the man's is also kicked upwards; a lower one keeps
    // its vertical speed.
    if (Real_CompiledLt(gm::GetReal(bomb, "y"), y)) gm::Set(bomb, "yVel", -Rand(self, bomb, 2, 4));
    if (gm::Get(bomb, "held").Truth())
        gm::Script(self, bomb, res::script::scrPlayerDropItem, {gm::Get(bomb, "id")});
}

// The whip costs no hp. The flag limits the sound to one per 10 steps, until alarm 0 clears it.
void ManWhipped(CObjectInstance* self, CObjectInstance* whip) {
    if (gm::Get(self, "whipped").Truth()) return;
    Sound(self, whip, "sndHit", gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8);
    gm::Set(self, "whipped", 1);
    gm::Set(self, "alarm", kWhipCooldown, 0);
}

void ManBurnEnemy(CObjectInstance* self, CObjectInstance* enemy) {
    magma::BurnEnemy(self, enemy, true);
}

void ManBurnCharacter(CObjectInstance* self, CObjectInstance* character) {
    magma::BurnCharacter(self, character, true);
}

// The walking and standing sprites end their animations too, so only the dying one may remove him.
void ManAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (ShowsSprite(self, sMagmaManDie)) Destroy(self, other);
}

}  // namespace

void Bosses_RegisterMagmaMan(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMagmaMan_Create_0", ManCreate);
    table.AddEvent("qvs_Object_oMagmaMan_Alarm_0", ManAlarm0);
    table.AddEvent("qvs_Object_oMagmaMan_Step_0", ManStep);
    table.AddEvent("qvs_Object_oMagmaMan_Collision_2", ManBurnCharacter);  // oCharacter
    table.AddEvent("qvs_Object_oMagmaMan_Collision_16", ManBurnEnemy);     // oEnemy
    table.AddEvent("qvs_Object_oMagmaMan_Collision_62", ManWhipped);       // oWhip
    table.AddEvent("qvs_Object_oMagmaMan_Collision_64", ManKick);          // oBomb
    table.AddEvent("qvs_Object_oMagmaMan_Other_7", ManAnimationEnd);
}
