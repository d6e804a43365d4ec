// What the creatures share: their probes of the room, the move with gravity, their state tests,
// the remains they leave and the booking of a kill.
#pragma once

#include <initializer_list>
#include <utility>

#include "game/shared/runtime.h"

class CObjectInstance;

namespace creature {

// The start of most creatures' Create: the base's Create, makeActive(), then the collision box.
void Begin(CObjectInstance* self, CObjectInstance* other, std::initializer_list<gm::Value> box);

// rand(low, high) of the game's scripts: a whole number from low to high inclusive.
double Rand(CObjectInstance* self, CObjectInstance* other, double low, double high);
// rand(0, 3) - rand(0, 3), the subtracted draw made first: the sideways toss of remains.
double Toss(CObjectInstance* self, CObjectInstance* other);
bool Seen(CObjectInstance* self, CObjectInstance* other, double margin);
// An instance of the object at the point, by bounding box, the caller not excluded.
bool At(CObjectInstance* self, CObjectInstance* other, double px, double py, int object);
bool SolidAt(CObjectInstance* self, CObjectInstance* other, double px, double py);
// The collision-box edge tests (isCollisionLeft ... by script index) d pixels out.
bool Touches(CObjectInstance* self, CObjectInstance* other, int script, double d = 1);
bool Floor(CObjectInstance* self, CObjectInstance* other, double d = 1);
bool Ceiling(CObjectInstance* self, CObjectInstance* other, double d = 1);
bool WallLeft(CObjectInstance* self, CObjectInstance* other, double d = 1);
bool WallRight(CObjectInstance* self, CObjectInstance* other, double d = 1);

// moveTo(xVel, yVel), then yVel grows by myGrav up to yVelLimit.
void MoveAndFall(CObjectInstance* self, CObjectInstance* other);
// moveTo(xVel, yVel); yVel grows by myGrav when `falls`; the cap at yVelLimit; then the contact
// flags colLeft, colRight, colBot and colTop, one pixel out.
void MoveAndSense(CObjectInstance* self, CObjectInstance* other, bool falls);
// colLeft, colRight, colBot and colTop set to 1 or 0 by the edge tests at distance 1.
void SenseContacts(CObjectInstance* self, CObjectInstance* other);
// Friction of the walkers: 0.1 off xVel towards 0, and under 0.5 it stops.
void Friction(CObjectInstance* self);
// The head of a walker's Step: the base's Step; false while out of sight (20 pixels), else the
// move with gravity and the crush, a solid at the centre setting `hp` to `crushedHp`.
bool StepInView(CObjectInstance* self, CObjectInstance* other, double crushedHp);
// `status` equals the creature's state constant of that name; sets it to that constant.
bool InState(CObjectInstance* self, gm::Name state);
void Enter(CObjectInstance* self, gm::Name state);
// The variables in the order given.
void SetAll(CObjectInstance* self, std::initializer_list<gm::SNamedReal> values);
// A real variable compared with a number by the runtime's tolerance.
bool Below(CObjectInstance* self, gm::Name name, double limit);
bool Above(CObjectInstance* self, gm::Name name, double limit);
bool Equals(CObjectInstance* self, gm::Name name, double value);
bool ShowsSprite(CObjectInstance* self, int sprite);
// `facing` equals the creature's `LEFT` or `RIGHT`; turns it to that side.
bool Facing(CObjectInstance* self, gm::Name side);
void Face(CObjectInstance* self, gm::Name side);

// The take-off of a spider's hop alarm: from the ground it springs up by rand(low, high) and
// sideways at 2.5 towards the nearest visible player, measured from x + `centre` (straight
// above: either way).
void SpringAtNearest(CObjectInstance* self, CObjectInstance* other, double low, double high,
                     double centre);

gm::Value Make(CObjectInstance* self, CObjectInstance* other, double px, double py, int object);
void Sound(CObjectInstance* self, CObjectInstance* other, gm::Name sound, double px, double py);
void Bleed(CObjectInstance* self, CObjectInstance* other, double px, double py, int count);
// Three bones at the point and a skull `skullDy` below it tossed up and to a side; the skull's
// id in `skull`.
void BonesAndSkull(CObjectInstance* self, CObjectInstance* other, double px, double py,
                   double skullDy = 0);
// One big gem at the point, its kind by rand(1, 3) (kept in `n`): a ruby for 3, a sapphire for
// 2, an emerald for 1; its id in `gem`. The caller sets its speeds.
gm::Value BigGem(CObjectInstance* self, CObjectInstance* other, double px, double py);
// The dead giant spider's (hanging or free) gems, Paste, blood and kill.
void GiantSpiderRemains(CObjectInstance* self, CObjectInstance* other);

// A character jumping or falling (not dead, not swimming) whose y is above `belowY`.
bool Stomping(CObjectInstance* character, double belowY);
// floor(`fallTimer` / 16) + 1: the longer the fall, the harder the stomp.
double FallBlow(CObjectInstance* character);
// The stomp takes `blow` hp, three times that in spike shoes (with a drop of blood at the
// character's feet unless the creature is bloodless); `fallTimer` becomes 0.
void StompBlow(CObjectInstance* self, CObjectInstance* character, double blow);
// A harmed character is thrown up at 6 when its y is above `aboveY`, and sideways at 6 away
// from the line x = `centreX` (to the left from on it).
void ShoveFromCentre(CObjectInstance* self, CObjectInstance* character, double centreX,
                     double aboveY);
// The Animation End of a big pacer: a turn's end (`turnRight`, `turnLeft`) faces it that way
// walking; its act's end (`actLeft`, `actRight`) rests it `IDLE` for `rest` steps at image speed
// 0.25.
void EndTurnOrAct(CObjectInstance* self, int turnRight, int turnLeft, int actLeft, int actRight,
                  double rest);
// The Draw of a creature with a sprite of its own for each side: never mirrored.
void DrawUnmirrored(CObjectInstance* self, CObjectInstance* other);
// xVel and yVel for `speed` along `dir` (degrees), a cosine under 0.00001 read as 0.
void Along(CObjectInstance* self, CObjectInstance* other, double dir, double speed);

// A kill of its kind: its `enemyKills` entry in a real level only, then its tally and `kills`.
void BookKill(CObjectInstance* self, CObjectInstance* other, int kind, gm::Name tally);
// The same while `countsAsKill` is set; nothing otherwise.
void CountKill(CObjectInstance* self, CObjectInstance* other, int kind, gm::Name tally);
void Destroy(CObjectInstance* self, CObjectInstance* other);
// The plain death: blood at the cell's centre, the kill when it counts, gone.
void BleedToDeath(CObjectInstance* self, CObjectInstance* other, int blood, int kind,
                  gm::Name tally);
// Back on the ground after a leap (`colBot` set): it rests rand(low, high) steps in `IDLE`.
void Land(CObjectInstance* self, CObjectInstance* other, double low, double high);

// The kill kinds' entries of `enemyKills`.
enum EKillKind {
    kBatKill = 0,
    kSnakeKill = 1,
    kSpiderKill = 2,
    kGiantSpiderKill = 3,
    kSkeletonKill = 5,
    kZombieKill = 6,
    kFrogKill = 8,
    kFireFrogKill = 9,
    kVampireKill = 7,
    kManTrapKill = 10,
    kPiranhaKill = 11,
    kGiantFishKill = 12,
    kYetiKill = 13,
    kYetiKingKill = 14,
};

}  // namespace creature
